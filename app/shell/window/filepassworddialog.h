// The "File Password" dialog: the file (its path shortened in the middle),
// the client names and the masked password.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class TFileLabel;
class QLabel;

class TDlgFilePassword : public QDialog {
 public:
  explicit TDlgFilePassword(QWidget* parent = nullptr);
  void SetFile(const QString& fileName, const QString& clients);
  // The password typed; the field is emptied as it is read.
  std::string TakePassword();
  QLineEdit* PasswordEdit() const { return passwordEdit_; }

 private:
  TFileLabel* fileName_;
  QLabel* clientName_;
  QLineEdit* passwordEdit_;
};
