// The program's help set, from its text source (one directive a line, in
// the module data's line syntax):
//   topic "PAGE.html" "Title" contexts=N,N,...   a page and the contexts it serves
//   text "paragraph"                              a paragraph of the last topic
//   see "PAGE.html" "words"                       a link of the last topic to another page
//   popup N "text"                                the pop-up text of context N
//   keyword "word" page="PAGE.html"               an index entry
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/lib/helpgen/helpsetbuilder.h"

namespace helpgen {

inline constexpr char kProgramHelpCaption[] = "Program Help";

// Raises modc::ESourceError naming the line of a fault.
HelpSetBuilder BuildProgramHelp(const std::string& fileName, const std::string& utf8);

// Raises std::runtime_error naming each of the contexts (the program's
// menus', app/host/menuhelp.h) that the set serves with no page.
void RequireContexts(const HelpSetBuilder& set, std::span<const std::int32_t> contexts);

}  // namespace helpgen
