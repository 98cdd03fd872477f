/*
 * Hands what the mouse does on the list window to the field through two callbacks: rows go out
 * through OnPick, the wish to close through OnCloseRequest. The mouse handlers do not call
 * QListWidget's own, so the list neither selects a row nor hides by itself; the field has to do
 * both. Between show and hide a filter on the application watches for presses outside the list.
 */
#include "app/lib/entry/qt/popuplistbox.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

constexpr Qt::WindowFlags kListFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

}  // namespace

TKBPopupListbox::TKBPopupListbox() {
  setWindowFlags(kListFlags);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setTextElideMode(Qt::ElideRight);
  setUniformItemSizes(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

TKBPopupListbox::~TKBPopupListbox() { qApp->removeEventFilter(this); }

void TKBPopupListbox::SetStaysOnTop(bool onTop) {
  const Qt::WindowFlags flags = onTop ? kListFlags | Qt::WindowStaysOnTopHint : kListFlags;
  // setWindowFlags hides a window that is showing, so it is called only for a real change.
  if (windowFlags() != flags) setWindowFlags(flags);
}

void TKBPopupListbox::Pick(const QPoint& viewportPos) {
  const QModelIndex index = indexAt(viewportPos);
  // A press below the last row has no valid index and picks nothing.
  if (index.isValid() && OnPick) OnPick(index.row());
}

// Mouse events reach these handlers from the viewport, in its coordinates.
void TKBPopupListbox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;  // the middle button among others is ignored
  picking_ = true;
  Pick(event->position().toPoint());
}

void TKBPopupListbox::mouseMoveEvent(QMouseEvent* event) {
  if (!picking_) return;
  const QPoint at = event->position().toPoint();
  // Dragging outside the viewport keeps the last row picked inside it.
  if (viewport()->rect().contains(at)) Pick(at);
}

void TKBPopupListbox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  picking_ = false;
  const QPoint at = event->position().toPoint();
  if (OnCloseRequest) OnCloseRequest(viewport()->rect().contains(at));
}

void TKBPopupListbox::showEvent(QShowEvent* event) {
  QListWidget::showEvent(event);
  qApp->installEventFilter(this);
}

void TKBPopupListbox::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  picking_ = false;
  QListWidget::hideEvent(event);
}

bool TKBPopupListbox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget == this || isAncestorOf(widget) || widget == owner_ || (owner_ && owner_->isAncestorOf(widget)))
    return false;
  // A press on another control ends the list, keeping what it selected.
  if (OnCloseRequest) OnCloseRequest(true);
  // The press is not consumed, so the control under the pointer still gets it.
  return false;
}
