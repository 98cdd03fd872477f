/*
 * Lets a list box either handle the mouse normally or ignore it. SetMouseActivate sets the focus
 * policy and a flag, and the mouse handlers read that flag to choose between the base class and
 * swallowing the event.
 */
#include "app/lib/controls/qt/extlistbox.h"

#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "app/lib/controls/qt/disablememo.h"

namespace {

// Item drawing without the focus rectangle.
class TNoFocusDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The option is const, so a copy is changed; clearing only the focus bit leaves the selection
    // highlight in place.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
  }
};

}  // namespace

// ---- TExtListBox ----

TExtListBox::TExtListBox(QWidget* parent) : QListWidget(parent) { setItemDelegate(new TNoFocusDelegate(this)); }

void TExtListBox::SetMouseActivate(bool activate) {
  mouseActivate_ = activate;
  if (!activate) {
    EatClicks(*this);
    EatClicks(*viewport());
  } else {
    setFocusPolicy(Qt::StrongFocus);
    // The list itself is the focus target, so its viewport needs no policy of its own.
    viewport()->setFocusPolicy(Qt::NoFocus);
  }
}

void TExtListBox::mousePressEvent(QMouseEvent* event) {
  // Skipping the base class is what leaves the selection and current row untouched.
  if (mouseActivate_) QListWidget::mousePressEvent(event);
  else event->accept();
}
void TExtListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (mouseActivate_) QListWidget::mouseReleaseEvent(event);
  else event->accept();
}
void TExtListBox::mouseMoveEvent(QMouseEvent* event) {
  if (mouseActivate_) QListWidget::mouseMoveEvent(event);
  else event->accept();
}
void TExtListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (mouseActivate_) QListWidget::mouseDoubleClickEvent(event);
  else event->accept();
}
