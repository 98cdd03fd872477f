/*
 * Checks how a printer class's settings are written to and read from a settings section and
 * combined with what the driver reports. A read picks the printer entry, builds a device mode from
 * the driver's or a cached record, overlays the stored values and then takes the page options. The
 * caches outlast a single test, so the fixture clears them first. Later tests cover the index
 * lookup, the bin cache, the failure results and the callbacks used by form sets.
 */
#include "app/print/setup/printerutils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lib/printer/qt/testing/measureddriver.h"
#include "base/regini.h"
#include "base/stringlist.h"
#include "platform/testing/temphome.h"

namespace {

// The numbers are the driver's own and not positions: "Manual feed" is third in the list but has
// number 4.
const std::vector<TPaperBin> kLaserBins{{"Upper tray", 1}, {"Lower tray", 2}, {"Manual feed", 4}};

// The driver's own record in these tests. Its driver version 7 and its four bytes of private data
// are what stored private data is compared with.
TDeviceMode LaserMode() {
  TDeviceMode mode;
  mode.Fields = dmStoredFields;
  mode.PaperSize = 9;
  mode.DefaultSource = 1;
  mode.DriverVersion = 7;
  mode.Private = "abcd";
  return mode;
}

// Printers "Laser" on two ports (the default, with bins), "Inkjet" without
// duplex or bins, and "Offline", which cannot be opened.
class PrinterSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The caches are shared by the whole process, so a record or bin list from an earlier test
    // would otherwise answer for this test's printers.
    ClearPrinterCaches();
    driver_.printers.clear();
    driver_.defaultPrinter = "Laser";
    driver_.AddPrinter("Laser", {"LPT1:", "LPT2:"}, LaserMode(), kLaserBins);
    TDeviceMode inkjet = LaserMode();
    // A cleared field bit is how the test driver says that the printer has no duplex; the merge
    // test relies on it.
    inkjet.Fields &= ~static_cast<std::uint32_t>(dmDuplex);
    driver_.AddPrinter("Inkjet", {"USB1"}, inkjet);
    // No device mode means the printer is listed, as entry 3, but cannot be opened.
    driver_.AddPrinter("Offline", {"NET"}, std::nullopt);
    // The module's design defaults: size to fit, margins 200, 200, 50, 50.
    for (auto [offset, value] : {std::pair{kDefaultSizeToFitOffset, 1},
                                 {kDefaultLeftMarginOffset, 200},
                                 {kDefaultRightMarginOffset, 200},
                                 {kDefaultTopMarginOffset, 50},
                                 {kDefaultBottomMarginOffset, 50}})
      info_.Settings[offset] = static_cast<std::uint8_t>(value);
  }

  // Reads into a copy of info_, so whatever a test puts in info_ beforehand is what the record
  // held before the read, and values the read leaves alone can be recognised.
  TKBPrinterInformation Read(const std::string& section, std::int32_t mode = psmAll, bool useDefault = false) {
    TKBPrinterInformation info = info_;
    ReadPrinterSettings(printer_, settings_, section, info, useDefault, mode);
    return info;
  }
  TDeviceMode ModeOf(const TKBPrinterInformation& info) {
    const auto mode = DecodeDeviceMode(info.DeviceMode);
    // A fatal assertion cannot be used in a function that returns a value, so a record that fails
    // to decode is reported here and replaced by a default one.
    EXPECT_TRUE(mode);
    return mode.value_or(TDeviceMode{});
  }

  // Declared first, so it is in place before settings_ is made and goes only after settings_ has
  // been destroyed.
  platform::testing::TempHome home_;
  TMeasuredDriver driver_;
  TKBPrinter printer_{driver_};
  TRegIniFile settings_{"\\Software\\Orvane\\Fiscora2003\\2003 SA100\\Printers"};
  TKBPrinterInformation info_;
};

TEST_F(PrinterSettings, ClassWrittenAndReadBackGivesEveryValue) {
  TKBPrinterInformation written = info_;
  written.PanelInfo.PrinterName = "Laser on LPT2:";
  TDeviceMode mode = LaserMode();
  mode.Orientation = kLandscape;
  // Zero together with an explicit length and width has to come back as zero; the driver's own
  // record says 9, which would show if the stored zero were ignored.
  mode.PaperSize = 0;
  mode.PaperLength = 2970;
  mode.PaperWidth = 2100;
  mode.Scale = 90;
  mode.Copies = 3;
  mode.DefaultSource = 2;
  mode.PrintQuality = 300;
  mode.Color = kColour;
  mode.Duplex = kDuplexHorizontal;
  mode.YResolution = 600;
  mode.TTOption = 2;
  mode.Collate = true;
  mode.FormName = "A4 Small";
  // Same length as the driver's "abcd", and the versions and size still come from LaserMode, so
  // the read accepts these bytes.
  mode.Private = "wxyz";
  written.DeviceMode = EncodeDeviceMode(mode);
  written.Options = poBooklet | poFlipPagesUp;
  written.CentreHorizontally = false;
  written.SizeToFit = false;
  written.LeftMargin = 10;
  written.RightMargin = 20;
  written.TopMargin = 30;
  // A negative margin shows that the sign survives storing.
  written.BottomMargin = -40;
  written.PrintStatusIndicators = true;
  written.PrintColor = 2;
  written.PCLGraphicsPassthrough = true;
  written.GraphFillType = 2;
  WritePrinterSettings(settings_, "SA forms", written);

  const TKBPrinterInformation read = Read("SA forms");
  EXPECT_EQ(read.PanelInfo.PrinterName, "Laser on LPT2:");
  // The bin name was not set in the written record: it is looked up from DefaultSource 2.
  EXPECT_EQ(read.PanelInfo.BinName, "Lower tray");
  EXPECT_EQ(ModeOf(read), mode);
  EXPECT_EQ(read.Options, written.Options);
  EXPECT_EQ(read.CentreHorizontally, false);
  EXPECT_EQ(read.SizeToFit, false);
  EXPECT_EQ(read.LeftMargin, 10);
  EXPECT_EQ(read.RightMargin, 20);
  EXPECT_EQ(read.TopMargin, 30);
  EXPECT_EQ(read.BottomMargin, -40);
  EXPECT_TRUE(read.PrintStatusIndicators);
  EXPECT_EQ(read.PrintColor, 2);
  EXPECT_TRUE(read.PCLGraphicsPassthrough);
  EXPECT_EQ(read.GraphFillType, 2);
}

TEST_F(PrinterSettings, ClassWithoutDeviceModeWritesOnlyThePrinterName) {
  TKBPrinterInformation info = info_;
  info.PanelInfo.PrinterName = "Inkjet on USB1";
  // Without a device mode the write stops after the printer name, so this 5 is lost and the read
  // below gives the default 200.
  info.LeftMargin = 5;
  WritePrinterSettings(settings_, "Letters", info);
  TStringList values;
  settings_.ReadSection("Letters", values);
  // Fatal on purpose, since the next line takes the first string and needs the list to have one.
  ASSERT_EQ(values.Count(), 1);
  EXPECT_EQ(values.Strings(0), kPrinterNameValue);
  // Nothing stored: the options are the design defaults.
  const TKBPrinterInformation read = Read("Letters");
  EXPECT_EQ(read.PanelInfo.PrinterName, "Inkjet on USB1");
  EXPECT_TRUE(read.CentreHorizontally);
  EXPECT_TRUE(read.SizeToFit);
  EXPECT_EQ(read.LeftMargin, 200);
  EXPECT_EQ(read.BottomMargin, 50);
}

TEST_F(PrinterSettings, PrinterNotInstalledReadsAsTheDefaultPrintersEntry) {
  settings_.WriteString("SA jacket", kPrinterNameValue, "Gone on LPT9:");
  // Names are compared without regard to case, and the result has the installed printer's
  // spelling, not the stored one.
  settings_.WriteString("SA forms", kPrinterNameValue, "inkjet on usb1");
  EXPECT_EQ(Read("SA jacket").PanelInfo.PrinterName, "Laser on LPT1:");
  EXPECT_EQ(Read("SA forms").PanelInfo.PrinterName, "Inkjet on USB1");
  // UseDefault selects the default printer whatever is stored.
  EXPECT_EQ(Read("SA forms", psmAll, true).PanelInfo.PrinterName, "Laser on LPT1:");
}

TEST_F(PrinterSettings, UseDefaultPrinterShowsTheDefaultTextAndKeepsBinAndDeviceMode) {
  settings_.WriteString("SA forms", kPrinterNameValue, "Inkjet on USB1");
  settings_.WriteInteger("SA forms", "LeftMargin", 75);
  info_.PanelInfo.BinName = "Kept bin";
  info_.DeviceMode = "kept record";
  // In this mode the panel gets the default entry's text in place of a real printer. Nothing is
  // decoded or merged, which is why even the text "kept record" survives, but the options are
  // still read, hence 75.
  const TKBPrinterInformation read = Read("SA forms", psmDefaultAndOptions, true);
  EXPECT_EQ(read.PanelInfo.PrinterName, kDefaultPrinterEntry);
  EXPECT_EQ(read.PanelInfo.BinName, "Kept bin");
  EXPECT_EQ(read.DeviceMode, "kept record");
  EXPECT_EQ(read.LeftMargin, 75);
}

TEST_F(PrinterSettings, PrinterOnlyModeLeavesTheOptions) {
  settings_.WriteString("SA forms", kPrinterNameValue, "Inkjet on USB1");
  settings_.WriteInteger("SA forms", "LeftMargin", 75);
  info_.LeftMargin = 1;
  // The stored 75 is skipped in this mode, so the margin keeps the 1 that was in the record before
  // the read.
  const TKBPrinterInformation read = Read("SA forms", psmPrinterOnly);
  EXPECT_EQ(read.PanelInfo.PrinterName, "Inkjet on USB1");
  EXPECT_FALSE(read.DeviceMode.empty());
  EXPECT_EQ(read.LeftMargin, 1);
}

TEST_F(PrinterSettings, SecondClassOnAPrinterStartsFromTheFirstsCachedDeviceMode) {
  // The first class's values are merged by the driver: a bin the printer
  // lacks becomes its own. The second starts from that record and overlays
  // its own values without a further merge.
  settings_.WriteInteger("SA jacket", "Orientation", kLandscape);
  // Neither section stores a printer name, so both classes read as "Laser on LPT1:" and share one
  // cached record. No Laser bin has number 99.
  settings_.WriteInteger("SA jacket", "DefaultSource", 99);
  settings_.WriteInteger("SA forms", "Copies", 5);
  settings_.WriteInteger("SA forms", "DefaultSource", 99);
  // The order of the two reads matters: this one asks the driver and fills the cache that the
  // second one starts from.
  const TKBPrinterInformation first = Read("SA jacket");
  EXPECT_EQ(ModeOf(first).DefaultSource, 1);
  EXPECT_EQ(first.PanelInfo.BinName, "Upper tray");
  driver_.printers[0].Mode->Orientation = kPortrait;  // not asked again
  const TKBPrinterInformation second = Read("SA forms");
  // "SA forms" stores no orientation, so it takes landscape from the cached record of "SA jacket";
  // portrait here would mean that the driver had been asked again.
  EXPECT_EQ(ModeOf(second).Orientation, kLandscape);
  EXPECT_EQ(ModeOf(second).Copies, 5);
  EXPECT_EQ(ModeOf(second).DefaultSource, 99);
  EXPECT_EQ(second.PanelInfo.BinName, "");  // no bin has that number
}

TEST_F(PrinterSettings, DriverMergeFallsBackToWhatThePrinterCanDo) {
  settings_.WriteString("Letters", kPrinterNameValue, "Inkjet on USB1");
  settings_.WriteInteger("Letters", "Duplex", kDuplexVertical);
  settings_.WriteInteger("Letters", "Color", 7);
  const TDeviceMode mode = ModeOf(Read("Letters"));
  // The Inkjet has no duplex field, so the stored vertical duplex drops to simplex and the field
  // bit stays clear. The colour value 7 likewise falls back to monochrome.
  EXPECT_EQ(mode.Duplex, kSimplex);
  EXPECT_FALSE(mode.Has(dmDuplex));
  EXPECT_EQ(mode.Color, kMonochrome);
}

TEST_F(PrinterSettings, PrivateDataOnlyWhenVersionsSizeAndLengthMatch) {
  // After the first case each one breaks a single condition, so a failure names the check at
  // fault. Private data has meaning only to the driver that wrote it, so on a mismatch the
  // driver's own "abcd" stays.
  struct Case {
    const char* what;
    std::int32_t layoutVersion, driver, publicSize;
    std::string data;
    std::string expected;
  };
  const Case cases[] = {
      {"all match", kDeviceModeSpecVersion, 7, kDeviceModePublicSize, "wxyz", "wxyz"},
      {"layout version", kDeviceModeSpecVersion + 1, 7, kDeviceModePublicSize, "wxyz", "abcd"},
      {"driver version", kDeviceModeSpecVersion, 8, kDeviceModePublicSize, "wxyz", "abcd"},
      {"public size", kDeviceModeSpecVersion, 7, kDeviceModeV1PublicSize, "wxyz", "abcd"},
      {"length", kDeviceModeSpecVersion, 7, kDeviceModePublicSize, "wxyz!", "abcd"},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh merge: a cached record from the case before would otherwise be the
    // starting point, and values left in the section would mix with the new ones.
    ClearPrinterCaches();
    settings_.EraseSection("SA forms");
    settings_.WriteInteger("SA forms", kSpecVersionValue, c.layoutVersion);
    settings_.WriteInteger("SA forms", kDriverVersionValue, c.driver);
    settings_.WriteInteger("SA forms", kPublicSizeValue, c.publicSize);
    settings_.WriteBinary("SA forms", kPrivateDataValue, c.data.data(), static_cast<std::int32_t>(c.data.size()));
    EXPECT_EQ(ModeOf(Read("SA forms")).Private, c.expected) << c.what;
  }
}

TEST_F(PrinterSettings, LongFormNameKeepsItsFirst31Characters) {
  // A device mode's form name field holds 32 characters with its terminator, so of 40 characters
  // 31 remain.
  settings_.WriteString("SA forms", kFormNameValue, std::string(40, 'F'));
  EXPECT_EQ(ModeOf(Read("SA forms")).FormName, std::string(31, 'F'));
}

TEST_F(PrinterSettings, DeviceModeReadFailsWithoutPrintersSettingsOrAnOpenablePrinter) {
  std::string bin = "old bin", devMode = "old record";
  // With no settings to read from, the call returns false. The bin is already cleared by then but
  // the record is untouched, so after a failure a caller must not expect its old bin name.
  EXPECT_FALSE(ReadPrinterDevMode(printer_, "Laser on LPT1:", nullptr, "SA forms", bin, devMode));
  EXPECT_EQ(bin, "");
  EXPECT_EQ(devMode, "old record");

  // The settings are valid this time, so the failure can only come from selecting a printer that
  // cannot be opened.
  printer_.SetPrinterIndex(FindPrinterIndex(printer_, "Offline on NET"));
  EXPECT_FALSE(ReadPrinterDevMode(printer_, "Offline on NET", &settings_, "SA forms", bin, devMode));
  EXPECT_EQ(devMode, "old record");

  TMeasuredDriver empty;
  // A separate driver without printers, so that printer_ keeps its own list.
  empty.printers.clear();
  TKBPrinter none(empty);
  EXPECT_FALSE(ReadPrinterDevMode(none, "Laser on LPT1:", &settings_, "SA forms", bin, devMode));
  EXPECT_EQ(devMode, "old record");
}

TEST_F(PrinterSettings, NoDefaultPrinterRaisesItsError) {
  // No printer name is stored, so the read needs the default printer. The error must pass through
  // ReadPrinterSettings to the caller, and ADD_FAILURE reports a read that returns normally.
  driver_.defaultPrinter.clear();
  try {
    Read("SA forms");
    ADD_FAILURE() << "no error";
  } catch (const EPrinter& error) {
    EXPECT_EQ(error.Message(), kNoDefaultPrinter);
  }
}

TEST_F(PrinterSettings, FindPrinterIndexIgnoresCaseAndFallsBackToTheDefault) {
  EXPECT_EQ(FindPrinterIndex(printer_, "LASER ON lpt2:"), 1);
  // Selecting entry 2 first makes the fallback visible: a failed lookup does not just return 0, it
  // also moves the printer's selection there.
  printer_.SetPrinterIndex(2);
  EXPECT_EQ(FindPrinterIndex(printer_, "Gone"), 0);
  EXPECT_EQ(printer_.PrinterIndex(), 0);
  driver_.defaultPrinter.clear();
  // With no default printer to fall back to, the lookup answers -1 and raises no error, so callers
  // have to check for it.
  EXPECT_EQ(FindPrinterIndex(printer_, "Gone"), -1);
}

TEST_F(PrinterSettings, PaperBinsAreCachedPerPrinterEntry) {
  std::vector<TPaperBin> bins;
  GetPaperBins(printer_, 0, bins);
  EXPECT_EQ(bins, kLaserBins);
  EXPECT_EQ(printer_.PrinterIndex(), 0);
  // Emptying the driver's list shows that the next call is answered from the cache; a change in
  // the bins is not seen until the caches are cleared.
  driver_.printers[0].Bins.clear();
  // The assignment empties the vector before it is passed on, so what it holds afterwards was put
  // there by this call.
  GetPaperBins(printer_, 0, bins = {});
  EXPECT_EQ(bins, kLaserBins);  // as first read
  GetPaperBins(printer_, 2, bins);
  EXPECT_TRUE(bins.empty());
  // Filled again so that the next call can be seen to leave it alone. A printer without bins gives
  // an empty list, while one that cannot be opened gives no answer at all.
  bins = kLaserBins;
  GetPaperBins(printer_, 3, bins);  // cannot be opened: untouched
  EXPECT_EQ(bins, kLaserBins);
}

TEST_F(PrinterSettings, FormSetCallbacksWorkOverTheRegistry) {
  TRegistryIniFile registry("\\Software\\Orvane\\Fiscora2003\\2003 SA100\\Printers");
  TKBPrinterInformation info = info_;
  info.PanelInfo.PrinterName = "Inkjet on USB1";
  // Needed for the margin check below: without a device mode only the printer name would be
  // written, and TopMargin would read back as the default 50.
  info.DeviceMode = EncodeDeviceMode(LaserMode());
  info.TopMargin = 12;
  WritePrinterCallback()(registry, "SA jacket", info);
  TKBPrinterInformation read = info_;
  ReadPrinterCallback()(registry, "SA jacket", read, false, psmAll);
  EXPECT_EQ(read.PanelInfo.PrinterName, "Inkjet on USB1");
  EXPECT_EQ(read.TopMargin, 12);
}

}  // namespace
