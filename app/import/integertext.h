// A whole text read as a decimal integer, as the import's files and boxes
// hold them.
#pragma once

#include <cstdint>
#include <string_view>

// The text's value; Fallback when the text is not one integer that fits.
std::int32_t IntegerOr(std::string_view text, std::int32_t fallback);
