// What every page viewer shares, made once before the first viewer: the
// highlighter and review-mark cursors, the 8 x 8 shadow pattern, the palette
// of the viewer controls (made, never selected: screens are true colour) and
// the clipboard format of copied forms.
#pragma once

#include <QCursor>
#include <QImage>
#include <QString>
#include <array>
#include <vector>

#include "app/lib/draw/qt/palette.h"
#include "app/viewer/view/formclipboard.h"

// The viewer's screen cursors: the highlighter and review marks 1 to 4.
constexpr int crHighlighter = 6;
constexpr int crReviewMark1 = 7;
constexpr int kViewerCursorCount = 5;
constexpr int kViewerPaletteSize = 19;

struct TViewerUnit {
  std::array<QCursor, kViewerCursorCount> Cursors;  // screen cursors 6 to 10
  QImage ShadowPattern;                             // monochrome checkerboard, top-left black
  std::vector<TPaletteEntry> ViewerPalette;
  QString FormClipboardFormat;
};

// The 19 colours of the viewer palette ($00BBGGRR).
const std::array<TColor, kViewerPaletteSize>& ViewerPaletteColors();

// Makes the unit's shared items once (needs the GUI application).
void StartViewerUnit();
// Frees them; a later start makes them again.
void ShutdownViewerUnit();
// The items, started on first use.
const TViewerUnit& ViewerUnit();
// Screen cursor 6 to 10; the arrow for any other number.
QCursor ViewerCursor(int number);
