// A module image list of the window layer: module icons decoded from their
// bitmaps, fuchsia (0xFF00FF) made transparent; a missing icon is an empty
// image of the list's size.
#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>

#include "app/shell/fiscoramodulemgr.h"

class TQtModuleImageList : public TModuleImageList {
 public:
  explicit TQtModuleImageList(int side) : size_(side, side) {}

  int32_t AddBitmap(const std::string& bitmap) override;

  const QList<QPixmap>& Images() const { return images_; }
  QSize Size() const { return size_; }

 private:
  QSize size_;
  QList<QPixmap> images_;
};
