// What the business sections of the filing document share: the
// self-employment, Lloyd's and partnership sections read one page (a copy of
// a multi-copy form or a single page), write tables of amount elements, at
// most one Class 4 block per document, and an additional-information text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "module/filing/pageelements.h"
#include "module/filing/pagetexts.h"

class TBuildXML;
class TSingleGroup;
class TXmlNode;

// "yes" when the page's choice holds the value, else "no".
void AddPageFlag(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t choice,
                 std::uint8_t value = 1);

// The fields of a business's Class 4 block: the exception box, the
// adjustment and the contributions due.
struct TClass4Fields {
  std::int32_t Exception;  // choice
  std::int32_t Adjustment;
  std::int32_t Contributions;
};

// Class4NIC, when the document holds none yet and the business has
// contributions due or the exception box ticked; marks the builder.
void AddClass4NIC(TBuildXML& builder, TXmlNode& node, TSingleGroup& page, const TClass4Fields& fields);

// An amount of the first field plus the second when the second is above 0
// (tax deducted that the element carries with the first).
void AddAmountWithExtra(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field,
                        std::int32_t extra);
