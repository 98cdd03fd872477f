/*
 * Checks the printer panel's logic and its layout arithmetic without any widgets. SetPrinterInfo
 * loads a printer name and an encoded device mode, SelectPrinter and SelectBin act as the user's
 * choices, and the tests read the result from the model or through GetPrinterInfo. Loading is not
 * expected to notify the owner, while a choice that alters the device mode is.
 */
#include "app/print/setup/printerpanelmodel.h"

#include <gtest/gtest.h>

#include "app/print/setup/printerpanellayout.h"
#include "app/print/setup/testing/testprinters.h"

namespace {

// "Laser" on two ports with bins (the default), "Inkjet" without bins, and
// "Small", whose device mode carries only the older, smaller public part.
class PrinterPanelModel : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestPrinters(driver_, {"LPT1:", "LPT2:"}, {{"Upper tray", 1}, {"Lower tray", 2}});
    TDeviceMode small = FullDeviceMode();
    small.PublicSize = kDeviceModeV1PublicSize;
    small.Color = kMonochrome;
    // The entries are numbered by printer and port, so after Laser at 0 and 1 and Inkjet at 2 this
    // one is entry 3.
    driver_.AddPrinter("Small", {"COM1"}, small);
    panel_.OnChange = [this] { ++changes_; };
  }

  std::string Record(TDeviceMode mode) { return EncodeDeviceMode(mode); }

  TMeasuredDriver driver_;
  TKBPrinter printer_{driver_};
  TPrinterPanelModel panel_{printer_};
  int changes_ = 0;
};

TEST_F(PrinterPanelModel, NameNotInstalledSelectsTheDefaultEntryButIsKept) {
  // The combo has to show something, so it falls to entry 0, but the stored name and record must
  // come back unchanged while the user has not chosen another printer.
  panel_.SetPrinterInfo("Gone on LPT9:", Record(FullDeviceMode()));
  EXPECT_EQ(panel_.PrinterSelection(), 0);
  EXPECT_EQ(panel_.PrinterName(), "Gone on LPT9:");
  std::string name, devMode;
  panel_.GetPrinterInfo(name, devMode);
  EXPECT_EQ(name, "Gone on LPT9:");
  EXPECT_EQ(DecodeDeviceMode(devMode), FullDeviceMode());
}

TEST_F(PrinterPanelModel, WithoutDeviceModeTheUserCanChooseNothing) {
  panel_.SetEnabled(true);
  // Enabling came first here, so this shows that loading an empty record switches the panel off
  // again.
  panel_.SetPrinterInfo("Laser on LPT1:", "");
  EXPECT_FALSE(panel_.Enabled());
  EXPECT_FALSE(panel_.BinsEnabled());
  // Preset to show that GetPrinterInfo overwrites the output with an empty record and does not
  // just leave it alone.
  std::string name, devMode = "old";
  panel_.GetPrinterInfo(name, devMode);
  EXPECT_EQ(devMode, "");
}

TEST_F(PrinterPanelModel, UnknownDefaultSourceSelectsTheFirstBinAndStoresItsNumber) {
  TDeviceMode mode = FullDeviceMode();
  // The Laser's bins are numbered 1 and 2, so 99 matches neither: the selection becomes 0 and the
  // record's DefaultSource is rewritten to 1.
  mode.DefaultSource = 99;
  panel_.SetPrinterInfo("Laser on LPT2:", Record(mode));
  panel_.SetEnabled(true);
  EXPECT_EQ(panel_.BinSelection(), 0);
  EXPECT_EQ(panel_.BinName(), "Upper tray");
  EXPECT_EQ(panel_.DevMode()->DefaultSource, 1);
  EXPECT_TRUE(panel_.BinsEnabled());
  mode.DefaultSource = 2;
  panel_.SetPrinterInfo("Laser on LPT2:", Record(mode));
  EXPECT_EQ(panel_.BinName(), "Lower tray");
  EXPECT_EQ(changes_, 0);
}

TEST_F(PrinterPanelModel, PrinterWithoutBinsLeavesTheBinComboEmptyAndDisabled) {
  panel_.SetPrinterInfo("Inkjet on USB1", Record(FullDeviceMode()));
  panel_.SetEnabled(true);
  EXPECT_TRUE(panel_.Bins().empty());
  EXPECT_EQ(panel_.BinSelection(), -1);
  EXPECT_EQ(panel_.BinName(), "");
  EXPECT_FALSE(panel_.BinsEnabled());
}

TEST_F(PrinterPanelModel, AnotherPortOfThePrinterChangesOnlyTheName) {
  TDeviceMode mode = FullDeviceMode();
  mode.Copies = 4;
  panel_.SetPrinterInfo("Laser on LPT1:", Record(mode));
  // Entry 1 is the same Laser on its other port, so the record with its 4 copies stays and the
  // owner is not told.
  panel_.SelectPrinter(1);
  EXPECT_EQ(panel_.PrinterName(), "Laser on LPT2:");
  EXPECT_EQ(panel_.DevMode()->Copies, 4);
  EXPECT_EQ(changes_, 0);
}

TEST_F(PrinterPanelModel, NewPrinterTakesOnlyTheFieldsWithinBothDeviceModes) {
  TDeviceMode mode = FullDeviceMode();
  mode.Orientation = kLandscape;
  mode.Copies = 3;
  mode.Color = kColour;
  mode.Scale = 50;  // never carried
  panel_.SetPrinterInfo("Laser on LPT1:", Record(mode));
  // Moving to "Small" starts from that printer's own device mode and lays the old values over it.
  // Orientation and Copies fit in both records and are carried; Scale stays at the new printer's
  // 100.
  panel_.SelectPrinter(3);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(panel_.PrinterName(), "Small on COM1");
  const TDeviceMode carried = *panel_.DevMode();
  EXPECT_EQ(carried.Orientation, kLandscape);
  EXPECT_EQ(carried.Copies, 3);
  EXPECT_EQ(carried.Color, kMonochrome);  // beyond the smaller record
  EXPECT_EQ(carried.Scale, 100);
  EXPECT_EQ(carried.PublicSize, kDeviceModeV1PublicSize);
}

TEST_F(PrinterPanelModel, ChoosingABinSetsTheDefaultSourceAndTellsTheOwner) {
  panel_.SetPrinterInfo("Laser on LPT1:", Record(FullDeviceMode()));
  // The argument is a position in the bin list, not a bin number: position 1 is "Lower tray",
  // whose number 2 goes into DefaultSource.
  panel_.SelectBin(1);
  EXPECT_EQ(panel_.DevMode()->DefaultSource, 2);
  EXPECT_EQ(panel_.BinName(), "Lower tray");
  EXPECT_EQ(changes_, 1);
}

TEST(PrinterPanelLayout, ControlsFromTheRightEdge) {
  // 300 wide, 49 high, combos 22 high, caption half 7, frame and button.
  const TPrinterPanelLayout layout = LayOutPrinterPanel(300, 49, 22, 7, true, true);
  EXPECT_EQ(layout.MinHeight, 25 + 7 + 8);
  // The button's left edge is 300 - 4 - 79 = 217. The combos share what lies between 4 and 213:
  // less a gap of 4 that is 205, split into 103 for the printer and 102 for the bin.
  EXPECT_EQ(layout.Button, (TPanelRect{217, 15, 79, 25}));
  EXPECT_EQ(layout.BinCombo, (TPanelRect{111, 17, 102, 22}));
  EXPECT_EQ(layout.PrinterCombo, (TPanelRect{4, 17, 103, 22}));
  // Without frame or button the bin combo takes at most 160.
  const TPrinterPanelLayout wide = LayOutPrinterPanel(600, 22, 22, 0, false, false);
  EXPECT_EQ(wide.MinHeight, 22);
  // Half the width would be more than 160, so the cap applies: the bin combo starts at 600 - 160 =
  // 440 and the printer combo ends 4 before it, at 436.
  EXPECT_EQ(wide.BinCombo, (TPanelRect{440, 0, 160, 22}));
  EXPECT_EQ(wide.PrinterCombo, (TPanelRect{0, 0, 436, 22}));
}

}  // namespace
