// The tape fly-over's content: a field's adding tape drawn by the tape
// painter, abbreviated to what fits in the pop-up.
#pragma once

#include "app/lib/tape/qt/tapelayout.h"
#include "app/viewer/flyover/flyoverwindow.h"

class TKBSpreadCalcData;

class TTapeFlyOverContent : public IFlyOverContent {
 public:
  // The worksheet is not owned and must outlive the pop-up.
  explicit TTapeFlyOverContent(const TKBSpreadCalcData& data) : data_(data) {}

  TSize Layout(const QFont& font, QPaintDevice& device, std::int32_t maxWidth, std::int32_t maxHeight) override;
  void Paint(QPainter& painter, const QColor& paperColor) override;
  const TTapeLayout& TapeLayout() const { return layout_; }

 private:
  const TKBSpreadCalcData& data_;
  TTapeLayout layout_;
};

// Shows a new tape pop-up for a worksheet beside Rect (screen coordinates).
TFlyOverTape* ShowTapeFlyOver(const TRect& rect, const TKBSpreadCalcData& data);
