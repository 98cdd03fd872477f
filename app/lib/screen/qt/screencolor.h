// The one conversion of a colour value of the class library's numbering
// (app/lib/entry/colors.h) to a QColor, used by every window and painter:
// a fixed colour is its red, green and blue bytes, a system colour and the
// default colour are what the palette gives.
#pragma once

#include <QColor>
#include <QPalette>

#include "app/lib/entry/colors.h"

// System colours the program names (kSystemColorBit plus the index).
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
// The highest system colour index.
inline constexpr std::uint8_t kLastSystemColor = 30;

// The colour of Color in Palette: a system colour is the palette role that
// stands for it (the window colour for an index without one), clDefault the
// palette's base (the background of a field or page left at its default);
// a palette-relative value (top byte 2) is its colour, any other marked
// value (clNone) no colour.
QColor ToQColor(TColor color, const QPalette& palette);
// The same in the application's palette.
QColor ToQColor(TColor color);
