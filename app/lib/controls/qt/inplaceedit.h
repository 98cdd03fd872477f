// The grid's in-place cell editor: a line edit laid over the current cell.
// Arrow keys at an end of the text, the vertical navigation keys and Tab
// go to the grid; Delete stays in the editor (swallowed when the cell may not
// change); Enter keeps the text, Escape restores it.
#pragma once

#include <QLineEdit>
#include <functional>

class TKBInplaceEdit : public QLineEdit {
 public:
  // Grid receives the keys the editor hands on; CanModify says whether the
  // cell's text may change.
  TKBInplaceEdit(QWidget* grid, std::function<bool()> canModify);

  // Starts editing Text; Modified() compares against it.
  void Start(const QString& text);
  bool Modified() const { return text() != original_; }

  // Enter or Escape: the grid takes the editor away (Escape after restoring).
  std::function<void()> OnClose;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool KeyGoesToGrid(const QKeyEvent* event) const;

  QWidget* grid_;
  std::function<bool()> canModify_;
  QString original_;
};
