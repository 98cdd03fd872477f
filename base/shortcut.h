// The menu short-cut encoding of a key with its shift state.
#pragma once

#include <cstdint>

#include "base/shiftstate.h"

// 0 for a key with a high byte; else the key plus 0x2000 for Shift,
// 0x4000 for Ctrl, 0x8000 for Alt.
std::uint16_t MakeShortCut(std::uint16_t key, TShiftState shift);
