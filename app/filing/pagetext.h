// The text form of a page the filing frame shows, for the calculator's
// output and the clipboard: tags dropped, entities resolved, blanks
// collapsed as a browser does; each table row on its own line with its
// cells separated by tabs, and a blank line for each paragraph.
#pragma once

#include <string>

std::string AnswerPageText(const std::string& html);
