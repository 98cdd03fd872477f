// What the business sections of the filing document share: the
// self-employment, Lloyd's and partnership sections read one page (a copy of
// a multi-copy form or a single page), write tables of amount elements, at
// most one Class 4 block per document, and an additional-information text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "module/filing/pagetexts.h"

class TBuildXML;
class TSingleGroup;
class TXmlNode;

// One amount child: its element name, the page's field, and whether a
// negative value is written as it stands (else as "0.00").
struct TPageAmount {
  std::string_view Name;
  std::int32_t Field;
  bool Signed = false;
};

// Amount elements of the page's fields, in order; zero left out.
void AddPageAmounts(TXmlNode& node, TSingleGroup& page, std::initializer_list<TPageAmount> amounts);
// A container (written even when every amount is left out) holding the
// amount elements.
TXmlNode& AddPageAmountGroup(TXmlNode& node, TSingleGroup& page, std::string_view name,
                             std::initializer_list<TPageAmount> amounts);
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

