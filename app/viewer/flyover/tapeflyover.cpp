/*
 * Connects the tape painter to the pop-up window: Layout fills layout_, which Paint then draws
 * from, so Layout has to run first.
 */
#include "app/viewer/flyover/tapeflyover.h"

#include <QPainter>

TSize TTapeFlyOverContent::Layout(const QFont& font, QPaintDevice& device, std::int32_t maxWidth,
                                  std::int32_t maxHeight) {
  const TTapeCanvas canvas{font, &device};
  InitTapeLayout(canvas, QColor(), data_, layout_, maxWidth, maxHeight);
  return {layout_.Rect.right(), layout_.Rect.bottom()};
}

void TTapeFlyOverContent::Paint(QPainter& painter, const QColor& paperColor) {
  // Layout passed an empty colour, since the paper colour is known only when the window paints.
  layout_.PaperColor = paperColor;
  PaintTape(&data_, &painter, layout_, true);
}

TFlyOverTape* ShowTapeFlyOver(const TRect& rect, const TKBSpreadCalcData& data) {
  auto* window = new TFlyOverTape(std::make_unique<TTapeFlyOverContent>(data));
  ShowTapeFlyOver(window, rect);
  return window;
}
