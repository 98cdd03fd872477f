#include "app/shell/returns/qt/dlgfilepassword.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "app/lib/controls/qt/filelabel.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/text/qt/screentext.h"
#include "platform/identifiers.h"

namespace {

// The file name's room, in average characters.
constexpr int kFileNameChars = 48;

}  // namespace

TDlgFilePassword::TDlgFilePassword(QWidget* parent)
    : QDialog(parent),
      fileName_(new TFileLabel(this)),
      clientName_(new QLabel(this)),
      passwordEdit_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("File Password"));
  // A long path is shortened in the middle rather than widening the dialog.
  fileName_->setMaximumWidth(fileName_->fontMetrics().averageCharWidth() * kFileNameChars);
  passwordEdit_->setEchoMode(QLineEdit::Password);
  passwordEdit_->setMaxLength(static_cast<int>(kMaxFilePassword));
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("File:"), fileName_);
  fields->addRow(QStringLiteral("Client(s):"), clientName_);
  auto* passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
  passwordLabel->setBuddy(passwordEdit_);
  fields->addRow(passwordLabel, passwordEdit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  // A fixed dialog, sized to what it shows: no resizing strip along its foot.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  passwordEdit_->setFocus();
  OnMessage = [this](const QString& text) { QMessageBox::warning(this, ScreenText(ids::kProductName), text); };
}

void TDlgFilePassword::SetFile(const QString& fileName, const QString& clients) {
  fileName_->setText(fileName);
  clientName_->setText(clients);
}

// The typed text becomes the password the file compares, or is refused
// with the reason; the box keeps no copy once it is taken.
void TDlgFilePassword::accept() {
  const bool taken = RunGuarded([this] { password_.SetFromUtf16(passwordEdit_->text().toStdU16String()); },
                                [this](const QString& text) { OnMessage(text); });
  if (!taken) {
    passwordEdit_->selectAll();
    passwordEdit_->setFocus();
    return;
  }
  passwordEdit_->clear();
  QDialog::accept();
}

std::string TDlgFilePassword::TakePassword() {
  std::string password(password_.View());
  password_.Clear();
  return password;
}
