// Draws an entry field's text on any paint device (widget, image,
// printer): one routine for the entry control, the page's field frames,
// the tape and drag images. It keeps no state: everything comes in Params.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <functional>
#include <string_view>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/entry/measurer.h"

class QPainter;

struct TDrawEditParams {
  QRect rect;
  TInputType inputType = itString;
  int textMargin = 1;
  int topMargin = 0;
  bool rightAlign = false;
  bool bracketAlign = false;      // room for ")" after a positive number
  bool hidePlaceholders = false;  // "_" and blank drawn invisibly
  int cellWidth = 0;              // > 0: each character centred in a cell
  QColor textColor = Qt::black;
  QColor backColor;      // invalid: the default colour, white
  QColor highlightText;  // invalid: the application palette's
  QColor highlight;
  int selStart = 0;  // counted from firstChar
  int selEnd = 0;
  int firstChar = 0;
  int lines = 1;
  int buttonWidth = 0;
  bool buttonDown = false;
  bool enabled = true;
  bool extendRight = false;
  // Draws the drop-down button (the widget does it through its style).
  std::function<void(QPainter&, const QRect&, bool down, bool enabled)> drawButton;
};

void DrawEditText(QPainter& painter, std::string_view text, const TDrawEditParams& params);

// Measures Windows-1252 text with a font's metrics.
class TFontMeasurer : public ITextMeasurer {
 public:
  explicit TFontMeasurer(const QFontMetrics& metrics) : metrics_(metrics) {}
  std::int32_t TextWidth(std::string_view text) const override;
  std::int32_t CharHeight() const override;
  std::int32_t AverageCharWidth() const override;

 private:
  QFontMetrics metrics_;  // a copy: callers often pass a temporary
};
