#include "app/viewer/browser/htmldrag.h"

#include <QBuffer>

#include "platform/cp1252.h"

namespace {

QByteArray Png(const QPixmap& pixmap) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  pixmap.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

THTMLDragMime::THTMLDragMime(THTMLDragObject object) : object_(std::move(object)) {
  setText(QString::fromStdString(platform::cp1252::ToUtf8(object_.ReferenceText)));
  setData(THTMLDragObject::kValueImageFormat, Png(object_.DragImages[0]));
  setData(THTMLDragObject::kReferenceImageFormat, Png(object_.DragImages[1]));
}

const THTMLDragObject* THTMLDragMime::From(const QMimeData* data) {
  const auto* mime = dynamic_cast<const THTMLDragMime*>(data);
  return mime ? &mime->Object() : nullptr;
}
