/*
 * Builds what a dragged text carries and wraps it as mime data. TextDragObject pairs the text with
 * two pictures of one size, plain and in braces. THTMLDragMime offers the text and both pictures
 * as PNG, and From recovers the object from mime data.
 */
#include "app/viewer/browser/htmldrag.h"

#include <QBitmap>
#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "app/lib/text/qt/screentext.h"

namespace {

QByteArray Png(const QPixmap& pixmap) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  pixmap.save(&buffer, "PNG");
  return bytes;
}

// Text drawn black on white, the white showing through.
QPixmap TextImage(const QString& text, const QFont& font, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  {
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent keeps the text's top inside the pixmap.
    painter.drawText(QPoint(0, QFontMetrics(font).ascent()), text);
  }
  // The painter's block has ended by here: a pixmap must not change while it is painted on.
  pixmap.setMask(pixmap.createMaskFromColor(Qt::white, Qt::MaskInColor));
  return pixmap;
}

}  // namespace

THTMLDragObject TextDragObject(const std::string& text, IKBFormSet* formSet, const QFont& font) {
  THTMLDragObject object;
  object.ReferenceText = text;
  object.FormSet = formSet;
  const QString plain = ScreenText(text);
  const QString braced = QStringLiteral("{%1}").arg(plain);
  const QFontMetrics metrics(font);
  // At least 1 by 1, as a painter cannot open on an empty pixmap.
  const QSize size(std::max(metrics.horizontalAdvance(braced), 1), std::max(metrics.height(), 1));
  object.DragImages = {TextImage(plain, font, size), TextImage(braced, font, size)};
  return object;
}

THTMLDragMime::THTMLDragMime(THTMLDragObject object) : object_(std::move(object)) {
  setText(ScreenText(object_.ReferenceText));
  setData(THTMLDragObject::kValueImageFormat, Png(object_.DragImages[0]));
  setData(THTMLDragObject::kReferenceImageFormat, Png(object_.DragImages[1]));
}

const THTMLDragObject* THTMLDragMime::From(const QMimeData* data) {
  // Null, or mime data of another class, gives null.
  const auto* mime = dynamic_cast<const THTMLDragMime*>(data);
  return mime ? &mime->Object() : nullptr;
}
