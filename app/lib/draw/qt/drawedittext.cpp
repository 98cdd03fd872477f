/*
 * Paints an entry field's text by cutting it into runs that each lie on one line and are wholly
 * inside or outside the selection. DrawEditText first sets the clip and takes the button's strip
 * off the text area, then works out the starting x, the line starts and the cuts. DrawRun paints
 * each run and returns the x at which the next one begins. Line breaking goes through
 * TFontMeasurer, which measures the same ScreenText conversion that is drawn. The painter's state
 * is saved on entry and must be restored on each way out.
 */
#include "app/lib/draw/qt/drawedittext.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <vector>

#include "app/lib/entry/entrylayout.h"
#include "app/lib/text/qt/screentext.h"

namespace {

// The back colour counts even when opaque is false, because hidden placeholders are drawn in it.
struct TRunColors {
  QColor text;
  QColor back;
  bool opaque;
};

// Draws one run of characters at x, returning the x after it.
int DrawRun(QPainter& painter, const QFontMetrics& metrics, std::string_view run, int x, int y,
            const TDrawEditParams& params, const TRunColors& colors) {
  const QString shown = ScreenText(run);
  const bool perChar = params.cellWidth > 0 || params.hidePlaceholders;
  const int width =
      params.cellWidth > 0 ? params.cellWidth * static_cast<int>(run.size()) : metrics.horizontalAdvance(shown);
  // The background goes down for the whole run before its text, or it would cover the characters.
  if (colors.opaque) painter.fillRect(QRect(x, y, width, metrics.height()), colors.back);
  if (!perChar) {
    painter.setPen(colors.text);
    // drawText takes the baseline, so the ascent is added to turn the top of the line into it.
    painter.drawText(x, y + metrics.ascent(), shown);
    return x + width;
  }
  int cx = x;
  for (int i = 0; i < shown.size(); ++i) {
    const QString ch = shown.mid(i, 1);
    const int charWidth = metrics.horizontalAdvance(ch);
    // Using one index for both strings relies on ScreenText giving one QChar for each byte of run.
    const bool hidden =
        params.hidePlaceholders && (run[static_cast<std::size_t>(i)] == '_' || run[static_cast<std::size_t>(i)] == ' ');
    painter.setPen(hidden ? colors.back : colors.text);
    // A character 6 wide in a cell of 12 gets a gap of 3. One wider than its cell gets a negative
    // gap and spreads to both sides.
    const int gap = params.cellWidth > 0 ? (params.cellWidth - charWidth) / 2 : 0;
    painter.drawText(cx + gap, y + metrics.ascent(), ch);
    cx += params.cellWidth > 0 ? params.cellWidth : charWidth;
  }
  return cx;
}

}  // namespace

std::int32_t TFontMeasurer::TextWidth(std::string_view text) const {
  return metrics_.horizontalAdvance(ScreenText(text));
}

std::int32_t TFontMeasurer::CharHeight() const { return metrics_.height(); }

std::int32_t TFontMeasurer::AverageCharWidth() const { return std::max(metrics_.averageCharWidth(), 1); }

void DrawEditText(QPainter& painter, std::string_view text, const TDrawEditParams& params) {
  painter.save();
  const QFontMetrics metrics = painter.fontMetrics();
  QRect clip = params.rect;
  // Only the clip grows; alignment and wrapping still use the original rectangle.
  if (params.extendRight) clip.setRight(clip.right() + metrics.maxWidth());
  painter.setClipRect(clip);
  QRect area = params.rect;
  if (params.buttonWidth > 0) {
    // QRect's right() is the last column covered, hence the + 1: with right at 99 and a button of
    // 20, the button takes columns 80 to 99 and the text area ends at 79.
    const QRect button(area.right() + 1 - params.buttonWidth, area.top(), params.buttonWidth, area.height());
    if (params.drawButton) params.drawButton(painter, button, params.buttonDown, params.enabled);
    area.setRight(button.left() - 1);
  }
  const QPalette palette = QGuiApplication::palette();
  const QColor back = params.backColor.isValid() ? params.backColor : QColor(Qt::white);
  const TRunColors plain{params.textColor, back, false};
  const TRunColors selected{params.highlightText.isValid() ? params.highlightText : palette.highlightedText().color(),
                            params.highlight.isValid() ? params.highlight : palette.highlight().color(), true};
  // Clamped at both ends, because substr throws when the start lies beyond the text.
  const std::string_view shown =
      text.substr(std::min<std::size_t>(static_cast<std::size_t>(std::max(params.firstChar, 0)), text.size()));

  if (params.inputType == itChar) {
    // This input type is drawn as a single run, so a selection of any extent colours all of it.
    DrawRun(painter, metrics, shown, area.left() + params.textMargin, area.top(), params,
            params.selStart == params.selEnd ? plain : selected);
    painter.restore();
    return;
  }
  const TFontMeasurer measurer(metrics);
  const int runWidth =
      params.cellWidth > 0 ? params.cellWidth * static_cast<int>(shown.size()) : measurer.TextWidth(shown);
  int startX = area.left() + params.textMargin;
  if (params.rightAlign) {
    startX = area.right() + 1 - runWidth - params.textMargin;
    // Keeps the digits of "12" in line with those of "(12)" by leaving the width of the missing
    // bracket free.
    if (params.bracketAlign && (shown.empty() || shown.back() != ')')) startX -= metrics.horizontalAdvance(QChar(')'));
  }
  std::vector<std::int32_t> starts{0};
  if (params.lines >= 2) starts = WrapTextLines(measurer, shown, area.width() - params.textMargin);
  // Segment boundaries: selection edges and line starts.
  std::vector<std::int32_t> cuts(starts.begin(), starts.end());
  // With 10 characters, lines starting at 0 and 6 and a selection from 4 to 8, the cuts are 0, 4,
  // 6, 8, 10 and make four runs. Sorting and removing duplicates ensures that no run is empty; an
  // empty text leaves the single cut 0 and draws nothing.
  cuts.push_back(std::clamp(params.selStart, 0, static_cast<int>(shown.size())));
  cuts.push_back(std::clamp(params.selEnd, 0, static_cast<int>(shown.size())));
  cuts.push_back(static_cast<std::int32_t>(shown.size()));
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  int x = startX;
  int y = area.top() + params.topMargin;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const std::int32_t from = cuts[i];
    // A run that begins at a line start moves down a line and back to the left margin; the first
    // run already has its position.
    if (i > 0 && std::find(starts.begin(), starts.end(), from) != starts.end()) {
      y += metrics.height();
      x = area.left() + params.textMargin;
    }
    std::string_view run = shown.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(cuts[i + 1] - from));
    if (params.lines >= 2 && !run.empty() && run.back() == '\r') run.remove_suffix(1);
    // Skips the run but not the loop, since a later line begins again at the left.
    if (x > area.right()) continue;
    // Testing the first character is enough, because the selection's edges are themselves cuts.
    const bool inSelection = from >= params.selStart && from < params.selEnd;
    x = DrawRun(painter, metrics, run, x, y, params, inSelection ? selected : plain);
  }
  painter.restore();
}
