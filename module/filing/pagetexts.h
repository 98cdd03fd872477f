// Element writers for a page's texts and dates and its additional
// information, shared by every section that reads a supplementary page.
#pragma once

#include <cstdint>
#include <string_view>

class TSingleGroup;
class TXmlNode;

void AddPageText(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field);
void AddPageDate(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field);
// "AdditionalInformation" holding the text in lines of the schema's width,
// at most MaxLines of them; nothing when no line would be written.
void AddAdditionalInformation(TXmlNode& node, std::string_view text, int maxLines);
