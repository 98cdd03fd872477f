/*
 * Shows the model's selection nodes as tree rows and turns keys and clicks into toggle requests.
 * Each item stores a raw pointer to its node, which the painting and input code fetch back through
 * NodeOf, so the nodes must outlive the items. States are not copied into the items: a toggle
 * calls OnToggle, and the repaint after it reads the nodes afresh. For the mouse, a move notes the
 * item whose box is under the pointer and the release toggles that item.
 */
#include "app/print/selection/qt/selectiontree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include "app/lib/text/qt/screentext.h"
#include "app/print/selection/printselection.h"

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;
constexpr int kImageGap = 3;

// A node's row: its state image (a check box, greyed for states 3 and 4),
// then its text in grey, highlight or window text.
class TStateImageDelegate : public QStyledItemDelegate {
 public:
  explicit TStateImageDelegate(TSelectionTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TSelectionNode* node = TSelectionTree::NodeOf(tree_->itemFromIndex(index));
    // Rows without a node keep Qt's standard painting; the others are drawn entirely here,
    // background included.
    if (node == nullptr) return QStyledItemDelegate::paint(painter, option, index);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));

    QStyleOptionButton box;
    box.rect = ImageRect(option.rect);
    box.state = (node->Ticked() ? QStyle::State_On : QStyle::State_Off) |
                (node->Greyed() ? QStyle::State_None : QStyle::State_Enabled);
    box.palette = option.palette;
    if (node->Greyed()) box.palette.setCurrentColorGroup(QPalette::Disabled);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);

    QColor text = option.palette.color(QPalette::Text);
    if (node->Greyed()) text = option.palette.color(QPalette::Disabled, QPalette::Text);
    else if (selected) text = option.palette.color(QPalette::HighlightedText);
    painter->setPen(text);
    // The text starts one gap after the box. In a row starting at x = 0 the box covers 3 to 15, so
    // the offset is 15 - 0 + 1 + 3 = 19.
    const QRect textRect = option.rect.adjusted(box.rect.right() - option.rect.left() + 1 + kImageGap, 0, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Adds the box with a gap on both sides, 13 + 2 * 3 = 19 pixels, the same offset paint gives
    // the text.
    size.rwidth() += kStateImageSize + 2 * kImageGap;
    size.setHeight(std::max(size.height(), kStateImageSize + 4));
    return size;
  }

  // Shared by painting and hit testing, so the box reacts exactly where it is drawn. In a row 17
  // pixels high it sits (17 - 13) / 2 = 2 pixels below the top.
  static QRect ImageRect(const QRect& row) {
    return {row.left() + kImageGap, row.top() + (row.height() - kStateImageSize) / 2, kStateImageSize, kStateImageSize};
  }

 private:
  TSelectionTree* tree_;
};

void AddNodeItem(TSelectionNode& node, QTreeWidgetItem* item) {
  item->setText(0, ScreenText(node.Text));
  item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(&node)));
  // Giving the new item its parent attaches it to the tree, which then owns it.
  for (const auto& child : node.Children) AddNodeItem(*child, new QTreeWidgetItem(item));
}

}  // namespace

TSelectionTree::TSelectionTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAllColumnsShowFocus(true);
  // Without tracking, Qt sends no move events while no button is down, and hotItem_ would never be
  // set.
  setMouseTracking(true);
  setItemDelegate(new TStateImageDelegate(this));
}

// Gives null both for a null item and for an item that carries no node.
TSelectionNode* TSelectionTree::NodeOf(const QTreeWidgetItem* item) {
  return item != nullptr ? static_cast<TSelectionNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

void TSelectionTree::SetNodes(const std::vector<std::unique_ptr<TSelectionNode>>& roots) {
  // clear() deletes the items, so a remembered one must be dropped first or the next release would
  // toggle a dangling pointer.
  hotItem_ = nullptr;
  setUpdatesEnabled(false);
  clear();
  for (const auto& root : roots) {
    auto* item = new QTreeWidgetItem(this);
    AddNodeItem(*root, item);
    item->setExpanded(true);
  }
  setUpdatesEnabled(true);
  if (topLevelItemCount() > 0) {
    setCurrentItem(topLevelItem(0));
    setFocus();
  }
}

QRect TSelectionTree::StateImageRect(const QTreeWidgetItem* item) const {
  return TStateImageDelegate::ImageRect(visualItemRect(item));
}

// Repaints the whole viewport because one toggle can change the look of other rows, such as the
// forms below an unticked set.
void TSelectionTree::RefreshStates() { viewport()->update(); }

void TSelectionTree::Toggle(QTreeWidgetItem* item) {
  TSelectionNode* node = NodeOf(item);
  if (node == nullptr || !OnToggle) return;
  OnToggle(*node);
  RefreshStates();
}

void TSelectionTree::keyPressEvent(QKeyEvent* event) {
  QTreeWidgetItem* item = currentItem();
  const QString text = event->text();
  // Handled before the base class, which would take typed characters as a search for a matching
  // row.
  if (item != nullptr && (event->key() == Qt::Key_Space || text == "x" || text == "X")) {
    Toggle(item);
  } else if (item != nullptr && (text == "+" || text == "=")) {
    item->setExpanded(true);
  } else if (item != nullptr && (text == "-" || text == "_")) {
    item->setExpanded(false);
  } else {
    QTreeWidget::keyPressEvent(event);
  }
}

void TSelectionTree::mouseMoveEvent(QMouseEvent* event) {
  // Moves with a button held leave hotItem_ as it was before the press.
  if (event->buttons() == Qt::NoButton) {
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    hotItem_ = item != nullptr && StateImageRect(item).contains(point) ? item : nullptr;
  }
  QTreeWidget::mouseMoveEvent(event);
}

void TSelectionTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  // The base class has finished its own click handling by now. The exchange empties hotItem_, so
  // one noted hover yields at most one toggle.
  if (QTreeWidgetItem* item = std::exchange(hotItem_, nullptr)) Toggle(item);
}
