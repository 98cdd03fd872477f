// TDlgOrvaneLink ("Conduit Setup"): the accounting file to import from, the
// period (with "Use fiscal year") and whether to confirm each line.
#pragma once

#include <QDialog>

#include "app/import/importsetup.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TDlgOrvaneLink : public QDialog {
 public:
  TDlgOrvaneLink(QWidget* parent, const QString& fileName);

  // The choices as the boxes hold them.
  TImportSetup Setup() const;

  QCheckBox& UseFiscalYear() { return *checkBoxFiscal_; }
  QComboBox& StartDay() { return *fiscalStartDay_; }
  QComboBox& EndYear() { return *fiscalEndYear_; }
  QButtonGroup& ImportGroup() { return *importGroup_; }
  QPushButton& Continue() { return *button2_; }

 private:
  void BuildControls(const QString& fileName);
  QComboBox* NewBox(const char* name, const QStringList& items);
  void FiscalClicked();

  QCheckBox* checkBoxFiscal_ = nullptr;
  QComboBox* fiscalStartDay_ = nullptr;
  QComboBox* fiscalStartMonth_ = nullptr;
  QComboBox* fiscalStartYear_ = nullptr;
  QComboBox* fiscalEndDay_ = nullptr;
  QComboBox* fiscalEndMonth_ = nullptr;
  QComboBox* fiscalEndYear_ = nullptr;
  QButtonGroup* importGroup_ = nullptr;
  QPushButton* button2_ = nullptr;
};
