/*
 * Turns the model's nodes into Qt tree items, and clicks, keys and search text into requests to
 * open a form. Refresh, the idle update and the search each ask the factory for a new source and
 * drop it on return, so no source is kept between calls. The items hold no pointers to model
 * nodes: two data roles carry their identity, and a click builds a node again from them. The tree
 * is two levels deep, groups above forms, and the code tells the two apart by whether an item has
 * a parent.
 */
#include "app/shell/navigator/qt/navigatorpanel.h"

#include "app/lib/controls/qt/itemkeys.h"
#include "app/lib/style/qt/formicons.h"
#include "app/lib/text/qt/screentext.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

// Holds the form number on a form item but the category on a group item, so check the item's
// parent before reading it: a 5 may be either.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kCopyRole = Qt::UserRole + 1;
// The colour of a form's detail text and of a search text that gives no form.
const QColor kDetailColour(0x80, 0x80, 0x80);
const QColor kNoFormColour(255, 0, 0);

// The state images as a letter after the caption (no image list here).
QString StateMark(TFormStateImage image) {
  switch (image) {
    case TFormStateImage::Error: return QStringLiteral(" \u2716");
    case TFormStateImage::Checked: return QStringLiteral(" \u2714");
    case TFormStateImage::Started: return QStringLiteral(" \u270e");
    default: return {};
  }
}

}  // namespace

TNavigatorPanel::TNavigatorPanel(SourceFactory source, std::function<void(const TPagePosition&)> open, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), open_(std::move(open)) {
  setObjectName(QStringLiteral("exbForms"));
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("ExplorerPanelEdit"));
  // The search finds forms, not boxes: its tip says so.
  search_->setToolTip(
      QStringLiteral("A form's short name, as the list shows it in brackets: SA100, or SA103#2 for the second "
                     "copy; Enter opens the form"));
  go_ = new QPushButton(QStringLiteral("Go!"), this);
  go_->setObjectName(QStringLiteral("ExplorerGoButton"));
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("vstNavigator"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);

  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(search_);
  searchRow->addWidget(go_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(searchRow);
  layout->addWidget(tree_);

  QObject::connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ItemClicked(item); });
  // Enter, the keypad's Enter and Space open the highlighted form as a click does.
  RunItemsFromKeys(*tree_, [this](QTreeWidgetItem& item) {
    // The false reports that the key opened nothing; ItemClicked ignores a group too, but has no
    // result to say so.
    if (item.parent() == nullptr) return false;  // a group node
    ItemClicked(&item);
    return true;
  });
  QObject::connect(search_, &QLineEdit::returnPressed, this, [this] { Search(); });
  QObject::connect(go_, &QPushButton::clicked, this, [this] { Search(); });
}

void TNavigatorPanel::Refresh() {
  const std::unique_ptr<INavigatorSource> source = source_();
  // Selection, scroll position and folds are read before clear(), which deletes the items; this
  // pointer must not be used after it. A selected group is not selected again, only a form.
  QTreeWidgetItem* selected = tree_->currentItem();
  const bool formSelected = selected != nullptr && selected->parent() != nullptr;
  const auto selectedForm = static_cast<std::int16_t>(formSelected ? selected->data(0, kPositionRole).toInt() : 0);
  const std::int32_t selectedCopy = formSelected ? selected->data(0, kCopyRole).toInt() : 0;
  const int scrolled = tree_->verticalScrollBar()->value();
  const bool fileOpen = source->HasClient();
  // Holds the folded categories rather than the open ones, so a group new to the tree opens
  // unfolded. With 1 open and 2 folded, a refresh that brings in 3 leaves 2 folded and opens 3.
  std::set<std::int32_t> collapsed;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tree_->topLevelItem(i);
    if (!item->isExpanded()) collapsed.insert(item->data(0, kPositionRole).toInt());
  }
  // Must come before Roots() is walked, as the items are built from the refreshed nodes.
  model_.Refresh(*source);
  tree_->clear();
  for (const TNavigatorNode* root : model_.Roots()) {
    if (!root->Visible) continue;
    auto* item = new QTreeWidgetItem(tree_, {ScreenText(root->Caption)});
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    item->setData(0, kPositionRole, root->Category);
    AddItems(item, *root, *source, fileOpen);
    item->setExpanded(!collapsed.contains(root->Category));
  }
  // The entries stay where they were under the pointer.
  if (formSelected)
    if (QTreeWidgetItem* again = FindForm(selectedForm, selectedCopy)) tree_->setCurrentItem(again);
  // Comes last because making an item current can itself scroll the tree.
  tree_->verticalScrollBar()->setValue(scrolled);
}

// The same copy may stand under several groups. A match under a category of 0 or more returns at
// once; the first under a negative one is only remembered. If a copy is under group -1 and then
// group 4, the item under 4 is returned; if only under -1, that one. Null when no item matches.
QTreeWidgetItem* TNavigatorPanel::FindForm(std::int16_t formNo, std::int32_t copy) const {
  QTreeWidgetItem* found = nullptr;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = tree_->topLevelItem(i);
    for (int n = 0; n < group->childCount(); ++n) {
      QTreeWidgetItem* item = group->child(n);
      if (item->data(0, kPositionRole).toInt() != formNo || item->data(0, kCopyRole).toInt() != copy) continue;
      if (group->data(0, kPositionRole).toInt() >= 0) return item;  // under its category
      if (found == nullptr) found = item;
    }
  }
  return found;
}

void TNavigatorPanel::SelectForm(std::int16_t formNo, std::int32_t copy) {
  // The entry the user clicked stays, under whichever group it is.
  if (QTreeWidgetItem* current = tree_->currentItem(); current != nullptr && current->parent() != nullptr &&
                                                       current->data(0, kPositionRole).toInt() == formNo &&
                                                       current->data(0, kCopyRole).toInt() == copy)
    return;
  QTreeWidgetItem* item = FindForm(formNo, copy);
  if (item == nullptr) {
    tree_->setCurrentItem(nullptr);
    return;
  }
  tree_->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
  // scrollToItem unfolds the closed groups above an item, so it is called only when the group is
  // open already.
  if (item->parent()->isExpanded()) tree_->scrollToItem(item);
}

void TNavigatorPanel::AddItems(QTreeWidgetItem* parent, const TNavigatorNode& node, INavigatorSource& source,
                               bool fileOpen) {
  // Adds one level and does not recurse; FindForm looks no deeper than a group's children.
  for (const TNavigatorNode* child : TFormNavigatorTree::Children(node)) {
    const QString text = ScreenText(child->Caption) + QStringLiteral(" ") + ScreenText(child->Detail) +
                         StateMark(TFormNavigatorTree::StateImage(*child, source, fileOpen));
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setIcon(0, FormIcon(source.FormIcons(false), source.FormIcons(true), child->Info.ImageIndex));
    item->setData(0, kPositionRole, child->FormNo);
    item->setData(0, kCopyRole, child->Copy);
    // The whole name, which a narrow navigator cuts.
    item->setToolTip(0, ScreenText(child->Caption) + QStringLiteral(" ") + ScreenText(child->Detail));
    item->setForeground(0, child->Copy == kNavigatorNewCopy ? QBrush(kDetailColour) : item->foreground(0));
  }
}

void TNavigatorPanel::ItemClicked(QTreeWidgetItem* item) {
  if (item == nullptr || item->parent() == nullptr) return;  // a group node
  TNavigatorNode node;
  node.IsForm = true;
  // ClickTarget sees only these three fields, the rest keep their defaults: a target that depends
  // on another field needs it stored on the item as well.
  node.FormNo = static_cast<std::int16_t>(item->data(0, kPositionRole).toInt());
  node.Copy = item->data(0, kCopyRole).toInt();
  if (const auto target = TFormNavigatorTree::ClickTarget(node)) open_(*target);
}

void TNavigatorPanel::UpdateSearch(bool fileOpen) {
  const std::unique_ptr<INavigatorSource> source = source_();
  const TNavigatorSearchState state = NavigatorSearchState(*source, Cp1252Text(search_->text()), fileOpen);
  QPalette palette = search_->palette();
  // The application's own text colour is put back when the text is not red, otherwise a red once
  // set would stay.
  palette.setColor(QPalette::Text, state.TextRed ? kNoFormColour : QPalette().color(QPalette::Text));
  search_->setPalette(palette);
  go_->setEnabled(state.GoEnabled);
}

// Enter arrives here even while the button is disabled, so the target is worked out again instead
// of relying on the last idle update. A text without a target stays in the box for the user to
// correct.
void TNavigatorPanel::Search() {
  const std::unique_ptr<INavigatorSource> source = source_();
  const auto target = NavigatorSearchTarget(*source, Cp1252Text(search_->text()));
  if (!target) return;
  open_(*target);
  search_->clear();
}

void TNavigatorPanel::FocusSearch() { search_->setFocus(); }
