/*
 * Builds palette entry lists, setting the colours between the two ends of a system palette if one
 * is given.
 */
#include "app/lib/draw/qt/palette.h"

#include <algorithm>

namespace {

// The lowest byte is red: 0x00332211 gives red 0x11, green 0x22, blue 0x33 and flags 0.
TPaletteEntry EntryOf(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

constexpr std::size_t kSystemEntriesEachEnd = 8;
constexpr std::size_t kLeastSystemPalette = 16;

}  // namespace

std::vector<TPaletteEntry> CreatePaletteFromColors(std::span<const TColor> colors,
                                                   std::span<const TPaletteEntry> systemPalette) {
  const bool withSystem = systemPalette.size() >= kLeastSystemPalette;
  // Room is reserved for the system entries first, so a long list loses colours and never the
  // closing system entries: 256 - 16 leaves 240.
  const std::size_t room = kMaxPaletteEntries - (withSystem ? 2 * kSystemEntriesEachEnd : 0);
  std::vector<TPaletteEntry> entries;
  if (withSystem) entries.assign(systemPalette.begin(), systemPalette.begin() + kSystemEntriesEachEnd);
  for (std::size_t i = 0; i < std::min(colors.size(), room); ++i) entries.push_back(EntryOf(colors[i]));
  if (withSystem) entries.insert(entries.end(), systemPalette.end() - kSystemEntriesEachEnd, systemPalette.end());
  return entries;
}

std::vector<TPaletteEntry> ScreenSystemPalette() { return {}; }
