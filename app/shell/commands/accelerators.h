// Underlined letters of menu captions ("&Open": O): which letter a caption
// has, and one given to a caption that comes without (a module's shortcut
// to a form), so that no two items of a menu share one.
#pragma once

#include <string>
#include <string_view>

// The caption's underlined letter in lower case; 0 for none ("&&" is an
// ampersand shown, not a mark).
char AcceleratorLetter(std::string_view caption);

// The caption with an "&" before its first letter or digit that no other
// item of the menu has (Taken: their underlined letters, lower case), and
// its own "&"s shown as ampersands. A caption with none free is only made
// safe to show.
std::string WithAcceleratorLetter(std::string_view caption, std::string_view taken);
