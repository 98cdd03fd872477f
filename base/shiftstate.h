// The modifier keys and mouse buttons held with a key or click: a set of
// flags in the order of the class library's shift state.
#pragma once

#include <cstdint>

enum TShiftStateFlag : std::uint8_t {
  ssShift = 1 << 0,
  ssAlt = 1 << 1,
  ssCtrl = 1 << 2,
  ssLeft = 1 << 3,
  ssRight = 1 << 4,
  ssMiddle = 1 << 5,
  ssDouble = 1 << 6,
};

using TShiftState = std::uint8_t;
