// A font file checked the way the programs will load it: through FreeType.
#pragma once

#include <string>

// Empty when FreeType reads Bytes as a font of family Family with an
// outline for each character of Chars; else what is wrong.
std::string CheckFontWithFreeType(const std::string& bytes, const std::string& family, const std::string& chars);
