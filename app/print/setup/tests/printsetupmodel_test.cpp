/*
 * Checks the Print Setup model, which keeps an editable copy of each form set's printer classes
 * and print options while the dialog is open. ShowFormSet makes or returns that copy, ShowCategory
 * and StoreCategory move one class between its record and the controls, and Commit writes the
 * copies back to the form sets. Until Commit, the form sets' own records must stay as they were.
 */
#include "app/print/setup/printsetupmodel.h"

#include <gtest/gtest.h>

#include "app/print/setup/testing/fakeprintsetupformset.h"
#include "app/print/setup/testing/testprinters.h"
#include "base/regini.h"
#include "platform/testing/temphome.h"

namespace {

class PrintSetupModel : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestPrinters(driver_, {"LPT1:"}, {{"Upper tray", 1}});
    // Stored before any form set is shown, because that is when the model reads it. Only "SA
    // forms" gets a printer; the other two classes fall back to the default one.
    TRegIniFile(sa_.PrintersKey()).WriteString("SA forms", kPrinterNameValue, "Inkjet on USB1");
  }

  std::vector<std::string> PrinterNames(const TFormSetPrintOptions& options) {
    std::vector<std::string> names;
    for (const auto& info : options.Printers) names.push_back(info.PanelInfo.PrinterName);
    return names;
  }

  platform::testing::TempHome home_;
  TMeasuredDriver driver_;
  TKBPrinter printer_{driver_};
  TFakePrintSetupFormSet sa_{"2003 SA100"};
  TFakePrintSetupFormSet other_{"2003 P11D", kFeatureGraphFillType};
  TPrintSetupModel model_{printer_};
};

TEST_F(PrintSetupModel, ShowingAFormSetReadsThePrinterOfEachClassIntoItsCopy) {
  TFormSetPrintOptions& options = model_.ShowFormSet(sa_, false);
  // Fatal, because the lines below index the list up to 2.
  ASSERT_EQ(options.Printers.size(), 3u);
  EXPECT_EQ(model_.RowCaption(options.Printers[0]), "SA jacket");
  EXPECT_EQ(model_.RowCaption(options.Printers[2]), "Letters");
  EXPECT_EQ(PrinterNames(options), (std::vector<std::string>{"Laser on LPT1:", "Inkjet on USB1", "Laser on LPT1:"}));
  EXPECT_EQ(options.Printers[0].PanelInfo.BinName, "Upper tray");
  for (const auto& info : options.Printers) EXPECT_FALSE(info.DeviceMode.empty()) << info.Name;
  EXPECT_TRUE(sa_.Printers().Items(1)->DeviceMode.empty());  // the form set's own records wait for OK
}

TEST_F(PrintSetupModel, UseDefaultPrinterReadsEveryClassForTheDefaultPrinter) {
  // Set before the first show, which reads it into the copy. It overrides the Inkjet stored for
  // "SA forms", so all three classes come out on the Laser.
  sa_.options = print_option::kUseDefaultPrinter;
  TFormSetPrintOptions& options = model_.ShowFormSet(sa_, true);
  EXPECT_TRUE(options.UseDefaultPrinter);
  EXPECT_EQ(PrinterNames(options), (std::vector<std::string>{"Laser on LPT1:", "Laser on LPT1:", "Laser on LPT1:"}));
}

TEST_F(PrintSetupModel, WithoutADefaultPrinterReadingStopsAndClassesKeepNoDeviceMode) {
  driver_.defaultPrinter.clear();
  // The missing default printer does not surface as an error here: the call still returns the
  // options, with empty device modes that the caller must be ready for.
  TFormSetPrintOptions& options = model_.ShowFormSet(sa_, false);
  for (const auto& info : options.Printers) EXPECT_TRUE(info.DeviceMode.empty()) << info.Name;
}

TEST_F(PrintSetupModel, SwitchingFormSetsKeepsEachOnesEditsUntilCommitted) {
  TFormSetPrintOptions& sa = model_.ShowFormSet(sa_, false);
  TCategoryControls controls = ShowCategory(sa.Printers[1]);
  controls.LeftMargin = 120;
  controls.Booklet = true;
  StoreCategory(sa.Printers[1], controls, "Inkjet on USB1", sa.Printers[1].DeviceMode);
  // The second argument belongs to the tab being left, not to the one being shown: true is kept
  // for SA here, and false on the next line for the other form set.
  model_.ShowFormSet(other_, true);  // the SA tab's check box was on when left
  TFormSetPrintOptions& back = model_.ShowFormSet(sa_, false);
  // Callers hold on to the returned reference while tabs change, so showing another form set must
  // neither rebuild nor move an earlier copy.
  EXPECT_EQ(&back, &sa);
  EXPECT_TRUE(back.UseDefaultPrinter);
  EXPECT_EQ(back.Printers[1].LeftMargin, 120);
  EXPECT_EQ(sa_.Printers().Items(1)->LeftMargin, 200);  // nothing stored before OK
  EXPECT_EQ(sa_.options, 0);

  // Changed after the copy was made, to show that Commit starts from the form set's current
  // options and sets only its own bit, so kDuplex survives.
  sa_.options = print_option::kDuplex;
  model_.Commit(true);  // the SA tab's check box at OK
  EXPECT_EQ(sa_.options, print_option::kDuplex | print_option::kUseDefaultPrinter);
  EXPECT_EQ(sa_.Printers().Items(1)->LeftMargin, 120);
  EXPECT_EQ(sa_.Printers().Items(1)->Options, poBooklet);
  EXPECT_EQ(sa_.Printers().Items(1)->PanelInfo.PrinterName, "Inkjet on USB1");
  EXPECT_FALSE(sa_.Printers().Items(1)->DeviceMode.empty());
  EXPECT_EQ(other_.options, 0);  // its check box was off when it was left
}

TEST(PrintSetupCategory, StoredOptionsAreOnlyTheFourShownAndTheBinStays) {
  TKBPrinterInformation info;
  // 0x40 is not one of the options the controls show. Storing rebuilds the value from the controls
  // alone, so this bit is dropped while poFlipPagesUp stays.
  info.Options = poFlipPagesUp | 0x40;
  info.PanelInfo.BinName = "Upper tray";
  info.PrintColor = 1;
  info.GraphFillType = 2;
  TCategoryControls controls = ShowCategory(info);
  EXPECT_TRUE(controls.FlipPagesUp);
  EXPECT_FALSE(controls.Booklet);
  EXPECT_EQ(controls.TextColor, 1);
  EXPECT_EQ(controls.GraphFill, 2);
  controls.UsePrinterDuplex = true;
  StoreCategory(info, controls, "Laser on LPT1:", "record");
  EXPECT_EQ(info.Options, poFlipPagesUp | poUsePrinterDuplex);
  // StoreCategory is given no bin name, so the one from the last read remains.
  EXPECT_EQ(info.PanelInfo.BinName, "Upper tray");
  EXPECT_EQ(info.DeviceMode, "record");
  // Showing the stored record again must give the same controls, or switching rows would alter
  // settings the user never touched.
  EXPECT_EQ(ShowCategory(info), controls);
}

}  // namespace
