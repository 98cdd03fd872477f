#include "app/print/setup/qt/dlgprintsetup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "app/lib/controls/qt/extlistview.h"
#include "app/lib/controls/qt/subtabbar.h"
#include "app/lib/entry/qt/editwidget.h"
#include "app/lib/entry/qt/updownwidget.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/print/setup/qt/marginfield.h"
#include "app/print/setup/qt/printerpanel.h"
#include "app/print/setup/testing/fakeprintsetupformset.h"
#include "app/print/setup/testing/testprinters.h"
#include "base/language.h"
#include "base/localefmt.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/postedevents.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class PrintSetupDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestPrinters(driver_, {"LPT1:"}, {{"Upper tray", 1}, {"Lower tray", 2}});
    // Margins show in centimetres.
    SetModuleLocaleID(kLocaleEnglishUK);
    SetUserLocaleFormats(LocaleFormatsFor(kLocaleEnglishUK));
  }

  std::unique_ptr<TDlgPrintSetup> Open(TPrintSetupTabs tabs) {
    auto dialog = std::make_unique<TDlgPrintSetup>(printer_, std::move(tabs));
    dialog->show();
    return dialog;
  }
  std::unique_ptr<TDlgPrintSetup> Open(const std::vector<TPrintSetupFormSet*>& formSets) {
    return Open(FormSetTabs(formSets));
  }
  QStringList Column(TDlgPrintSetup& dialog, int column) {
    QStringList texts;
    for (int i = 0; i < dialog.PrinterList().topLevelItemCount(); ++i)
      texts << dialog.PrinterList().topLevelItem(i)->text(column);
    return texts;
  }
  // On the box itself: the check box is as wide as the dialog.
  void ClickUseDefault(TDlgPrintSetup& dialog) {
    QCheckBox& box = dialog.UseDefaultPrinter();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
  }
  // Replaces the field's text as a user does: into the field, the old text
  // deleted, the new one typed.
  void TypeMargin(TMarginField& margin, const char* text) {
    TEditWidget& edit = margin.Edit();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_End);
    for (std::size_t i = edit.Model().GetRawText().size(); i > 0; --i) QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
  }
  // The up-down's upper arrow: one step up.
  void StepUp(TMarginField& margin) { QTest::mouseClick(&margin.UpDown(), Qt::LeftButton, {}, QPoint(5, 3)); }
  void SelectRow(TDlgPrintSetup& dialog, int row) {
    dialog.PrinterList().setCurrentItem(dialog.PrinterList().topLevelItem(row));
  }

  QApplication& app_ = TestWidgetApplication();
  platform::testing::TempHome home_;
  TMeasuredDriver driver_;
  TKBPrinter printer_{driver_};
  TFakePrintSetupFormSet sa_{"2003 SA100"};
  TFakePrintSetupFormSet other_{"2003 P11D", kFeatureGraphFillType};
};

TEST_F(PrintSetupDialog, OneFormSetGivesOneTabWithTheReturnModulesThreeRows) {
  auto dialog = Open({&sa_});
  EXPECT_EQ(dialog->Tabs().count(), 1);
  EXPECT_EQ(Column(*dialog, 0), QStringList({"SA jacket", "SA forms", "Letters"}));
  EXPECT_EQ(Column(*dialog, 1), QStringList({"Laser on LPT1:", "Laser on LPT1:", "Laser on LPT1:"}));
  EXPECT_EQ(Column(*dialog, 2), QStringList({"Upper tray", "Upper tray", "Upper tray"}));
  EXPECT_TRUE(dialog->FormPrinter().isEnabled());
  EXPECT_FALSE(dialog->FormGraphFillType().isVisibleTo(dialog.get()));
  // Nothing of the print system's own settings is offered here.
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) EXPECT_NE(button->text(), "Network");
  EXPECT_EQ(dialog->FormLeftMargin().Edit().Model().GetRawText(), "2 cm") << "200 tenths of a millimetre";
}

// Two form sets: a tab each; the first one's rows, the second row selected
// with its printer, bin, margins and options in the controls below.
TEST_F(PrintSetupDialog, LooksAsItsReference) {
  auto dialog = Open({&sa_, &other_});
  SelectRow(*dialog, 1);
  ExpectLooksLikeReference(*dialog, "app/print/setup/qt/tests/dlgprintsetup.png");
}

// F1 asks for the focused control's help context, or that of its group
// when it has none of its own; "Help" asks for the dialog's.
TEST_F(PrintSetupDialog, F1AsksForTheFocusedControlsHelp) {
  auto dialog = Open({&sa_});
  ASSERT_TRUE(qttesting::WaitForWindowActive(dialog.get()));
  std::vector<int> asked;
  dialog->OnHelp = [&](int context) { asked.push_back(context); };
  const std::pair<QWidget*, int> cases[] = {
      {&dialog->UseDefaultPrinter(), 50130},          {&dialog->PrinterList(), 50131}, {&dialog->FormBooklet(), 52305},
      {&dialog->FormLeftMargin().Edit(), 50134},       // the margins' group
      {&dialog->FormPrinter().PrinterCombo(), 50143},  // the printer panel
  };
  for (const auto& [widget, context] : cases) {
    asked.clear();
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F1);
    EXPECT_EQ(asked, std::vector<int>{context}) << widget->metaObject()->className();
  }
  asked.clear();
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == "Help") button->click();
  EXPECT_EQ(asked, std::vector<int>{kPrintSetupHelpContext});
}

TEST_F(PrintSetupDialog, AlwaysUseDefaultPrinterKeepsThePanelDisabled) {
  sa_.options = print_option::kUseDefaultPrinter;
  auto dialog = Open({&sa_});
  EXPECT_TRUE(dialog->UseDefaultPrinter().isChecked());
  for (int row = 0; row < 3; ++row) {
    SelectRow(*dialog, row);
    EXPECT_FALSE(dialog->FormPrinter().isEnabled()) << row;
  }
  ClickUseDefault(*dialog);
  EXPECT_FALSE(dialog->UseDefaultPrinter().isChecked());
  EXPECT_TRUE(dialog->FormPrinter().isEnabled());
}

TEST_F(PrintSetupDialog, NewBinShowsInTheBinColumnAtOnce) {
  auto dialog = Open({&sa_});
  SelectRow(*dialog, 1);
  QComboBox& bins = dialog->FormPrinter().BinCombo();
  bins.setFocus();
  QTest::keyClick(&bins, Qt::Key_Down);
  EXPECT_EQ(dialog->PrinterList().topLevelItem(1)->text(2), "Lower tray");
  EXPECT_EQ(dialog->PrinterList().topLevelItem(0)->text(2), "Upper tray");
}

TEST_F(PrintSetupDialog, TabSwitchesKeepEditsAndOkStoresTheSelectedRow) {
  auto dialog = Open({&sa_, &other_});
  ASSERT_EQ(dialog->Tabs().count(), 2);
  SelectRow(*dialog, 2);
  TypeMargin(dialog->FormLeftMargin(), "12 mm");
  EXPECT_EQ(dialog->FormLeftMargin().Value(), 120);
  QTest::keyClick(&dialog->PrinterList(), Qt::Key_Tab, Qt::ControlModifier);  // to the second form set
  EXPECT_EQ(dialog->Tabs().currentIndex(), 1);
  EXPECT_TRUE(dialog->FormGraphFillType().isVisibleTo(dialog.get()));
  dialog->FormBooklet().setChecked(true);  // its first row
  QTest::keyClick(&dialog->PrinterList(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(dialog->Tabs().currentIndex(), 0);
  SelectRow(*dialog, 2);
  EXPECT_EQ(dialog->FormLeftMargin().Value(), 120);
  StepUp(dialog->FormLeftMargin());  // a millimetre more: only the selected row's controls hold this
  EXPECT_EQ(dialog->FormLeftMargin().Edit().Model().GetRawText(), "1.3 cm");
  EXPECT_EQ(sa_.Printers().Items(2)->LeftMargin, 200);
  dialog->accept();
  EXPECT_EQ(sa_.Printers().Items(2)->LeftMargin, 130);
  EXPECT_EQ(other_.Printers().Items(0)->Options, poBooklet);
  EXPECT_FALSE(sa_.Printers().Items(0)->DeviceMode.empty());
}

// Properties' page set-up shows the chosen class's margins, as the dialog
// does, and the margins it closes with are the class's, kept by OK.
TEST_F(PrintSetupDialog, PropertiesPageSetUpShowsAndKeepsTheClassesMargins) {
  auto dialog = Open({&sa_});
  SelectRow(*dialog, 1);
  TypeMargin(dialog->FormLeftMargin(), "1");  // centimetres
  ASSERT_EQ(dialog->FormLeftMargin().Value(), 100);
  QMarginsF shown;
  qttesting::TModalDriver dialogs;
  dialogs.Then<QPageSetupDialog>([&shown](QPageSetupDialog& pageSetUp) {
    shown = pageSetUp.printer()->pageLayout().margins(QPageLayout::Millimeter);
    // Set on its printer: the dialog's own fields would write theirs on OK.
    pageSetUp.printer()->setPageMargins(QMarginsF(15, 6, 25, 7), QPageLayout::Millimeter);
    pageSetUp.reject();
  });
  QTest::mouseClick(&dialog->FormPrinter().PropertiesButton(), Qt::LeftButton);
  EXPECT_NEAR(shown.left(), 10, 0.01);
  EXPECT_NEAR(shown.right(), 20, 0.01) << "the module's 2 cm";
  EXPECT_NEAR(shown.top(), 5, 0.01);
  EXPECT_NEAR(shown.bottom(), 5, 0.01);
  EXPECT_EQ(dialog->FormLeftMargin().Value(), 150);
  EXPECT_EQ(dialog->FormRightMargin().Value(), 250);
  dialog->accept();
  const TKBPrinterInformation& kept = *sa_.Printers().Items(1);
  EXPECT_EQ(std::vector<int>({kept.LeftMargin, kept.RightMargin, kept.TopMargin, kept.BottomMargin}),
            std::vector<int>({150, 250, 60, 70}));
}

// Form sets of one family share a tab; choosing the other one from the
// tab's sub-tabs shows, and edits, that one's printer classes.
TEST_F(PrintSetupDialog, FormSetsOfOneFamilyShareATab) {
  TFakePrintSetupFormSet earlier{"2003 SA100"};
  auto dialog = Open({&sa_, &earlier});
  ASSERT_EQ(dialog->Tabs().count(), 1);
  EXPECT_TRUE(dialog->Tabs().Model().HasArrow(0));
  dialog->Tabs().Model().SelectSubTab(1);
  dialog->FormLeftMargin().SetValue(90);
  dialog->accept();
  EXPECT_EQ(earlier.Printers().Items(0)->LeftMargin, 90);
  EXPECT_EQ(sa_.Printers().Items(0)->LeftMargin, 200);
}

// Opened over the modules: each tab shows its module's image, a family's
// tab shows its default form set, the start form set's tab is selected,
// and the tab selected as the dialog closes is told, by Cancel or OK alike.
TEST_F(PrintSetupDialog, TabsShowTheirImagesStartAtTheStartAndTellTheSelectedOnClose) {
  TFakePrintSetupFormSet earlier{"2003 SA100"};
  QPixmap red(16, 16), blue(16, 16);
  red.fill(Qt::red);
  blue.fill(Qt::blue);
  std::vector<TPrintSetupFormSet*> told;
  const auto tabs = [&] {
    TPrintSetupTabs shown;
    shown.Tabs = {{&earlier, 0, false}, {&sa_, 1, true}, {&other_, -1, false}};
    shown.Images = {QIcon(red), QIcon(blue)};
    shown.Start = &other_;
    shown.OnClosed = [&](TPrintSetupFormSet& selected) { told.push_back(&selected); };
    return shown;
  };

  auto dialog = Open(tabs());
  TKBTabControl& bar = dialog->Tabs();
  ASSERT_EQ(bar.count(), 2);
  EXPECT_EQ(bar.currentIndex(), 1);
  EXPECT_TRUE(dialog->FormGraphFillType().isVisibleTo(dialog.get())) << "the start form set's classes";
  EXPECT_EQ(bar.Model().Tabs()[0].Data, &sa_) << "the family's default";
  const QImage drawn = bar.grab().toImage();
  const QPoint inImage(9, 7);  // the image lies 5 in and 3 down from the tab's corner
  EXPECT_EQ(drawn.pixelColor(bar.tabRect(0).topLeft() + inImage), QColor(Qt::blue));
  const QColor withoutImage = drawn.pixelColor(bar.tabRect(1).topLeft() + inImage);
  EXPECT_TRUE(withoutImage != QColor(Qt::red) && withoutImage != QColor(Qt::blue)) << "a tab without an image";
  dialog->reject();
  EXPECT_EQ(told, std::vector<TPrintSetupFormSet*>{&other_});

  told.clear();
  dialog = Open(tabs());
  QTest::keyClick(&dialog->PrinterList(), Qt::Key_Tab, Qt::ControlModifier);
  dialog->accept();
  EXPECT_EQ(told, std::vector<TPrintSetupFormSet*>{&sa_});
}

// A margin is a length in the user's unit, or in a unit typed with it; a
// text that is no length, or a length past the greatest margin, keeps the
// margin shown.
TEST_F(PrintSetupDialog, MarginsAreLengthsInAnyUnit) {
  auto dialog = Open({&sa_});
  TMarginField& left = dialog->FormLeftMargin();
  for (const auto& [text, stored] : std::vector<std::pair<const char*, int>>{
           {"1.5", 150}, {"1\"", 254}, {"7 mm", 70}, {"none", 200}, {"300 cm", 200}}) {
    left.SetValue(200);
    TypeMargin(left, text);
    EXPECT_EQ(left.Value(), stored) << text;
  }
}

// A margin box is entered with its value selected, by the mouse as by the
// keys; triple-click and Ctrl+A select it again. A number typed over it is
// a length in the user's unit and Tab leaves; other text is refused with a
// message, the box shows its last length again and Tab still leaves.
TEST_F(PrintSetupDialog, AMarginBoxSelectsItsValueTakesANumberAndRefusesOtherText) {
  auto dialog = Open({&sa_});
  dialog->activateWindow();
  ASSERT_TRUE(qttesting::WaitForWindowActive(dialog.get()));
  QStringList messages;
  dialog->ShowError = [&messages](const QString& text) { messages << text; };
  TEditWidget& left = dialog->FormLeftMargin().Edit();
  TEditWidget& right = dialog->FormRightMargin().Edit();
  const auto selectsAll = [&left](const char* how) {
    const auto length = static_cast<std::int32_t>(left.Model().GetRawText().size());
    EXPECT_EQ(left.Model().GetSelStart(), 0) << how;
    EXPECT_EQ(left.Model().GetSelEnd(), length) << how;
  };
  const QPoint middle(left.width() / 3, left.height() / 2);
  QTest::mouseClick(&left, Qt::LeftButton, {}, middle);
  ASSERT_TRUE(left.hasFocus());
  selectsAll("entered by the mouse");
  QTest::keyClicks(&left, "1.5");
  QTest::keyClick(&left, Qt::Key_Tab);
  EXPECT_TRUE(right.hasFocus()) << "Tab leaves";
  EXPECT_EQ(left.Model().GetRawText(), "1.5 cm");
  EXPECT_EQ(dialog->FormLeftMargin().Value(), 150);
  QTest::keyClick(&right, Qt::Key_Backtab);
  ASSERT_TRUE(left.hasFocus());
  selectsAll("entered by the keys");

  QTest::mouseClick(&left, Qt::LeftButton, {}, middle);  // a caret, nothing selected
  ASSERT_EQ(left.Model().GetSelStart(), left.Model().GetSelEnd());
  QTest::mouseDClick(&left, Qt::LeftButton, {}, middle);
  QTest::mouseClick(&left, Qt::LeftButton, {}, middle);
  selectsAll("triple-click");
  QTest::mouseClick(&left, Qt::LeftButton, {}, middle);
  QTest::keyClick(&left, Qt::Key_A, Qt::ControlModifier);
  selectsAll("Ctrl+A");

  for (const char* refused : {"c21.5m", "none", "30 cm"}) {
    QTest::keyClick(&left, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&left, refused);
    QTest::keyClick(&left, Qt::Key_Tab);
    ASSERT_TRUE(HandlePostedEvents());
    EXPECT_TRUE(right.hasFocus()) << refused << ": Tab leaves";
    EXPECT_EQ(left.Model().GetRawText(), "1.5 cm") << refused;
    EXPECT_EQ(dialog->FormLeftMargin().Value(), 150) << refused;
    QTest::keyClick(&right, Qt::Key_Backtab);
  }
  EXPECT_EQ(messages, QStringList({"Please enter a valid measure.", "Please enter a valid measure.",
                                   "Please enter a valid measure between 0 cm and 20 cm."}))
      << messages.join(" | ").toStdString();
}

TEST_F(PrintSetupDialog, CancelChangesNothing) {
  auto dialog = Open({&sa_});
  dialog->FormLeftMargin().SetValue(10);
  ClickUseDefault(*dialog);
  ASSERT_TRUE(dialog->UseDefaultPrinter().isChecked());
  dialog->reject();
  EXPECT_EQ(sa_.Printers().Items(0)->LeftMargin, 200);
  EXPECT_TRUE(sa_.Printers().Items(0)->DeviceMode.empty());
  EXPECT_EQ(sa_.options, 0);
}

// A machine without a default printer, the rows naming a printer no longer
// installed: every row chosen by mouse and by key, and a printer chosen in
// the panel, leave the dialog running without an error; OK and Cancel each
// end it once, however often they are pressed.
TEST_F(PrintSetupDialog, WithoutADefaultPrinterEveryRowCanBeChosenByMouseAndKey) {
  driver_.defaultPrinter = "";
  for (const int result : {QDialog::Accepted, QDialog::Rejected}) {
    for (int i = 0; i < 3; ++i) {
      TKBPrinterInformation& info = *sa_.Printers().Items(i);
      info.DeviceMode = EncodeDeviceMode(FullDeviceMode());
      info.PanelInfo.PrinterName = "Gone";
    }
    int closings = 0;
    TPrintSetupTabs tabs = FormSetTabs({&sa_});
    tabs.OnClosed = [&closings](TPrintSetupFormSet&) { ++closings; };
    auto dialog = Open(std::move(tabs));
    QStringList errors;
    dialog->ShowError = [&errors](const QString& text) { errors << text; };
    TExtListView& list = dialog->PrinterList();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    for (int row = 2; row >= 0; --row)
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
    EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
    for (int row = 1; row < 3; ++row) {
      QTest::keyClick(&list, Qt::Key_Down);
      EXPECT_EQ(list.currentItem(), list.topLevelItem(row));
    }
    EXPECT_TRUE(dialog->FormPrinter().isEnabled());
    QComboBox& printers = dialog->FormPrinter().PrinterCombo();
    printers.setFocus();
    QTest::keyClick(&printers, Qt::Key_Down);  // a choice, as activated
    EXPECT_EQ(Column(*dialog, 1).at(2), printers.currentText());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    dialog->done(result);
    dialog->done(result == QDialog::Accepted ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_EQ(dialog->result(), result);
    EXPECT_EQ(closings, 1) << result;
    EXPECT_EQ(sa_.Printers().Items(2)->PanelInfo.PrinterName == "Gone", result == QDialog::Rejected);
  }
}

// An error raised inside a handler is shown once and stays in the dialog.
TEST_F(PrintSetupDialog, AnErrorInAHandlerIsShownOnceAndTheDialogRunsOn) {
  auto dialog = Open({&sa_});
  QStringList errors;
  dialog->ShowError = [&errors](const QString& text) { errors << text; };
  driver_.printers.clear();  // every printer gone since the dialog opened
  printer_.Refresh();
  QComboBox& printers = dialog->FormPrinter().PrinterCombo();
  printers.setFocus();
  EXPECT_NO_THROW(QTest::keyClick(&printers, Qt::Key_Down));
  EXPECT_EQ(errors, QStringList{kNoDefaultPrinter});
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintSetupDialog, ExecutedOverAFreshProgramPrinter) {
  KBPrinter().Title = "the printer before";
  bool accepted = false;
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgPrintSetup>([&accepted](TDlgPrintSetup& dialog) {
    accepted = dialog.Tabs().count() == 1;
    dialog.accept();
  });
  EXPECT_EQ(TDlgPrintSetup::Execute(FormSetTabs({&sa_}), nullptr), QDialog::Accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(KBPrinter().Title, "");  // a new program printer
}

}  // namespace
