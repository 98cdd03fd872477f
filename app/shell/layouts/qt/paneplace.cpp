#include "app/shell/layouts/qt/paneplace.h"

#include <QList>

TPanePlace::TPanePlace(std::function<void(TPanePlace&)> fill, QWidget* parent, TFillWhen when)
    : QWidget(parent), fill_(std::move(fill)), when_(when) {}

void TPanePlace::Fill() {
  if (filled_) return;
  filled_ = true;
  fill_(*this);
  TakeTabPlace();
  // Widgets made in a place already shown stay hidden until shown; a pane
  // hidden on purpose stays so.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
}

void TPanePlace::showEvent(QShowEvent* event) {
  if (when_ == TFillWhen::Shown) {
    Fill();
  } else if (!filled_) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (isVisible()) Fill();
        },
        Qt::QueuedConnection);
  }
  QWidget::showEvent(event);
}

// Widgets join the end of their window's focus chain as they are made.
// Only widgets that take the focus can be moved in the chain, so the place
// takes it while its widgets are moved behind it.
void TPanePlace::TakeTabPlace() {
  QList<QWidget*> inside;
  for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
    if (isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) inside << w;
  const Qt::FocusPolicy policy = focusPolicy();
  setFocusPolicy(Qt::TabFocus);
  QWidget* previous = this;
  for (QWidget* w : inside) {
    QWidget::setTabOrder(previous, w);
    previous = w;
  }
  setFocusPolicy(policy);
}
