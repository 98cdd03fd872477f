// The "Tape" dialog: a field's adding tape on the worksheet control, with
// the description column and whether its descriptions are carried forward
// to next year's return (kept in the tape), the decimals and whether OK
// posts the total into the field, and the tape's running total as its rows are typed. Typing "="
// on the tape closes it with OK. The driver (../fieldtape.h) loads and
// stores the tape.
#pragma once

#include <QDialog>
#include <memory>

#include "app/fields/fieldtape.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TKBSpreadCalcWidget;
class IKBViewer;

class TDlgSCForm : public QDialog {
 public:
  explicit TDlgSCForm(QWidget* parent = nullptr);
  ~TDlgSCForm() override;

  // The worksheet into the control; the check box and the decimals follow it.
  void SetWorksheet(std::unique_ptr<TKBSpreadCalcData> worksheet);
  // A copy of the worksheet as edited.
  std::unique_ptr<TKBSpreadCalcData> Worksheet() const;

  TKBSpreadCalcWidget* WorksheetControl() const { return worksheet_; }
  QCheckBox* Descriptions() const { return descriptions_; }
  QCheckBox* Post() const { return post_; }
  QLineEdit* Edit1() const { return edit1_; }
  QSpinBox* DecimalPlacesSpin() const { return spin_; }
  QCheckBox* CarryForwardDescriptions() const { return carryForwardDescriptions_; }
  // What OK would post: the rows added up so far, the amount being typed
  // included ("Error" when they do not work out).
  QLabel* RunningTotal() const { return runningTotal_; }
  QPushButton* ClearButton() const { return clearButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowWorksheet();
  void DecimalPlacesSpinClick(int position);
  void Edit1Change();
  void DescriptionsClick();
  void FocusWorksheet();
  void ShowRunningTotal();

  TKBSpreadCalcWidget* worksheet_;
  QCheckBox* descriptions_;
  QCheckBox* post_;
  QLineEdit* edit1_;
  QSpinBox* spin_;
  QCheckBox* carryForwardDescriptions_;
  QLabel* runningTotal_;
  QPushButton* clearButton_;
};

// The tape of the viewer's focused field in the Tape dialog (Caption, when
// given, as its title), placed beside the field.
void ShowFieldTape(IKBViewer* viewer, bool showDescription, const std::string& caption);
