#include "app/lib/controls/qt/filelabel.h"

#include <QPainter>

#include "app/lib/controls/pathellipsis.h"

QString TFileLabel::ShownText() const {
  const QFontMetrics metrics(font());
  const auto width = [&metrics](const std::string& text) {
    return metrics.horizontalAdvance(QString::fromStdString(text));
  };
  const int room = contentsRect().width() - 2 * margin();
  return QString::fromStdString(ElidePath(text().toStdString(), room, width));
}

void TFileLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, ShownText());
}
