// TTapePrinter: the addition tapes of a client's fields, each under its
// field's description, flowing across the page from left to right and then
// down. A tape is shortened to fit a page (first rows, dots, last rows); a
// tape that does not fit below the current row starts the next page.
#pragma once

#include <cstdint>
#include <vector>

#include "app/lib/tape/qt/tapelayout.h"
#include "app/print/attach/attachments.h"
#include "app/print/attach/commonprinter.h"
#include "app/print/attach/wrappedtext.h"

class TKBSpreadCalcData;

class TTapePrinter : public TCommonPrinter {
 public:
  explicit TTapePrinter(IKBClient* client) : TCommonPrinter(client), attachments_(client) {}

  struct TPlacedTape {
    const TKBSpreadCalcData* Worksheet = nullptr;
    std::string Caption;
    QRect Bounds;  // the caption and the tape below it
    std::int32_t CaptionX = 0;
    TTapeLayout Tape;  // Rect where the tape is drawn
  };
  const std::vector<TPlacedTape>& PageTapes(std::int32_t pageIndex) const { return pages_.at(pageIndex); }

 private:
  void LayoutContents(QPaintDevice& device) override;
  void PaintContents(QPainter& canvas, std::int32_t pageIndex) override;

  TClientAttachments attachments_;
  std::vector<std::vector<TPlacedTape>> pages_;
};
