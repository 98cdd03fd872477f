/*
 * A colour number is resolved in three tries: a system colour through a table of palette roles,
 * the default colour as the palette's base, and finally a plain number split into its bytes. The
 * one-argument overload only supplies the application's palette.
 */
#include "app/lib/screen/qt/screencolor.h"

#include <QGuiApplication>

namespace {

struct TSystemColorRole {
  std::uint8_t index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// System colour indices and the palette roles that stand for them here.
constexpr TSystemColorRole kSystemColorRoles[] = {
    {4, QPalette::Active, QPalette::Window},
    {5, QPalette::Active, QPalette::Base},
    {8, QPalette::Active, QPalette::Text},
    {13, QPalette::Active, QPalette::Highlight},
    {14, QPalette::Active, QPalette::HighlightedText},
    {15, QPalette::Active, QPalette::Button},
    {16, QPalette::Active, QPalette::Dark},
    {17, QPalette::Disabled, QPalette::Text},
    {18, QPalette::Active, QPalette::ButtonText},
    {20, QPalette::Active, QPalette::Light},
    {21, QPalette::Active, QPalette::Shadow},
    {22, QPalette::Active, QPalette::Midlight},
    {23, QPalette::Active, QPalette::ToolTipText},
    {24, QPalette::Active, QPalette::ToolTipBase},
};

constexpr std::uint32_t kMarkByte = 0xFF000000u;
constexpr std::uint32_t kPaletteRelative = 0x02000000u;

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
  if (IsSystemColor(color)) {
    const std::uint8_t index = SystemColorIndex(color);
    // An index without an entry falls through to the window colour: index 0 (clScrollBar) matches
    // no row.
    for (const TSystemColorRole& entry : kSystemColorRoles)
      if (entry.index == index) return palette.color(entry.group, entry.role);
    return palette.color(QPalette::Window);
  }
  if (color == clDefault) return palette.color(QPalette::Base);
  const auto value = static_cast<std::uint32_t>(color);
  // Only top bytes 0 and 2 go on to the byte split: 0x02CCFFFF passes, while 0x1FFFFFFF yields an
  // invalid QColor.
  if ((value & kMarkByte) != 0 && (value & kMarkByte) != kPaletteRelative) return {};
  // Red is the lowest byte, so 0x00FF0000 becomes (0, 0, 255), blue.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QColor ToQColor(TColor color) { return ToQColor(color, QGuiApplication::palette()); }
