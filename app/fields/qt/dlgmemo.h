// The "Memo" dialog of a field: its note, the carry-forward box and the
// review group, whose four marks are drawn in the review-mark font. The
// driver (../fieldmemo.h) reads and stores what it shows.
#pragma once

#include <QDialog>
#include <array>

#include "app/fields/fieldmemo.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class IKBViewer;

class TDlgMemo : public QDialog {
 public:
  explicit TDlgMemo(QWidget* parent = nullptr);

  // Fills the controls from Contents; the caret goes to the end of the note.
  void Load(const TMemoContents& contents);
  // What the controls hold, into Contents.
  void Store(TMemoContents& contents) const;

  QPlainTextEdit* Memo() const { return memo_; }
  QCheckBox* CarryForwardCheckBox() const { return carryForward_; }
  QGroupBox* ReviewMarkBox() const { return reviewBox_; }
  // The review buttons by their tag: 0 "None", 1 to 4 the marks.
  QRadioButton* ReviewButton(int tag) const { return reviewButtons_[static_cast<std::size_t>(tag)]; }
  QPushButton* ClearButton() const { return clearButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* memo_;
  QCheckBox* carryForward_;
  QGroupBox* reviewBox_;
  std::array<QRadioButton*, orvQuestion + 1> reviewButtons_{};
  QPushButton* clearButton_;
};

// The memo of the viewer's focused field in the memo dialog, placed beside
// the field.
void ShowFieldMemo(IKBViewer* viewer, bool showReviewMark);
