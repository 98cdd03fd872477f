// "Print One Form": the printer (of the program's printer list), the whole
// form or pages 1 to 30, copies and collation; no choice of a selection.
// The keys held when it is confirmed are kept: with Shift and Ctrl the form
// prints its field codes.
#pragma once

#include <QDialog>

#include "app/print/run/formprintrequest.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class TKBPrinter;

class TDlgPrintOneForm : public QDialog {
 public:
  TDlgPrintOneForm(QWidget* owner, TKBPrinter& printer);

  // The chosen pages (the range less one, else the whole form) and copies
  // into Request; with Shift and Ctrl held at confirming, its field codes.
  void Fill(TFormPrintRequest& request) const;
  // The printer chosen, an index in the program's printer list; -1 for none.
  int ChosenPrinter() const;
  // The modifier keys held when the dialog was confirmed.
  Qt::KeyboardModifiers HeldModifiers() const { return held_; }

  QComboBox& Printers() { return *printers_; }
  QRadioButton& EntireForm() { return *entireForm_; }
  QRadioButton& Pages() { return *pages_; }
  QSpinBox& FromPage() { return *fromPage_; }
  QSpinBox& ToPage() { return *toPage_; }
  QSpinBox& Copies() { return *copies_; }
  QCheckBox& Collate() { return *collate_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(TKBPrinter& printer);

  Qt::KeyboardModifiers held_;
  QComboBox* printers_ = nullptr;
  QRadioButton* entireForm_ = nullptr;
  QRadioButton* pages_ = nullptr;
  QSpinBox* fromPage_ = nullptr;
  QSpinBox* toPage_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QCheckBox* collate_ = nullptr;
};

inline constexpr char kPrintOneFormCaption[] = "Print One Form";
