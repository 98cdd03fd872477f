// The colour schemes of a return's client, chosen by the form set's
// general option "ClientColour". Colours are Windows colour values: red in
// the low byte, then green, then blue; a high byte of 0x02 asks for the
// nearest palette colour.
#pragma once

#include <cstdint>

#include "framework/module/ikbclient.h"

inline constexpr char kClientColourOption[] = "ClientColour";
// The option's default scheme ("LightYellow"); a value with no scheme
// gets it too.
inline constexpr std::int32_t kDefaultClientColour = 2;

// The four colours of scheme Option (0 to 7).
TClientColours ClientColourScheme(std::int32_t option);
