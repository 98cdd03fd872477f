/*
 * Paints a progress bar into an image and copies that to the widget. The setters store a property
 * and call Changed, which marks the cached bar image as stale and asks for a repaint. Render
 * starts from the bar at full length, lets CoverRest hide the part not done yet, then draws the
 * border and the text on top, so the order of these steps matters. The range, the rounding and the
 * gradient colours come from TProgressModel and GradientLine.
 */
#include "app/lib/progress/qt/progressbar.h"

#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/text/qt/screentext.h"

#include <QPainter>
#include <QPalette>

namespace {

// Red goes to the low byte: yellow, with red and green at 255, becomes 0x0000FFFF.
TProgressColor ToColorRef(QColor color) {
  return static_cast<TProgressColor>(color.red()) | static_cast<TProgressColor>(color.green()) << 8 |
         static_cast<TProgressColor>(color.blue()) << 16;
}

bool Vertical(TProgressDirection direction) {
  return direction == TProgressDirection::pdBottomToTop || direction == TProgressDirection::pdTopToBottom;
}

}  // namespace

TALProgressBar::TALProgressBar(QWidget* parent) : QWidget(parent) {
  // These three colours are read from the palette once, here; the text colour is read at each
  // Render.
  background_ = palette().color(QPalette::Button);
  border1_ = palette().color(QPalette::Dark);
  border2_ = palette().color(QPalette::Light);
  resize(200, 20);
}

void TALProgressBar::SetMin(int value) {
  model_.SetMin(value);
  Changed();
}
void TALProgressBar::SetMax(int value) {
  model_.SetMax(value);
  Changed();
}
void TALProgressBar::SetPosition(int value) {
  // No rebuild is needed: the cached bar is drawn at full length and the position only moves the
  // cover over it.
  if (model_.SetPosition(value)) update();
}
void TALProgressBar::SetPercentage(bool value) {
  model_.Percentage = value;
  Changed();
}
void TALProgressBar::SetPosTextPrefix(const QString& value) {
  model_.PosTextPrefix = Cp1252Text(value);
  Changed();
}
void TALProgressBar::SetPosTextSuffix(const QString& value) {
  model_.PosTextSuffix = Cp1252Text(value);
  Changed();
}
void TALProgressBar::SetDirection(TProgressDirection value) {
  direction_ = value;
  Changed();
}
void TALProgressBar::SetBarColorStyle(TBarColorStyle value) {
  style_ = value;
  Changed();
}
void TALProgressBar::SetBarColors(QColor color1, QColor color2, QColor color3) {
  barColors_[0] = color1;
  barColors_[1] = color2;
  barColors_[2] = color3;
  Changed();
}
void TALProgressBar::SetBackgroundColor(QColor value) {
  background_ = value;
  Changed();
}
void TALProgressBar::SetBorderColors(QColor topLeft, QColor bottomRight) {
  border1_ = topLeft;
  border2_ = bottomRight;
  Changed();
}
void TALProgressBar::SetBarBitmap(const QImage& value) {
  // A null image takes the bitmap away again and brings back the gradient or plain colour.
  barBitmap_ = value;
  Changed();
}
void TALProgressBar::SetShowBorder(bool value) {
  showBorder_ = value;
  Changed();
}
void TALProgressBar::SetShowPosText(bool value) {
  showPosText_ = value;
  Changed();
}

QString TALProgressBar::PosText() const { return ScreenText(model_.PosText()); }

void TALProgressBar::Changed() {
  // The work waits for the next Render, so several setters in a row cost one rebuild.
  rebuild_ = true;
  update();
}

void TALProgressBar::RebuildBar(QSize size) {
  bar_ = QImage(size, QImage::Format_RGB32);
  QPainter painter(&bar_);
  // A bitmap takes precedence over the colour style.
  if (!barBitmap_.isNull()) {
    painter.drawTiledPixmap(bar_.rect(), QPixmap::fromImage(barBitmap_));
    return;
  }
  const bool vertical = Vertical(direction_);
  const auto line = GradientLine(style_, direction_, ToColorRef(barColors_[0]), ToColorRef(barColors_[1]),
                                 ToColorRef(barColors_[2]), vertical ? size.height() : size.width());
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    // The top byte of a gradient colour is 0, so ToQColor takes it as plain red, green and blue.
    painter.setPen(ToQColor(static_cast<TColor>(line[static_cast<std::size_t>(i)])));
    if (vertical) painter.drawLine(0, i, size.width() - 1, i);
    else painter.drawLine(i, 0, i, size.height() - 1);
  }
}

void TALProgressBar::CoverRest(QImage& image, QRect inner) const {
  const bool vertical = Vertical(direction_);
  const int done = model_.DoneLength(vertical ? inner.height() : inner.width());
  QRect rest = inner;
  switch (direction_) {
    case TProgressDirection::pdLeftToRight: rest.setLeft(inner.left() + done); break;
    case TProgressDirection::pdRightToLeft: rest.setRight(inner.right() - done); break;
    case TProgressDirection::pdTopToBottom: rest.setTop(inner.top() + done); break;
    case TProgressDirection::pdBottomToTop: rest.setBottom(inner.bottom() - done); break;
  }
  // A finished bar leaves nothing to cover. With an inner rectangle from x = 1 to 198, a done
  // length of 99 covers 100 to 198, while 198 puts the left edge at 199, past the right one, and
  // the rectangle is invalid.
  if (rest.isValid()) QPainter(&image).fillRect(rest, background_);
}

QImage TALProgressBar::Render() {
  QImage image(size(), QImage::Format_RGB32);
  // A plain bar needs no cached image. Clearing rebuild_ on this path does no harm, because a
  // change of style or bitmap sets it again.
  if (style_ == TBarColorStyle::cs1Color && barBitmap_.isNull()) {
    image.fill(barColors_[0]);
  } else {
    // The size is compared too, as a resize does not go through Changed.
    if (rebuild_ || bar_.size() != size()) RebuildBar(size());
    // A copy, because the cover, border and text are painted over it while bar_ must stay whole
    // for the next position.
    image = bar_.copy();
  }
  rebuild_ = false;
  // The border takes one pixel on each side, so a bar 200 wide measures its done part on 198.
  const QRect inner = showBorder_ ? image.rect().adjusted(1, 1, -1, -1) : image.rect();
  CoverRest(image, inner);
  QPainter painter(&image);
  if (showBorder_) {
    const QRect all = image.rect();
    painter.setPen(border1_);
    painter.drawLine(all.topLeft(), all.topRight());
    painter.drawLine(all.topLeft(), all.bottomLeft());
    // Drawn second, this colour also takes the two corners both pairs of lines share, bottom left
    // and top right.
    painter.setPen(border2_);
    painter.drawLine(all.bottomLeft(), all.bottomRight());
    painter.drawLine(all.topRight(), all.bottomRight());
  }
  if (showPosText_) {
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(image.rect(), Qt::AlignCenter, PosText());
  }
  return image;
}

void TALProgressBar::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }
