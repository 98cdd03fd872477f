// Element writers that read a supplementary page (one copy of a form):
// amounts, texts and dates of its fields, and its additional information.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "module/filing/mainreturn.h"

class TSingleGroup;
class TXmlNode;

// Amount elements of the page's fields, in order: zero left out, a
// negative "0.00".
void AddPageAmounts(TXmlNode& node, TSingleGroup& page, std::initializer_list<TAmountField> amounts);
// A container holding amount elements of the page's fields.
void AddPageAmountGroup(TXmlNode& node, TSingleGroup& page, std::string_view name,
                        std::initializer_list<TAmountField> amounts);
void AddPageText(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field);
void AddPageDate(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field);
// "AdditionalInformation" holding the text in lines of the schema's width,
// at most MaxLines of them; nothing when no line would be written.
void AddAdditionalInformation(TXmlNode& node, std::string_view text, int maxLines);
