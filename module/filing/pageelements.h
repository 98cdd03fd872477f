// Element writers that read a supplementary page (one copy of a form):
// amounts, texts and dates of its fields, and its additional information.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "module/filing/mainreturn.h"
#include "module/filing/pagetexts.h"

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
