#include "app/lib/controls/qt/extlistbox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "app/lib/controls/qt/disablememo.h"

namespace {

// Item drawing without the focus rectangle.
class TNoFocusDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
  }
};

}  // namespace

// ---- TExtListBox ----

TExtListBox::TExtListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TNoFocusDelegate(this));
}

void TExtListBox::SetMouseActivate(bool activate) {
  mouseActivate_ = activate;
  if (!activate) {
    EatClicks(*this);
    EatClicks(*viewport());
  } else {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
  }
}

void TExtListBox::mousePressEvent(QMouseEvent* event) {
  if (mouseActivate_) QListWidget::mousePressEvent(event); else event->accept();
}
void TExtListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (mouseActivate_) QListWidget::mouseReleaseEvent(event); else event->accept();
}
void TExtListBox::mouseMoveEvent(QMouseEvent* event) {
  if (mouseActivate_) QListWidget::mouseMoveEvent(event); else event->accept();
}
void TExtListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (mouseActivate_) QListWidget::mouseDoubleClickEvent(event); else event->accept();
}

// ---- TExtListView ----

TExtListView::TExtListView(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemChanged, this, &TExtListView::ItemChanged);
  connect(model(), &QAbstractItemModel::rowsInserted, this, &TExtListView::Remember);
  connect(model(), &QAbstractItemModel::rowsRemoved, this, &TExtListView::Remember);
  // Selection and focus live in the selection model, not in the items.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            for (const QModelIndex& index : deselected.indexes()) ItemChanged(itemFromIndex(index));
            for (const QModelIndex& index : selected.indexes()) ItemChanged(itemFromIndex(index));
          });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            if (previous.isValid()) ItemChanged(itemFromIndex(previous));
            if (current.isValid()) ItemChanged(itemFromIndex(current));
          });
}

std::uint32_t TExtListView::ItemState(const QListWidgetItem* item) const {
  std::uint32_t state = 0;
  if ((item->flags() & Qt::ItemIsUserCheckable) != 0) {
    state |= item->checkState() == Qt::Checked ? kStateImageTicked : kStateImageClear;
  }
  if (item->isSelected()) state |= kItemSelected;
  if (currentItem() == item) state |= kItemFocused;
  return state;
}

TExtListView::TShadow TExtListView::ShadowOf(const QListWidgetItem* item) const {
  return {item->text(), item->icon().cacheKey(), ItemState(item)};
}

void TExtListView::Remember() {
  shadows_.clear();
  for (int i = 0; i < count(); ++i) shadows_[item(i)] = ShadowOf(item(i));
}

// Qt reports any change of an item's data; only a changed text, image or
// state is announced, the way the list view's item-changed notice is.
void TExtListView::ItemChanged(QListWidgetItem* changed) {
  if (changed == nullptr) return;
  const auto found = shadows_.find(changed);
  const TShadow before = found != shadows_.end() ? found->second : TShadow{};
  const TShadow after = ShadowOf(changed);
  shadows_[changed] = after;
  if (!OnChange2) return;
  if (before.state != after.state) {
    OnChange2(changed, ctState, before.state, after.state);
  } else if (before.text != after.text) {
    OnChange2(changed, ctText, before.state, after.state);
  } else if (before.iconKey != after.iconKey) {
    OnChange2(changed, ctImage, before.state, after.state);
  }
}

void TExtListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnPreMouseDown) {
    OnPreMouseDown(Qt::LeftButton, event->modifiers(), event->position().toPoint());
  }
  if (event->button() == Qt::RightButton) setFocus(Qt::MouseFocusReason);
  QListWidget::mousePressEvent(event);
}

bool TExtListView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && OnItemHint) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint point = viewport()->mapFrom(this, help->pos());
    if (QListWidgetItem* under = itemAt(point)) {
      QString hint;
      OnItemHint(under, hint);
      const QRect bounds = visualItemRect(under);
      QToolTip::showText(viewport()->mapToGlobal(bounds.bottomLeft()), hint, viewport(), bounds);
      return true;
    }
  }
  return QListWidget::event(event);
}
