/*
 * Reports item changes with their old and new states, which Qt's own signals do not carry. Shadow
 * copies of the top-level items are kept, and the item, selection and current-item signals all
 * lead to ItemChanged, which compares an item with its shadow and announces the difference.
 * Inserted or removed rows rebuild the shadows without a report. The press and tooltip events run
 * ahead of Qt's own handling.
 */
#include "app/lib/controls/qt/extlistview.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <set>

TExtListView::TExtListView(QWidget* parent) : QTreeWidget(parent) {
  // The report form: a flat list of whole rows that the user does not edit.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetColumnClick(false);
  connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { ItemChanged(item); });
  // A rebuild on insertion takes the contents an item arrives with as its starting point, and one
  // on removal drops the pointers of items that are gone.
  connect(model(), &QAbstractItemModel::rowsInserted, this, &TExtListView::Remember);
  connect(model(), &QAbstractItemModel::rowsRemoved, this, &TExtListView::Remember);
  // Selection and focus live in the selection model, not in the items.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            // Rows losing the selection are reported before those gaining it.
            RowsChanged(deselected.indexes());
            RowsChanged(selected.indexes());
          });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            // Moving the focus changes the state of two items, the old one first. Either index may
            // be invalid, for example when the list gets its first current item.
            if (previous.isValid()) ItemChanged(itemFromIndex(previous));
            if (current.isValid()) ItemChanged(itemFromIndex(current));
          });
}

// The items go with the base class, after this part: their removal is not
// reported.
TExtListView::~TExtListView() {
  // The base destructor runs after shadows_ is destroyed, so a model signal arriving then would
  // make Remember use a dead map.
  disconnect(model(), nullptr, this, nullptr);
  disconnect(selectionModel(), nullptr, this, nullptr);
}

void TExtListView::SetColumns(const std::vector<TListColumn>& columns) {
  QStringList captions;
  for (const TListColumn& column : columns) captions << column.Caption;
  // The labels go first because they add missing columns; a width set for a column that does not
  // exist yet would be lost.
  setHeaderLabels(captions);
  for (std::size_t i = 0; i < columns.size(); ++i) setColumnWidth(static_cast<int>(i), columns[i].Width);
}

bool TExtListView::ColumnClick() const { return header()->sectionsClickable(); }

void TExtListView::SetColumnClick(bool click) { header()->setSectionsClickable(click); }

std::uint32_t TExtListView::ItemState(const QTreeWidgetItem* item) const {
  std::uint32_t state = 0;
  if ((item->flags() & Qt::ItemIsUserCheckable) != 0) {
    // A partly checked item counts as clear. A ticked, selected and focused item gives 8192 + 2 +
    // 1 = 8195.
    state |= item->checkState(0) == Qt::Checked ? kStateImageTicked : kStateImageClear;
  }
  if (item->isSelected()) state |= kItemSelected;
  if (currentItem() == item) state |= kItemFocused;
  return state;
}

TExtListView::TShadow TExtListView::ShadowOf(const QTreeWidgetItem* item) const {
  TShadow shadow;
  for (int column = 0; column < item->columnCount(); ++column) shadow.texts << item->text(column);
  // The key stands for the icon without comparing pixels, so a separately built icon with the same
  // picture counts as a change.
  shadow.iconKey = item->icon(0).cacheKey();
  shadow.state = ItemState(item);
  return shadow;
}

void TExtListView::Remember() {
  shadows_.clear();
  for (int i = 0; i < topLevelItemCount(); ++i) shadows_[topLevelItem(i)] = ShadowOf(topLevelItem(i));
}

// A selected row brings one index per column; its item changes once.
void TExtListView::RowsChanged(const QModelIndexList& indexes) {
  std::set<QTreeWidgetItem*> done;
  for (const QModelIndex& index : indexes) {
    QTreeWidgetItem* item = itemFromIndex(index);
    if (done.insert(item).second) ItemChanged(item);
  }
}

// Qt reports any change of an item's data; only a changed text (of the
// item or a sub-item), image or state is announced, the way the list
// view's item-changed notice is.
void TExtListView::ItemChanged(QTreeWidgetItem* changed) {
  if (changed == nullptr) return;
  const auto found = shadows_.find(changed);
  // An item without a shadow is compared with an empty one, so its whole content counts as new.
  const TShadow before = found != shadows_.end() ? found->second : TShadow{};
  const TShadow after = ShadowOf(changed);
  // Stored before the handler runs, so changes the handler makes are compared with the new values.
  // It is stored without a handler too, so one set later is not told of earlier changes.
  shadows_[changed] = after;
  if (!OnChange2) return;
  // One call announces one kind of change, with state ahead of text and text ahead of image.
  // Ticking a clear, unselected item reports 4096 as the old state and 8192 as the new.
  if (before.state != after.state) {
    OnChange2(changed, ctState, before.state, after.state);
  } else if (before.texts != after.texts) {
    OnChange2(changed, ctText, before.state, after.state);
  } else if (before.iconKey != after.iconKey) {
    OnChange2(changed, ctImage, before.state, after.state);
  }
}

void TExtListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnPreMouseDown) {
    // Runs before the base class moves the selection, so the handler still sees the old one.
    OnPreMouseDown(Qt::LeftButton, event->modifiers(), event->position().toPoint());
  }
  if (event->button() == Qt::RightButton) setFocus(Qt::MouseFocusReason);
  QTreeWidget::mousePressEvent(event);
}

bool TExtListView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && OnItemHint) {
    auto* help = static_cast<QHelpEvent*>(event);
    // itemAt expects viewport coordinates, which start below the header.
    const QPoint point = viewport()->mapFrom(this, help->pos());
    if (QTreeWidgetItem* under = itemAt(point)) {
      QString hint;
      OnItemHint(under, hint);
      const QRect bounds = visualItemRect(under);
      // Passing the row's rectangle makes Qt hide the tip once the mouse leaves that row.
      QToolTip::showText(viewport()->mapToGlobal(bounds.bottomLeft()), hint, viewport(), bounds);
      return true;
    }
  }
  return QTreeWidget::event(event);
}
