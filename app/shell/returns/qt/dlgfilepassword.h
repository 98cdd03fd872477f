// The "File Password" dialog: the file (its path shortened in the middle),
// the client names and the masked password. The password is taken as the
// return file keeps it, in Windows-1252: a character the file cannot store
// is refused as OK is pressed, and the dialog stays open.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "framework/header/filepassword.h"

class QLineEdit;
class TFileLabel;
class QLabel;

class TDlgFilePassword : public QDialog {
 public:
  explicit TDlgFilePassword(QWidget* parent = nullptr);
  void SetFile(const QString& fileName, const QString& clients);
  // The password typed, in Windows-1252 as the module reads it; it is
  // forgotten as it is read.
  std::string TakePassword();
  QLineEdit* PasswordEdit() const { return passwordEdit_; }

  // Shows why a password was refused; a message box unless a test puts its
  // own in place.
  std::function<void(const QString& text)> OnMessage;

  void accept() override;

 private:
  TFileLabel* fileName_;
  QLabel* clientName_;
  QLineEdit* passwordEdit_;
  TFilePassword password_;
};
