/*
 * Shows one long text in a modal dialog and gives the edited text back on OK.
 * EditAdditionalInformation passes a function to the driver overload of the same name; that
 * function fills the dialog through SetText, runs it and reads Text. Text is converted to the
 * screen form on the way in and to the stored form on the way out.
 */
#include "app/fields/qt/dlgadditionalinfo.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/fields/additionalinfo.h"
#include "app/lib/style/qt/dialogbuttons.h"
#include "app/lib/text/qt/screentext.h"

namespace {

constexpr int kInformationWidth = 527, kInformationHeight = 344;

}  // namespace

TDlgAdditionalInformation::TDlgAdditionalInformation(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Additional information"));
  resize(kInformationWidth, kInformationHeight);
  memo_ = new QPlainTextEdit(this);
  memo_->setFrameShape(QFrame::NoFrame);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Long lines are not wrapped, so the lines seen are the lines stored.
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The two buttons stay centred, kDialogButtonGap apart.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kDialogButtonGap);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  // The memo reaches the left, top and right edges; the one margin keeps the buttons off the
  // bottom.
  layout->setContentsMargins(0, 0, 0, kDialogButtonGap);
  layout->addWidget(memo_, 1);
  layout->addLayout(buttons);
  memo_->setFocus();
}

void TDlgAdditionalInformation::SetText(const std::string& text) {
  memo_->setPlainText(ScreenLines(text));
  // setPlainText puts the caret at the start, so it is moved afterwards.
  memo_->moveCursor(QTextCursor::End);
}

std::string TDlgAdditionalInformation::Text() const { return StoredLines(memo_->toPlainText()); }

void EditAdditionalInformation(QWidget* owner, IKBClient* client, const TQReference& ref) {
  EditAdditionalInformation(client, ref, [owner](std::string& text) {
    TDlgAdditionalInformation dialog(owner);
    dialog.SetText(text);
    // Returning false before the assignment leaves the driver's text as it was passed in.
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.Text();
    return true;
  });
}
