/*
 * Lets the user pick one code from a list that can be filtered by keywords and sorted by either
 * column. SetItems and SetCode come before the dialog is shown; showing it builds the rows through
 * Filter and then looks for the preselected code. items_ and rows_ run in parallel, with a null
 * row for an item the keywords exclude, while the tree holds the shown order. When the dialog is
 * accepted, done fixes the answer that GetCode returns.
 */
#include "app/fields/qt/dlgpicklist.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/lib/text/qt/screentext.h"
#include "base/stringlist.h"

namespace {

constexpr int kPickListWidth = 536, kPickListHeight = 409, kPickListMinimumSide = 300;
constexpr int kCodeColumnWidth = 40, kCodeColumnMaxWidth = 100;
constexpr int kDescriptionColumnWidth = 400, kDescriptionColumnMinWidth = 100;
constexpr int kItemRole = Qt::UserRole;

// A row sorts by the item it shows, by the dialog's rules.
class TPickRow : public QTreeWidgetItem {
 public:
  // Keeps its own copy of the item, so sorting uses the integer code and the stored description,
  // not the displayed text.
  TPickRow(const TPickItem& item, std::size_t index) : item_(item) {
    setText(static_cast<int>(TPickColumn::Code), ScreenText(PickCaption(item)));
    setText(static_cast<int>(TPickColumn::Description), ScreenLines(item.Description));
    setData(0, kItemRole, static_cast<qulonglong>(index));
  }
  // Called by the tree while it sorts. The cast requires that the tree holds TPickRow rows, which
  // is what Filter adds.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    return ComparePickRows(item_, static_cast<const TPickRow&>(other).item_, static_cast<TPickColumn>(column)) < 0;
  }

 private:
  TPickItem item_;
};

}  // namespace

TDlgPickList::TDlgPickList(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Selection Dialog"));
  resize(kPickListWidth, kPickListHeight);
  setMinimumSize(kPickListMinimumSide, kPickListMinimumSide);

  auto* top = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Keywords:"), this);
  keywordEdit_ = new QLineEdit(this);
  label->setBuddy(keywordEdit_);
  top->addWidget(label);
  top->addWidget(keywordEdit_, 1);

  listView_ = new QTreeWidget(this);
  listView_->setRootIsDecorated(false);
  listView_->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
  listView_->setSelectionMode(QAbstractItemView::SingleSelection);
  listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView_->setColumnWidth(static_cast<int>(TPickColumn::Code), kCodeColumnWidth);
  listView_->setColumnWidth(static_cast<int>(TPickColumn::Description), kDescriptionColumnWidth);
  // The header has one minimum for both columns, so the description's larger minimum and the
  // code's maximum are enforced in the resize handler below.
  listView_->header()->setMinimumSectionSize(kCodeColumnWidth);
  listView_->header()->setSectionsClickable(true);
  listView_->header()->setSortIndicatorShown(true);
  listView_->installEventFilter(this);
  connect(listView_->header(), &QHeaderView::sectionClicked, this, &TDlgPickList::HeaderClicked);
  // Setting the width here signals a resize again, but a width of exactly 100 passes neither test,
  // so it stops there. A code column dragged to 150 goes back to 100.
  connect(listView_->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column == static_cast<int>(TPickColumn::Code) && size > kCodeColumnMaxWidth)
      listView_->setColumnWidth(column, kCodeColumnMaxWidth);
    if (column == static_cast<int>(TPickColumn::Description) && size < kDescriptionColumnMinWidth)
      listView_->setColumnWidth(column, kDescriptionColumnMinWidth);
  });
  connect(listView_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(keywordEdit_, &QLineEdit::textChanged, this, &TDlgPickList::Filter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(top);
  layout->addWidget(listView_, 1);
  layout->addWidget(buttons);
}

void TDlgPickList::SetItems(const TStringList& items) {
  // Lists are told apart by address, so a list changed in place is not read again.
  if (itemsSource_ == &items) return;
  itemsSource_ = &items;
  // Clearing the tree deletes its rows, so rows_ must be reset to null before Filter next looks at
  // it. The new rows appear only when Filter runs.
  listView_->clear();
  items_ = PickItemsOf(items);
  rows_.assign(items_.size(), nullptr);
}

// Creates or deletes only the rows whose state changes, so a selected row that still matches keeps
// its selection while the user types.
void TDlgPickList::Filter() {
  // The typed text goes back to the stored form first, because the descriptions it is compared
  // with are in that form.
  const std::vector<std::size_t> listed = FilterPickItems(items_, StoredLines(keywordEdit_->text()));
  std::vector<bool> keep(items_.size(), false);
  for (const std::size_t index : listed) keep[index] = true;
  listView_->setUpdatesEnabled(false);
  // With sorting on, the tree would reorder itself at each added row; ApplySort sorts once at the
  // end.
  listView_->setSortingEnabled(false);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!keep[i] && rows_[i] != nullptr) {
      // Deleting a tree item also takes it out of the tree; the null marks the item as not listed.
      delete rows_[i];
      rows_[i] = nullptr;
    } else if (keep[i] && rows_[i] == nullptr) {
      rows_[i] = new TPickRow(items_[i], i);
      listView_->addTopLevelItem(rows_[i]);
    }
  }
  ApplySort();
  listView_->setUpdatesEnabled(true);
}

void TDlgPickList::ApplySort() {
  listView_->setSortingEnabled(true);
  // The column and direction come from the dialog's own fields, whatever the header's indicator
  // was left at by a click.
  listView_->sortItems(static_cast<int>(sortColumn_), sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TDlgPickList::HeaderClicked(int column) {
  const auto clicked = static_cast<TPickColumn>(column);
  // From the initial ascending description order, a click on Description gives descending, then
  // one on Code gives ascending, and a second on Code descending.
  sortDescending_ = clicked == sortColumn_ ? !sortDescending_ : false;
  sortColumn_ = clicked;
  ApplySort();
}

// Reads the tree in its current order, so an index here equals the row number that Preselect and
// SelectedCode use.
std::vector<std::string> TDlgPickList::ListedCaptions() const {
  std::vector<std::string> captions;
  for (int row = 0; row < listView_->topLevelItemCount(); ++row)
    captions.push_back(Cp1252Text(listView_->topLevelItem(row)->text(static_cast<int>(TPickColumn::Code))));
  return captions;
}

void TDlgPickList::Preselect() {
  const int row = PreselectedRow(ListedCaptions(), code_);
  // A code that is not listed leaves the selection alone.
  if (row < 0) return;
  QTreeWidgetItem* item = listView_->topLevelItem(row);
  listView_->setCurrentItem(item);
  item->setSelected(true);
  listView_->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

void TDlgPickList::showEvent(QShowEvent* event) {
  // Filter must run first: it creates the rows and sorts them, and Preselect needs both.
  Filter();
  Preselect();
  QDialog::showEvent(event);
}

// The list taking the focus with no row selected selects its first row.
bool TDlgPickList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listView_ && isVisible() && event->type() == QEvent::FocusIn && listView_->selectedItems().isEmpty() &&
      listView_->topLevelItemCount() > 0) {
    QTreeWidgetItem* first = listView_->topLevelItem(0);
    listView_->setCurrentItem(first);
    first->setSelected(true);
  }
  return QDialog::eventFilter(watched, event);
}

std::string TDlgPickList::GetCode() const { return closedCode_ ? *closedCode_ : SelectedCode(); }

void TDlgPickList::done(int result) {
  // Before acceptance GetCode follows the selection; from here on it answers this kept value.
  if (result == QDialog::Accepted) closedCode_ = SelectedCode();
  QDialog::done(result);
}

std::string TDlgPickList::SelectedCode() const {
  const QList<QTreeWidgetItem*> selected = listView_->selectedItems();
  // With no selection the row is -1, so keywords that narrow the list to one row let OK choose it
  // without a click.
  const int row = selected.isEmpty() ? -1 : listView_->indexOfTopLevelItem(selected.front());
  return ChosenCode(ListedCaptions(), row);
}

bool PickFromListDialog(QWidget* owner, const TStringList& items, std::string& code) {
  TDlgPickList dialog(owner);
  dialog.SetItems(items);
  dialog.SetCode(code);
  if (dialog.exec() != QDialog::Accepted) return false;
  const std::string chosen = dialog.GetCode();
  // OK with several rows listed and none selected gives no code, and the caller is answered as for
  // Cancel.
  if (chosen.empty()) return false;
  code = chosen;
  return true;
}
