/*
 * Breaks the text into lines once, in the constructor, and keeps a whole-number band for each line
 * beside the Qt layout. Draw picks lines by their bands, so lines_ must stay index for index with
 * the layout's lines.
 */
#include "app/print/attach/wrappedtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <cmath>

#include "app/lib/text/qt/screentext.h"

TWrappedText::TWrappedText(const std::string& text, const QFont& font, QPaintDevice& device, std::int32_t width)
    : layout_(std::make_shared<QTextLayout>(LayoutLines(text), font, &device)) {
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout_->setTextOption(option);
  layout_->setCacheEnabled(true);
  layout_->beginLayout();
  std::int32_t y = 0;
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(std::max(width, 1));
    line.setPosition(QPointF(0, y));
    // Rounding up keeps bands adjoining: heights of 14.2 give 0 to 15, then 15 to 30.
    const auto bottom = y + static_cast<std::int32_t>(std::ceil(line.height()));
    lines_.push_back({y, bottom});
    y = bottom;
  }
  layout_->endLayout();
  height_ = y;
}

void TWrappedText::Draw(QPainter& painter, std::int32_t x, std::int32_t y, std::int32_t from, std::int32_t to) const {
  // Only the top decides, so adjoining ranges draw a line once, even one that crosses the
  // boundary.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].Top >= from && lines_[i].Top < to) layout_->lineAt(static_cast<int>(i)).draw(&painter, QPointF(x, y));
}

std::int32_t TextWidth(const std::string& text, const QFont& font, QPaintDevice& device) {
  return QFontMetrics(font, &device).horizontalAdvance(ScreenText(text));
}
