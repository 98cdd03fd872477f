// A module image list of the window layer: module icons kept as their
// bitmaps when a module registers and decoded when first drawn (the start
// page, the about box and the print selection's tabs draw them, the first
// screen does not), fuchsia (0xFF00FF) made transparent; a missing icon is
// an empty image of the list's size.
#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <string>
#include <vector>

#include "app/shell/modules/modulemanagerwithicons.h"

class TQtModuleImageList : public TModuleImageList {
 public:
  explicit TQtModuleImageList(int side) : size_(side, side) {}

  int32_t AddBitmap(const std::string& bitmap) override;

  // Every icon added so far, those not yet drawn decoded now.
  const QList<QPixmap>& Images() const;
  QSize Size() const { return size_; }

 private:
  QSize size_;
  mutable std::vector<std::string> bitmaps_;  // every icon added; emptied once decoded
  mutable QList<QPixmap> images_;
  mutable std::size_t decoded_ = 0;  // how many of the icons added are in images_
};
