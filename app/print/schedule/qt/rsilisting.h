// Texts of the listing layout's lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Design units between the lines of a wrapped listing line, over the font's
// line height.
inline constexpr std::int32_t kListingLineGap = 25;

// Every run of blanks becomes exactly two blanks.
std::string CollapseBlankRuns(std::string_view text);
// "##", the line code in nine digits, five blanks and the value text.
std::string ListingLineText(std::int32_t lineCode, const std::string& value);
