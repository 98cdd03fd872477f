/*
 * Builds the set-up dialog in code, fills its boxes with the default period and reads them back
 * once the user has accepted. The constructor calls BuildControls, which creates the controls,
 * connects them and only then selects the defaults. Setup copies texts and indexes into
 * TSetupBoxes and leaves their conversion to ImportSetupOf, so the order of the months and of the
 * two prompts must match what that function expects.
 */
#include "app/import/qt/dlgorvanelink.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/lib/text/qt/screentext.h"
#include "base/daycount.h"

namespace {

constexpr int kClientWidth = 313;
constexpr int kClientHeight = 295;
// Both day boxes offer 1 to 31, whatever month is chosen.
constexpr int kDaysInLongestMonth = 31;

// Both ends are included, so a value's index is its distance from the first: 2002 in a list from
// 1997 has index 5.
QStringList Numbers(int first, int last) {
  QStringList numbers;
  for (int n = first; n <= last; ++n) numbers << QString::number(n);
  return numbers;
}

// The position counts, not the name: ImportSetupOf takes the index plus 1 as the month, so the
// list must stay in calendar order.
QStringList Months() {
  return {"January", "February", "March",     "April",   "May",      "June",
          "July",    "August",   "September", "October", "November", "December"};
}

}  // namespace

TDlgOrvaneLink::TDlgOrvaneLink(QWidget* parent, const QString& fileName) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgOrvaneLink"));
  setWindowTitle(QStringLiteral("Conduit Setup"));
  setFixedSize(kClientWidth, kClientHeight);
  BuildControls(fileName);
}

// The box starts as a child of the dialog; adding it to the group's grid later moves it under the
// group box. A filled box has its first item selected.
QComboBox* TDlgOrvaneLink::NewBox(const char* name, const QStringList& items) {
  auto* box = new QComboBox(this);
  box->setObjectName(ScreenText(name));
  box->addItems(items);
  return box;
}

void TDlgOrvaneLink::BuildControls(const QString& fileName) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Ready to import from file:"), this));
  auto* label2 = new QLabel(fileName, this);
  label2->setObjectName(QStringLiteral("Label2"));
  layout->addWidget(label2);

  auto* dialogType = new QGroupBox(QStringLiteral("Dialog type"), this);
  auto* grid = new QGridLayout(dialogType);
  checkBoxFiscal_ = new QCheckBox(QStringLiteral("Use fiscal year"), dialogType);
  checkBoxFiscal_->setObjectName(QStringLiteral("CheckBoxFiscal"));
  checkBoxFiscal_->setChecked(true);
  grid->addWidget(checkBoxFiscal_, 0, 0, 1, 3);
  fiscalStartDay_ = NewBox("FiscalStartDay", Numbers(1, kDaysInLongestMonth));
  fiscalStartMonth_ = NewBox("FiscalStartMonth", Months());
  fiscalStartYear_ = NewBox("FiscalStartYear", Numbers(kFirstSetupYear, kLastSetupYear));
  fiscalEndDay_ = NewBox("FiscalEndDay", Numbers(1, kDaysInLongestMonth));
  fiscalEndMonth_ = NewBox("FiscalEndMonth", Months());
  fiscalEndYear_ = NewBox("FiscalEndYear", Numbers(kFirstSetupYear, kLastSetupYear));
  QComboBox* const boxes[] = {fiscalStartDay_, fiscalStartMonth_, fiscalStartYear_,
                              fiscalEndDay_,   fiscalEndMonth_,   fiscalEndYear_};
  int place = 0;
  for (QComboBox* box : boxes) {
    // Row 0 belongs to the check box, hence the 1: place 4, the end month, lands in row 2, column
    // 1.
    grid->addWidget(box, 1 + place / 3, place % 3);  // the start's three boxes, then the end's
    ++place;
  }
  layout->addWidget(dialogType);
  // The clicked signal comes from the user and not from setChecked, so the initial state has to
  // agree by itself: checked, with the boxes enabled.
  QObject::connect(checkBoxFiscal_, &QCheckBox::clicked, this, [this] { FiscalClicked(); });

  auto* prompts = new QGroupBox(QStringLiteral("Import filtering prompts"), this);
  prompts->setObjectName(QStringLiteral("ImportGroup"));
  auto* promptColumn = new QVBoxLayout(prompts);
  importGroup_ = new QButtonGroup(this);
  int id = 0;
  for (const char* caption : {"Import all items", "Ask before each line"}) {
    auto* button = new QRadioButton(ScreenText(caption), prompts);
    // The ids follow the order of the captions, 0 and 1, and become PromptIndex, where anything
    // but 0 asks before each line.
    importGroup_->addButton(button, id++);
    promptColumn->addWidget(button);
  }
  layout->addWidget(prompts);

  auto* buttons = new QHBoxLayout;
  button2_ = new QPushButton(QStringLiteral("Continue"), this);
  button2_->setDefault(true);
  auto* button1 = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(button2_);
  buttons->addWidget(button1);
  layout->addLayout(buttons);
  QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(button1, &QPushButton::clicked, this, &QDialog::reject);

  // The calendar year 2002, importing all items.
  fiscalStartYear_->setCurrentIndex(kDefaultSetupYear - kFirstSetupYear);
  // The defaults are set by index: day 31 is at 30. The start's day and month are not set here, as
  // their first items, 1 and January, are already the default.
  fiscalEndDay_->setCurrentIndex(kDefaultEndDay - 1);
  fiscalEndMonth_->setCurrentIndex(kMonthsInYear - 1);
  fiscalEndYear_->setCurrentIndex(kDefaultSetupYear - kFirstSetupYear);
  // One prompt is checked from the start; with none, checkedId() would be -1 and count as asking
  // before each line.
  importGroup_->button(0)->setChecked(true);
}

void TDlgOrvaneLink::FiscalClicked() {
  const bool on = checkBoxFiscal_->isChecked();
  for (QComboBox* box :
       {fiscalStartDay_, fiscalStartMonth_, fiscalStartYear_, fiscalEndDay_, fiscalEndMonth_, fiscalEndYear_}) {
    // Disabling only locks the boxes; their values stay, and Setup still reads them when the
    // fiscal year is off.
    box->setEnabled(on);
  }
}

TImportSetup TDlgOrvaneLink::Setup() const {
  TSetupBoxes boxes;
  boxes.StartDay = Cp1252Text(fiscalStartDay_->currentText());
  boxes.StartMonthIndex = fiscalStartMonth_->currentIndex();
  boxes.StartYear = Cp1252Text(fiscalStartYear_->currentText());
  boxes.EndDay = Cp1252Text(fiscalEndDay_->currentText());
  boxes.EndMonthIndex = fiscalEndMonth_->currentIndex();
  boxes.EndYear = Cp1252Text(fiscalEndYear_->currentText());
  boxes.UseFiscalYear = checkBoxFiscal_->isChecked();
  // The group is exclusive, so this is the id of the one checked button.
  boxes.PromptIndex = importGroup_->checkedId();
  return ImportSetupOf(boxes);
}
