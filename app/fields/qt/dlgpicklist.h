// The "Selection Dialog": the caller's codes and descriptions in a list
// that the keywords filter and a click on a column heading sorts; OK
// answers the chosen code. The rules are in ../picklist.h.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "app/fields/picklist.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TStringList;

class TDlgPickList : public QDialog {
 public:
  explicit TDlgPickList(QWidget* parent = nullptr);

  // The list to choose from (each string a description, each object its
  // code); the same list again changes nothing.
  void SetItems(const TStringList& items);
  // The code to preselect when the dialog is shown.
  void SetCode(const std::string& code) { code_ = code; }
  // The selected row's code; with none selected the only row's; else empty.
  // Once the dialog is closed with OK, the code chosen at that moment.
  std::string GetCode() const;

  QLineEdit* KeywordEdit() const { return keywordEdit_; }
  QTreeWidget* ListView1() const { return listView_; }
  TPickColumn SortColumn() const { return sortColumn_; }
  bool SortDescending() const { return sortDescending_; }
  // The captions of the listed rows, top to bottom.
  std::vector<std::string> ListedCaptions() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Keeps the chosen code before the dialog hides: hiding moves the focus,
  // which could otherwise land on the list and choose its first row.
  void done(int result) override;

 private:
  std::string SelectedCode() const;

  void Filter();
  void Preselect();
  void HeaderClicked(int column);
  void ApplySort();

  QLineEdit* keywordEdit_;
  QTreeWidget* listView_;
  const TStringList* itemsSource_ = nullptr;
  std::vector<TPickItem> items_;
  std::vector<QTreeWidgetItem*> rows_;  // one row or none per item
  std::string code_;
  std::optional<std::string> closedCode_;
  TPickColumn sortColumn_ = TPickColumn::Description;
  bool sortDescending_ = false;
};

// The selection dialog over Items with Code preselected; on OK with a code
// chosen, Code takes it and the answer is true; otherwise Code is kept.
bool PickFromListDialog(QWidget* owner, const TStringList& items, std::string& code);
