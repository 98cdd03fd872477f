// TDlgImportFilter ("Import Filter"): asks for one line item whether to
// import it (OK), skip it or cancel the whole import.
#pragma once

#include <QDialog>

#include "app/import/accountingimport.h"

class QLabel;
class QPushButton;

class TDlgImportFilter : public QDialog {
 public:
  explicit TDlgImportFilter(QWidget* parent);

  // Shows the line and its target and waits for the answer.
  TLineAnswer Ask(const QString& line, const QString& target);

  QPushButton& OkButton() { return *okBtn_; }
  QPushButton& SkipButton() { return *buttonSkip_; }
  QPushButton& CancelButton() { return *cancelBtn_; }
  QLabel& Line() { return *label2_; }
  QLabel& Target() { return *label4_; }

 private:
  QLabel* label2_ = nullptr;
  QLabel* label4_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
  QPushButton* buttonSkip_ = nullptr;
};
