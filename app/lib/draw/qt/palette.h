// Logical palettes made from a list of colours, for displays with a
// system palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/lib/entry/colors.h"

// A logical palette entry: a colour value's bytes as they lie in memory.
struct TPaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const TPaletteEntry&) const = default;
};
inline constexpr std::size_t kMaxPaletteEntries = 256;
// The entry list of a palette of the colours for a display whose system
// palette is SystemPalette (SIZEPALETTE entries): the colours alone below
// 16 entries, else the first 8 system entries, the colours and the last 8.
// At most 256 entries: colours beyond that are left out.
std::vector<TPaletteEntry> CreatePaletteFromColors(std::span<const TColor> colors,
                                                   std::span<const TPaletteEntry> systemPalette);
// True-colour displays have no system palette.
std::vector<TPaletteEntry> ScreenSystemPalette();
