/*
 * Edits a field's note, its carry-forward choice and its review mark in one modal dialog.
 * ShowFieldMemo gives the driver a function that loads the contents into the controls, places the
 * dialog beside the field, runs it and stores the controls back on acceptance. Load has to come
 * before placing, because it settles the dialog's size. A tag from orvNoMarking to orvQuestion
 * identifies a review button throughout.
 */
#include "app/fields/qt/dlgmemo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/fields/qt/popupnearfield.h"
#include "app/fields/qt/returnkey.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/view/reviewmarkfont.h"

namespace {

constexpr int kReviewFontPixels = 17;
// The captions beside the four marks, by tag.
constexpr const char* kReviewCaptions[] = {"&None", "&Preparer", "Pa&rtner", "&Error", "&Question"};

// A label that checks its radio button when clicked.
class TMarkLabel : public QLabel {
 public:
  // The buddy lets the caption's "&" letter work for the button, whose own text is just the mark.
  TMarkLabel(const QString& text, QRadioButton* button, QWidget* parent) : QLabel(text, parent), button_(button) {
    setBuddy(button);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override { button_->setChecked(true); }

 private:
  QRadioButton* button_;
};

}  // namespace

TDlgMemo::TDlgMemo(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Memo"));
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  memo_ = new QPlainTextEdit(this);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The memo would otherwise handle Ctrl+Enter itself; the filter lets eventFilter see the key
  // first.
  memo_->installEventFilter(this);
  carryForward_ = new QCheckBox(QStringLiteral("&Carry-forward to next year"), this);

  reviewBox_ = new QGroupBox(QStringLiteral("Review Mark"), this);
  auto* reviewLayout = new QGridLayout(reviewBox_);
  auto* group = new QButtonGroup(reviewBox_);
  QFont markFont(ScreenText(kReviewMarkFace));
  markFont.setPixelSize(kReviewFontPixels);
  // The tag is at once the button's group id, its array index, its caption index and its grid row,
  // so the constants must stay consecutive from 0.
  for (int tag = orvNoMarking; tag <= orvQuestion; ++tag) {
    const bool isMark = tag != orvNoMarking;
    // "None" is an ordinary caption on the button itself. A mark shows its tag as a digit in the
    // review font, with the readable caption in a label beside it.
    auto* button = new QRadioButton(isMark ? QString::number(tag) : ScreenText(kReviewCaptions[tag]), reviewBox_);
    if (isMark) button->setFont(markFont);
    group->addButton(button, tag);
    reviewButtons_[static_cast<std::size_t>(tag)] = button;
    reviewLayout->addWidget(button, tag, 0);
    if (isMark) reviewLayout->addWidget(new TMarkLabel(ScreenText(kReviewCaptions[tag]), button, reviewBox_), tag, 1);
  }

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("O&k"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  clearButton_ = buttons->addButton(QStringLiteral("C&lear"), QDialogButtonBox::ActionRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(clearButton_, &QPushButton::clicked, this, [this] {
    // Empties the note alone; the carry-forward box and the review mark stay, and Cancel still
    // discards the change.
    memo_->clear();
    memo_->setFocus();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo_, 1);
  layout->addWidget(carryForward_);
  layout->addWidget(reviewBox_);
  layout->addWidget(buttons);
  memo_->setFocus();
}

void TDlgMemo::Load(const TMemoContents& contents) {
  memo_->setPlainText(ScreenLines(contents.Note));
  memo_->moveCursor(QTextCursor::End);
  carryForward_->setChecked(contents.CarryForward);
  reviewBox_->setVisible(contents.ShowReviewMark);
  for (QRadioButton* button : reviewButtons_) button->setAutoExclusive(false);
  // A ReviewMark of 2 checks button 2, and the exclusive group releases the button that was
  // checked before.
  for (int tag = orvNoMarking; tag <= orvQuestion; ++tag) ReviewButton(tag)->setChecked(tag == contents.ReviewMark);
  for (QRadioButton* button : reviewButtons_) button->setAutoExclusive(true);
  // Measured after the review box is shown or hidden, so a hidden box takes no room in the size
  // fixed next.
  adjustSize();
  setFixedSize(size());
}

void TDlgMemo::Store(TMemoContents& contents) const {
  contents.Note = StoredLines(memo_->toPlainText());
  contents.CarryForward = carryForward_->isChecked();
  // Stands when no button is checked. The buttons are read even when their box is hidden, so a
  // loaded mark within the tag range comes back unchanged.
  contents.ReviewMark = orvNoMarking;
  for (int tag = orvNoMarking; tag <= orvQuestion; ++tag) {
    if (ReviewButton(tag)->isChecked()) {
      contents.ReviewMark = tag;
      break;
    }
  }
}

// The dialog sees the memo's keys first: Ctrl+Enter closes it with OK.
bool TDlgMemo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter without Ctrl falls through to the memo, where it starts a new line.
    if (IsReturnKey(key->key()) && (key->modifiers() & Qt::ControlModifier)) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowFieldMemo(IKBViewer* viewer, bool showReviewMark) {
  ShowFieldMemo(viewer, showReviewMark, [](TMemoContents& contents) {
    TDlgMemo dialog;
    dialog.Load(contents);
    PlaceBesideField(dialog, contents.FieldRect);
    // Cancel returns before Store, so the driver's contents keep their loaded values.
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.Store(contents);
    return true;
  });
}
