/*
 * Packs a key code and its modifiers into 16 bits: 0x53 with Ctrl gives 0x4053.
 */
#include "base/shortcut.h"

std::uint16_t MakeShortCut(std::uint16_t key, TShiftState shift) {
  if (key & 0xFF00) return 0;
  std::uint16_t result = key;
  if (shift & ssShift) result += 0x2000;
  if (shift & ssCtrl) result += 0x4000;
  if (shift & ssAlt) result += 0x8000;
  return result;
}
