// The one colour conversion: fixed colours as they are, every system colour
// and the default colour as the palette gives them.
#include "app/lib/screen/qt/screencolor.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A palette in which every role of every group has a colour of its own.
QPalette DistinctPalette() {
  QPalette palette;
  for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      if (role != QPalette::NoRole)
        palette.setColor(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role),
                         QColor(10 + 3 * role, 20 + 50 * group, 200));
  return palette;
}

TEST(ScreenColor, EverySystemColourIsThePalettesRole) {
  const QPalette palette = DistinctPalette();
  // The system colours with a role of their own; every other index is the
  // window colour.
  const std::map<std::uint8_t, QColor> roles = {
      {4, palette.color(QPalette::Active, QPalette::Window)},
      {5, palette.color(QPalette::Active, QPalette::Base)},  // clWindow
      {8, palette.color(QPalette::Active, QPalette::Text)},  // clWindowText
      {13, palette.color(QPalette::Active, QPalette::Highlight)},
      {14, palette.color(QPalette::Active, QPalette::HighlightedText)},
      {15, palette.color(QPalette::Active, QPalette::Button)},      // clBtnFace
      {16, palette.color(QPalette::Active, QPalette::Dark)},        // clBtnShadow
      {17, palette.color(QPalette::Disabled, QPalette::Text)},      // grey text
      {18, palette.color(QPalette::Active, QPalette::ButtonText)},  // clBtnText
      {20, palette.color(QPalette::Active, QPalette::Light)},       // clBtnHighlight
      {21, palette.color(QPalette::Active, QPalette::Shadow)},      // cl3DDkShadow
      {22, palette.color(QPalette::Active, QPalette::Midlight)},
      {23, palette.color(QPalette::Active, QPalette::ToolTipText)},
      {24, palette.color(QPalette::Active, QPalette::ToolTipBase)},
  };
  for (int index = 0; index <= kLastSystemColor; ++index) {
    const auto found = roles.find(static_cast<std::uint8_t>(index));
    const QColor expected = found != roles.end() ? found->second : palette.color(QPalette::Active, QPalette::Window);
    EXPECT_EQ(ToQColor(SystemColor(static_cast<std::uint8_t>(index)), palette), expected) << "system colour " << index;
  }
  EXPECT_EQ(ToQColor(clWindow, palette), palette.color(QPalette::Base));
}

TEST(ScreenColor, TheDefaultIsTheBaseFixedColoursAreTheirBytes) {
  const QPalette palette = DistinctPalette();
  EXPECT_EQ(ToQColor(clDefault, palette), palette.color(QPalette::Base));
  EXPECT_EQ(ToQColor(0x00FF0000, palette), QColor(0, 0, 255));
  EXPECT_EQ(ToQColor(clYellow, palette), QColor(255, 255, 0));
  // The viewer's audit shades are palette-relative: their colour, not none
  // (none filled a marked field black).
  EXPECT_EQ(ToQColor(static_cast<TColor>(0x02CCFFFFu), palette), QColor(0xFF, 0xFF, 0xCC));
  constexpr TColor clNone = 0x1FFFFFFF;
  EXPECT_FALSE(ToQColor(clNone, palette).isValid());
}

}  // namespace
