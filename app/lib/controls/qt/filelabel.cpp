/*
 * Measures the label's text with its current font and shortens it to the width left inside the
 * margins. This is worked out again at every paint, so a new size, font or text needs no stored
 * short form.
 */
#include "app/lib/controls/qt/filelabel.h"

#include <QPainter>

#include "app/lib/controls/pathellipsis.h"
#include "app/lib/text/qt/screentext.h"

QString TFileLabel::ShownText() const {
  const QFontMetrics metrics(font());
  const auto width = [&metrics](const std::string& text) { return metrics.horizontalAdvance(Utf8Text(text)); };
  const int room = contentsRect().width() - 2 * margin();
  return Utf8Text(ElidePath(Utf8Bytes(text()), room, width));
}

void TFileLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, ShownText());
}
