// The text form of a page the filing frame shows, for the calculator's
// output and the clipboard: tags dropped, entities resolved, blanks
// collapsed as a browser does; each table row on its own line with its
// cells separated by tabs, and a blank line for each paragraph.
#pragma once

#include <string>
#include <string_view>

// The no-break space of a page: what a blank cell holds.
inline constexpr std::string_view kNbsp = "&nbsp;";

std::string AnswerPageText(const std::string& html);
