/*
 * Asks for the password of a file, showing the file's name and its clients above a masked field.
 * The caller fills the labels with SetFile and, once the dialog is accepted, collects the text
 * with TakePassword.
 */
#include "app/shell/window/filepassworddialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/lib/controls/qt/filelabel.h"

TDlgFilePassword::TDlgFilePassword(QWidget* parent)
    : QDialog(parent),
      fileName_(new TFileLabel(this)),
      clientName_(new QLabel(this)),
      passwordEdit_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("File Password"));
  passwordEdit_->setEchoMode(QLineEdit::Password);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("File:"), fileName_);
  fields->addRow(QStringLiteral("Client(s):"), clientName_);
  auto* passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
  // The buddy makes the label's Alt+P shortcut move the focus to the field.
  passwordLabel->setBuddy(passwordEdit_);
  fields->addRow(passwordLabel, passwordEdit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  passwordEdit_->setFocus();
}

void TDlgFilePassword::SetFile(const QString& fileName, const QString& clients) {
  fileName_->setText(fileName);
  clientName_->setText(clients);
}

// Returns the text as UTF-8 and empties the field, so the password does not stay in the dialog and
// a second call returns an empty string.
std::string TDlgFilePassword::TakePassword() {
  std::string password = passwordEdit_->text().toStdString();
  passwordEdit_->clear();
  return password;
}
