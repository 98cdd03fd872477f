/*
 * Drives the Qt printer panel with key presses and mouse clicks against a test driver, then checks
 * what the widgets show, which record the panel hands back and how often it told its owner. A new
 * panel holds no device mode and is disabled, so the tests that send input first call
 * SetPrinterInfo with a record and then setEnabled(true). Notifications are counted in changes_
 * through the OnChange handler.
 */
#include "app/print/setup/qt/printerpanel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "app/print/setup/testing/testprinters.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class PrinterPanelWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    // The printers must exist before the panel is made on the next line, because its combo lists
    // them from the start: entries 0 and 1 are the two Laser ports and entry 2 is the Inkjet.
    UseTestPrinters(driver_, {"LPT1:", "LPT2:"}, {{"Upper tray", 1}, {"Lower tray", 2}});
    panel_ = std::make_unique<TPrinterPanel>(printer_);
    panel_->setTitle("Printer");
    panel_->OnChange = [this](TPrinterPanel&) { ++changes_; };
  }

  // Members are made in this order, so the application exists before the panel, and the panel is
  // destroyed before the printer and driver it was built on.
  QApplication& app_ = TestWidgetApplication();
  TMeasuredDriver driver_;
  TKBPrinter printer_{driver_};
  std::unique_ptr<TPrinterPanel> panel_;  // made once the printers are set up
  int changes_ = 0;
};

TEST_F(PrinterPanelWidget, NewPanelIsDisabledWithTheEntriesAndNothingChosen) {
  EXPECT_FALSE(panel_->isEnabled());
  EXPECT_EQ(panel_->PrinterCombo().count(), 3);
  EXPECT_EQ(panel_->PrinterCombo().itemText(1), "Laser on LPT2:");
  EXPECT_EQ(panel_->PrinterCombo().currentIndex(), -1);
  EXPECT_EQ(panel_->PropertiesButton().text(), "Properties");
  EXPECT_EQ(panel_->width(), 200);
}

TEST_F(PrinterPanelWidget, DeviceModeEnablesAndItsAbsenceDisablesEverything) {
  // FullDeviceMode(2) sets DefaultSource to 2, the number of "Lower tray", and that is how the bin
  // combo comes to show it below.
  panel_->SetPrinterInfo("Laser on LPT1:", EncodeDeviceMode(FullDeviceMode(2)));
  panel_->setEnabled(true);
  EXPECT_TRUE(panel_->PrinterCombo().isEnabled());
  EXPECT_TRUE(panel_->BinCombo().isEnabled());
  EXPECT_TRUE(panel_->PropertiesButton().isEnabled());
  EXPECT_EQ(panel_->BinCombo().currentText(), "Lower tray");
  // An empty record overrides the earlier setEnabled(true) and takes every control with it.
  panel_->SetPrinterInfo("Laser on LPT1:", "");
  EXPECT_FALSE(panel_->isEnabled());
  EXPECT_FALSE(panel_->PrinterCombo().isEnabled());
  EXPECT_FALSE(panel_->BinCombo().isEnabled());
  EXPECT_FALSE(panel_->PropertiesButton().isEnabled());
}

TEST_F(PrinterPanelWidget, ChoosingAPrinterOrABinNotifiesTheOwner) {
  panel_->SetPrinterInfo("Laser on LPT1:", EncodeDeviceMode(FullDeviceMode()));
  panel_->setEnabled(true);
  panel_->show();
  panel_->BinCombo().setFocus();
  // The record's DefaultSource is 1, so the combo starts on "Upper tray" and one Down reaches
  // "Lower tray".
  QTest::keyClick(&panel_->BinCombo(), Qt::Key_Down);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(panel_->GetBinName(), "Lower tray");
  panel_->PrinterCombo().setFocus();
  QTest::keyClick(&panel_->PrinterCombo(), Qt::Key_Down);  // the other port: no change
  EXPECT_EQ(changes_, 1);
  QTest::keyClick(&panel_->PrinterCombo(), Qt::Key_Down);  // Inkjet: no bins
  EXPECT_EQ(changes_, 2);
  std::string name, devMode;
  panel_->GetPrinterInfo(name, devMode);
  EXPECT_EQ(name, "Inkjet on USB1");
  EXPECT_EQ(panel_->BinCombo().count(), 0);
  EXPECT_FALSE(panel_->BinCombo().isEnabled());
}

// Properties: the page set-up of a printer made from the panel's record,
// read back into it whatever the dialog answers; the owner is told.
TEST_F(PrinterPanelWidget, PropertiesReadThePageSetUpBackIntoTheDeviceMode) {
  panel_->SetPrinterInfo("Laser on LPT1:", EncodeDeviceMode(FullDeviceMode()));
  panel_->setEnabled(true);
  panel_->show();
  qttesting::TModalDriver dialogs;
  // The answer is queued before the click, because the click does not return until the modal
  // dialog is closed. Rejecting shows that the landscape setting is taken over even on Cancel.
  dialogs.Then<QPageSetupDialog>([](QPageSetupDialog& dialog) {
    dialog.printer()->setPageOrientation(QPageLayout::Landscape);
    dialog.reject();
  });
  QTest::mouseClick(&panel_->PropertiesButton(), Qt::LeftButton);
  EXPECT_EQ(dialogs.Answered(), 1u) << "the page set-up showed";
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(panel_->Model().DevMode()->Orientation, kLandscape);
  EXPECT_EQ(panel_->GetBinName(), "Upper tray");
}

TEST_F(PrinterPanelWidget, RefreshedPrinterListShowsNewPrinters) {
  panel_->SetPrinterInfo("Inkjet on USB1", EncodeDeviceMode(FullDeviceMode()));
  driver_.AddPrinter("Plotter", {"NET"}, FullDeviceMode());
  // The printer object has to reread the driver before the panel refills its combo from it; three
  // entries plus the plotter's single port make 4.
  printer_.Refresh();
  panel_->RefreshPrinters();
  EXPECT_EQ(panel_->PrinterCombo().count(), 4);
  EXPECT_EQ(panel_->PrinterCombo().currentText(), "Inkjet on USB1");
}

TEST_F(PrinterPanelWidget, NarrowPanelIsWidenedTo200) {
  // A width of 120 is below the panel's minimum, so the resize itself ends at 200.
  panel_->resize(120, 30);
  EXPECT_EQ(panel_->width(), 200);
  EXPECT_GE(panel_->height(), panel_->minimumHeight());
  EXPECT_GE(panel_->minimumHeight(), 25);
}

}  // namespace
