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

// Amount elements of the page's fields, in order: zero left out, a
// negative "0.00".
void AddPageAmounts(TXmlNode& node, TSingleGroup& page, std::initializer_list<TAmountField> amounts);
// A container holding amount elements of the page's fields.
void AddPageAmountGroup(TXmlNode& node, TSingleGroup& page, std::string_view name,
                        std::initializer_list<TAmountField> amounts);
