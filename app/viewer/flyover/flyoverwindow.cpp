/*
 * Builds, sizes, places and paints the fly-over windows. Text flows through SetText to
 * TextChanged, which measures and resizes; placing comes after that because it needs the final
 * size, and ShowNoActivate then shows the window and hands it to the shared model. The balloon
 * overrides TextChanged to reshape itself around its tip, and the tape takes its size from its
 * content instead. A window has no Qt parent; Dismiss is what frees it.
 */
#include "app/viewer/flyover/flyoverwindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "app/lib/text/qt/screentext.h"
#include "app/viewer/flyover/flyover.h"

namespace {

const QColor kHintColor(0xFF, 0xFF, 0x80);  // $0080FFFF
constexpr std::int32_t kTapeLimit = 200;

TSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen the text part shrinks to nothing and a hint is just its margin, 6 x 4.
  if (!screen) return {0, 0};
  return {screen->geometry().width(), screen->geometry().height()};
}

// Measuring and painting a hint must use the same flags, or the text would wrap differently from
// the size worked out for it.
int TextFlags() { return Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop; }

}  // namespace

// The flags and attributes keep focus and mouse events with the window below, so typing and
// clicking go on while a hint is up.
TFlyOverWindow::TFlyOverWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFont(QToolTip::font());
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kHintColor);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);
}

void TFlyOverWindow::SetText(const QString& text) {
  // A carriage return breaks the line, as it does in the hint texts.
  text_ = NewlineBreaks(text);
  TextChanged();
}

// Keeps the top-level window of the widget, since it is that window's frame that limits the
// pop-up; null clears it.
void TFlyOverWindow::SetOwnerWindow(QWidget* widget) { owner_ = widget != nullptr ? widget->window() : nullptr; }

TRect TFlyOverWindow::OwnerFrame() const {
  if (owner_.isNull()) return {};
  const QRect frame = owner_->frameGeometry();
  return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

std::int32_t TFlyOverWindow::WrapWidth() const {
  // A limit of 0 stands for no owner frame, which leaves MaxWidth alone.
  return frameWrapLimit_ > 0 ? std::min(MaxWidth, frameWrapLimit_) : MaxWidth;
}

TSize TFlyOverWindow::MeasureText() const {
  // The height of 0 does not clip: boundingRect returns the height the wrapped text needs.
  const QRect r = fontMetrics().boundingRect(QRect(0, 0, WrapWidth(), 0), TextFlags(), text_);
  return {r.width(), r.height()};
}

void TFlyOverWindow::TextChanged() {
  const TSize size = FlyOverWindowSize(MeasureText(), ScreenSize());
  resize(size.Width, size.Height);
  update();
}

bool TFlyOverWindow::ClosesOn(TFlyOverEvent event, TPoint point, const TRect& hotRect) const {
  return HintClosesOn(event, point, hotRect);
}

void TFlyOverWindow::Dismiss() {
  hide();
  // Deletion waits for the event loop, because this may run while an event is still being handled.
  deleteLater();
}

void TFlyOverWindow::ShowNoActivate() {
  show();
  FlyOverModel().Show(this);
}

void TFlyOverWindow::ShowAt(const TRect& rect, const QString& text) {
  const TRect frame = OwnerFrame();
  // Has to be set before SetText, which measures with it. A frame 200 wide leaves 194 for text;
  // the lower bound of 1 keeps a tiny frame from giving 0, which would mean no limit.
  frameWrapLimit_ = frame.IsEmpty() ? 0 : std::max(frame.Width() - kFlyOverTextMargin.Width, 1);
  SetText(text);
  FlyOverModel().SetHotRect(rect);
  const TRect bounds = PlacePopupInWindow(rect, 0, 0, width(), height(), PreferBelow, frame);
  move(bounds.Left, bounds.Top);
  ShowNoActivate();
}

void TFlyOverWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  // A one-pixel pen draws one pixel beyond the given width and height, hence the - 1.
  painter.drawRect(0, 0, width() - 1, height() - 1);  // the one-pixel border
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(2, 1, width() - 3, height() - 2), TextFlags(), Text());
}

TFlyOverBalloon::TFlyOverBalloon() {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
}

void TFlyOverBalloon::SetTipPoint(QPoint point) {
  if (point == tip_) return;
  tip_ = point;
  Reshape();
}

void TFlyOverBalloon::TextChanged() {
  // The base class sizes the window as a plain hint; Reshape must follow, to replace that with the
  // balloon's own bounds.
  TFlyOverWindow::TextChanged();
  Reshape();
}

// The window is a rectangle, so a mask made of the body and tail together cuts away the corners
// and the space beside the tail. It has to be rebuilt whenever the text or the tip changes.
void TFlyOverBalloon::Reshape() {
  shape_ = BalloonShape(MeasureText(), {tip_.x(), tip_.y()}, ScreenSize().Width);
  setGeometry(shape_.Bounds.Left, shape_.Bounds.Top, shape_.Bounds.Width(), shape_.Bounds.Height());
  QPainterPath outline;
  outline.addRoundedRect(QRectF(0, 0, shape_.Body.Width(), shape_.Body.Height()), kBalloonCorner / 2.0,
                         kBalloonCorner / 2.0);
  QPolygon tail;
  for (const TPoint& p : shape_.Tail) tail << QPoint(p.X, p.Y);
  const QRegion region = QRegion(outline.toFillPolygon().toPolygon()).united(QRegion(tail));
  setMask(region);
  update();
}

void TFlyOverBalloon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPainterPath outline;
  // The half-pixel shift centres the pen on whole pixels, and the smaller size keeps the outline
  // inside the mask.
  outline.addRoundedRect(QRectF(0.5, 0.5, shape_.Body.Width() - 1, shape_.Body.Height() - 1), kBalloonCorner / 2.0,
                         kBalloonCorner / 2.0);
  QPolygonF tail;
  for (const TPoint& p : shape_.Tail) tail << QPointF(p.X + 0.5, p.Y - 0.5);
  QPainterPath tailPath;
  tailPath.addPolygon(tail);
  tailPath.closeSubpath();
  painter.setPen(QPen(Qt::black, 1));
  // Uniting the two paths removes the line where the tail meets the body.
  painter.drawPath(outline.united(tailPath));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(6, 2, width() - 6, height() - 2), Qt::TextWordWrap, Text());
}

void TFlyOverTape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (content_) content_->Paint(painter, palette().color(QPalette::Window));
}

void ShowTapeFlyOver(TFlyOverTape* window, const TRect& rect) {
  FlyOverModel().SetHotRect(rect);
  const TSize size =
      window->Content() ? window->Content()->Layout(window->font(), *window, kTapeLimit, kTapeLimit) : TSize{0, 0};
  // Without content the window is just these 3 extra pixels each way.
  const std::int32_t width = size.Width + 3, height = size.Height + 3;
  window->resize(width, height);
  const TRect bounds = PlacePopupInWindow(rect, 0, 0, width, height, false, window->OwnerFrame());
  window->move(bounds.Left, bounds.Top);
  window->ShowNoActivate();
}

TFlyOverBalloon* ShowBalloonFlyOver(TPoint anchor, const QString& hint, const QColor& color) {
  auto* balloon = new TFlyOverBalloon;
  QPalette colours = balloon->palette();
  colours.setColor(QPalette::WindowText, color);
  balloon->setPalette(colours);
  // The tip comes first, so that SetText shapes the balloon at its final place.
  balloon->SetTipPoint({anchor.X, anchor.Y});
  balloon->SetText(hint);
  balloon->ShowNoActivate();
  // The model already holds the window and may close it, so the caller should not delete it.
  return balloon;
}
