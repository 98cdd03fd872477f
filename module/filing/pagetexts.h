// Element writers for a page's texts and dates and its additional
// information, shared by every section that reads a supplementary page.
#pragma once

#include <cstdint>
#include <string_view>

class TSingleGroup;
class TXmlNode;

// The most lines of additional information each page's element takes.
namespace additionalinformation {
inline constexpr int kMainReturn = 20;
inline constexpr int kEmployment = 20;
inline constexpr int kMinisters = 4;
inline constexpr int kShareSchemes = 10;
inline constexpr int kSelfEmployment = 10;
inline constexpr int kLloyds = 20;
inline constexpr int kPartnership = 20;
inline constexpr int kForeign = 15;
inline constexpr int kTrust = 15;
inline constexpr int kCapitalGains = 20;
inline constexpr int kNonResidence = 15;
}  // namespace additionalinformation

void AddPageText(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field);
void AddPageDate(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t field);
// "AdditionalInformation" holding the text in lines of the schema's width,
// at most MaxLines of them; nothing when no line would be written.
void AddAdditionalInformation(TXmlNode& node, std::string_view text, int maxLines);
