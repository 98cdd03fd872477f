/*
 * Drives a TKBPrinter over a measured driver and checks it by the driver's call log, the printer's
 * own getters and the messages of the EPrinter errors it throws. UseTwoPrinters gives the fixture
 * and one separately built driver the same two printers. The print tests open a document, change
 * settings and turn pages, then compare the whole log, so the order of the driver calls counts as
 * much as the calls. The DeviceModeRecord tests need no printer: they check that an encoded mode
 * decodes to an equal one and that damaged bytes give nullopt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lib/printer/devicemode.h"
#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/qt/testing/measureddriver.h"

namespace {

// Two printers whose contexts log their calls, with A4 measures at 600 dpi
// and a quarter-inch margin: "Office", the default, and "PDF", which gives
// no device mode of its own.
void UseTwoPrinters(TMeasuredDriver& driver) {
  // The tests expect these values back as the printer's own: portrait, paper 9, one copy and
  // vertical duplex. The flags matter as well, since Capabilities is checked against them.
  const TDeviceMode own{
      dmOrientation | dmCopies | dmDuplex | dmPaperSize, kPortrait, 9, 0, 0, 1, kDuplexVertical, false};
  // The margins tie the sizes together: 4961 - 2 * 150 = 4661 across and 7016 - 2 * 150 = 6716
  // down.
  driver.metrics = {600, 600, 4661, 6716, 4961, 7016, 150, 150};
  driver.printers.clear();
  driver.AddPrinter("Office", {}, own).Fonts = {"Office Sans", "Office Serif"};
  TMeasuredDriver::Printer& pdf = driver.AddPrinter("PDF", {}, TDeviceMode{});
  pdf.Fonts = {"PDF Sans", "PDF Serif"};
  pdf.ReportsMode = false;
  driver.defaultPrinter = "Office";
}

// Runs the call and compares the message of the EPrinter it must throw. ADD_FAILURE is not fatal,
// so a missing error leaves the rest of the test running; an exception of another type is not
// caught here and fails the test in gtest.
template <typename Call>
void ExpectPrinterError(Call call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no error, expected " << message;
  } catch (const EPrinter& error) {
    EXPECT_EQ(error.Message(), message);
  }
}

// The driver must stay declared before the printer, which takes it at construction and is
// destroyed first. Both exist before SetUp runs, so the printers are added to a driver that
// printer_ already refers to.
class KBPrinter : public ::testing::Test {
 protected:
  void SetUp() override { UseTwoPrinters(driver_); }
  TMeasuredDriver driver_;
  TKBPrinter printer_{driver_};
};

TEST_F(KBPrinter, DeferredFirstPageTakesTheOrientationWithoutASplit) {
  printer_.Title = "Return";
  // A deferred start opens the document but no page, which leaves room to turn the paper before
  // the first StartPage.
  printer_.BeginDoc(true);
  printer_.SetOrientation(kLandscape);
  printer_.NewPage();
  EXPECT_EQ(printer_.PageNumber(), 1);
  printer_.EndDoc();
  // ResetDC falls between StartDoc and the first StartPage, so the turned page stays in the one
  // document.
  EXPECT_EQ(driver_.log, (std::vector<std::string>{"CreateDC", "StartDoc Return", "ResetDC", "StartPage landscape",
                                                   "EndPage", "EndDoc"}));
  EXPECT_EQ(printer_.Orientation(), kPortrait);  // the printer's own again
  EXPECT_FALSE(printer_.Printing());
}

// Two documents in a row on the default printer, chosen again between
// them as a print run chooses it for each return: each document has a
// context of its own, never the one the first left behind.
TEST_F(KBPrinter, EachDocumentOnTheSamePrinterGetsAContextOfItsOwn) {
  for (const char* title : {"Taxpayer", "Spouse"}) {
    // -1 chooses the default printer, here the one already in use; even so the second document
    // must log a CreateDC.
    printer_.SetPrinterIndex(-1);
    printer_.Title = title;
    printer_.BeginDoc(false);
    printer_.EndDoc();
  }
  EXPECT_EQ(driver_.log,
            (std::vector<std::string>{"CreateDC", "StartDoc Taxpayer", "StartPage portrait", "EndPage", "EndDoc",
                                      "CreateDC", "StartDoc Spouse", "StartPage portrait", "EndPage", "EndDoc"}));
}

TEST_F(KBPrinter, OrientationChangesOnlyBetweenPages) {
  printer_.BeginDoc(false);
  // A page is ended before the next one starts.
  ExpectPrinterError([&] { printer_.NewPage(); }, kPrintingInProgress);
  // The refused NewPage must not have counted a page.
  EXPECT_EQ(printer_.PageNumber(), 1);
  ExpectPrinterError([&] { printer_.SetOrientation(kLandscape); }, kPrintingInProgress);
  ExpectPrinterError([&] { printer_.SetPaperSize(5, 0, 0); }, kPrintingInProgress);
  printer_.EndPage();
  printer_.SetOrientation(kLandscape);
  EXPECT_TRUE(printer_.OrientationDiffers(kPortrait));
  EXPECT_TRUE(printer_.OrientationDiffers(kDefaultOrientation));
  printer_.NewPage();
  printer_.EndDoc();
  // The context is reset after EndPage and before the next StartPage, and the document goes on
  // without a second StartDoc.
  EXPECT_EQ(driver_.log, (std::vector<std::string>{"CreateDC", "StartDoc ", "StartPage portrait", "EndPage", "ResetDC",
                                                   "StartPage landscape", "EndPage", "EndDoc"}));
}

TEST_F(KBPrinter, DuplexChangeSplitsTheDocumentAndEndDocRestoresTheDefaults) {
  printer_.BeginDoc(false);
  printer_.EndPage();
  // Unlike a change of orientation alone, a duplex change makes NewPage end the document and start
  // another on a new context. The orientation set with it arrives there too, without a ResetDC.
  printer_.SetDuplex(kDuplexHorizontal);
  printer_.SetOrientation(kLandscape);
  printer_.NewPage();
  EXPECT_EQ(printer_.Duplex(), kDuplexHorizontal);
  printer_.EndDoc();
  EXPECT_EQ(driver_.log,
            (std::vector<std::string>{"CreateDC", "StartDoc ", "StartPage portrait", "EndPage", "EndDoc", "CreateDC",
                                      "StartDoc ", "StartPage landscape", "EndPage", "EndDoc"}));
  // The horizontal duplex and the landscape page lasted until EndDoc; now the printer's own values
  // are back.
  EXPECT_EQ(printer_.Duplex(), kDuplexVertical);
  EXPECT_EQ(printer_.Orientation(), kPortrait);
}

TEST_F(KBPrinter, SplitBeforeAnyCompletedPageAbortsTheEmptyDocument) {
  // Without ResetDC even a change of orientation needs a new document.
  printer_.UseResetDC = false;
  printer_.BeginDoc(true);
  printer_.SetOrientation(kLandscape);
  printer_.NewPage();
  printer_.EndDoc();
  // The first document has no finished page when NewPage splits it, so AbortDoc comes before its
  // EndDoc. Compare the duplex test, where a page was finished and EndDoc stands alone.
  EXPECT_EQ(driver_.log, (std::vector<std::string>{"CreateDC", "StartDoc ", "AbortDoc", "EndDoc", "CreateDC",
                                                   "StartDoc ", "StartPage landscape", "EndPage", "EndDoc"}));
}

TEST_F(KBPrinter, PaperSizeAndThePrintersOwnPaper) {
  // A numbered size wins over measures passed with it: the 100 and 200 are dropped and both read
  // 0.
  printer_.SetPaperSize(9, 100, 200);
  EXPECT_EQ(printer_.DeviceMode()->PaperSize, 9);
  EXPECT_EQ(printer_.DeviceMode()->PaperWidth, 0);
  EXPECT_EQ(printer_.DeviceMode()->PaperLength, 0);
  // Size 0 with measures is a custom paper, and the width then has to be flagged as present in the
  // mode.
  printer_.SetPaperSize(0, 2100, 2970);
  EXPECT_EQ(printer_.DeviceMode()->PaperSize, 0);
  EXPECT_EQ(printer_.DeviceMode()->PaperWidth, 2100);
  EXPECT_TRUE(printer_.DeviceMode()->Has(dmPaperWidth));
  // Zero for all three goes back to the paper of the printer's own mode and clears the custom
  // width.
  printer_.SetPaperSize(0, 0, 0);
  EXPECT_EQ(printer_.DeviceMode()->PaperSize, 9);  // the printer's own
  EXPECT_EQ(printer_.DeviceMode()->PaperWidth, 0);
}

TEST_F(KBPrinter, CopiesCannotChangeWhilePrinting) {
  printer_.SetNumCopies(3);
  EXPECT_EQ(printer_.NumCopies(), 3);
  // No page is open after a deferred start, so the refusals below come from the open document and
  // not from a page.
  printer_.BeginDoc(true);
  ExpectPrinterError([&] { printer_.SetNumCopies(2); }, kPrintingInProgress);
  ExpectPrinterError([&] { printer_.SetPrinterIndex(1); }, kPrintingInProgress);
  ExpectPrinterError([&] { printer_.BeginDoc(true); }, kPrintingInProgress);
  printer_.EndDoc();  // a deferred document with no page open ends as it is
  // Copies set before BeginDoc outlast the document: still 3, not the printer's own 1.
  EXPECT_EQ(printer_.NumCopies(), 3);
}

TEST_F(KBPrinter, SelectionErrors) {
  EXPECT_EQ(printer_.PrinterIndex(), 0);
  // With two printers the valid indexes are 0 and 1, and -1 for the default; 2 and -2 are the
  // nearest values outside.
  ExpectPrinterError([&] { printer_.SetPrinterIndex(2); }, kIndexOutOfRange);
  ExpectPrinterError([&] { printer_.SetPrinterIndex(-2); }, kIndexOutOfRange);
  printer_.SetPrinterIndex(1);  // a printer without a device mode
  ExpectPrinterError([&] { printer_.SetNumCopies(2); }, kNotSupported);
  ExpectPrinterError([&] { printer_.Orientation(); }, kNotSupported);
  printer_.SetPrinterIndex(-1);
  EXPECT_EQ(printer_.PrinterIndex(), 0);
  ExpectPrinterError([&] { printer_.NewPage(); }, kNotPrinting);
  ExpectPrinterError([&] { printer_.EndPage(); }, kNotPrinting);
  ExpectPrinterError([&] { printer_.EndDoc(); }, kNotPrinting);

  // Choosing a printer by a name the driver does not have succeeds and adds it to the list. The
  // error comes with BeginDoc.
  printer_.SetPrinter({"", "Broken", ""}, std::nullopt);
  ExpectPrinterError([&] { printer_.BeginDoc(false); }, kPrinterNotValid);
  EXPECT_EQ(printer_.Printers().size(), 3u);  // the new entry was added

  TMeasuredDriver noDefault;
  UseTwoPrinters(noDefault);
  noDefault.defaultPrinter.clear();
  TKBPrinter printer(noDefault);
  ExpectPrinterError([&] { printer.PrinterIndex(); }, kNoDefaultPrinter);
  // The same printer object finds its default now, so the earlier error was not kept.
  noDefault.defaultPrinter = "office";  // compared in any letter case
  EXPECT_EQ(printer.PrinterIndex(), 0);
}

TEST_F(KBPrinter, TheFontListIsThePrintersAndFollowsAChangeOfPrinter) {
  EXPECT_EQ(printer_.Fonts(), (std::vector<std::string>{"Office Sans", "Office Serif"})) << "the default printer's";
  printer_.Fonts();
  EXPECT_EQ(driver_.fontLists, 1) << "kept while the printer stays";
  printer_.SetPrinterIndex(1);
  EXPECT_EQ(printer_.Fonts().front(), "PDF Sans");
  printer_.SetPrinter({"", "Office", ""}, std::nullopt);
  EXPECT_EQ(printer_.Fonts().front(), "Office Sans");
  printer_.Refresh();
  printer_.Fonts();
  // The four listings are Office, PDF, Office again and the one after Refresh. Coming back to a
  // printer lists its fonts anew.
  EXPECT_EQ(driver_.fontLists, 4);
}

TEST_F(KBPrinter, AbortEndsWithoutEndingTheSpooledDocument) {
  printer_.BeginDoc(false);
  printer_.Abort();
  EXPECT_FALSE(printer_.Printing());
  // Aborted does not stay set once Abort has closed the document.
  EXPECT_FALSE(printer_.Aborted());
  EXPECT_EQ(driver_.log, (std::vector<std::string>{"CreateDC", "StartDoc ", "StartPage portrait", "AbortDoc"}));
}

TEST_F(KBPrinter, CapabilitiesFromTheDeviceMode) {
  EXPECT_EQ(printer_.PrinterIndex(), 0);
  // The mode also flags dmPaperSize, which adds no capability.
  EXPECT_EQ(printer_.Capabilities(), pcOrientation | pcCopies | pcDuplex);
  EXPECT_EQ(printer_.DefaultDuplex(), kDuplexVertical);
  EXPECT_EQ(printer_.PageWidth(), 4661);
  EXPECT_EQ(printer_.PageHeight(), 6716);
  printer_.SetOrientation(kLandscape);  // the measures follow the turned page
  EXPECT_EQ(printer_.PageWidth(), 6716);
  EXPECT_EQ(printer_.PageHeight(), 4661);
}

TEST(DeviceModeRecord, RoundTripAndRejects) {
  TDeviceMode mode{dmOrientation | dmCopies | dmDuplex, kLandscape, 9, 0, 0, 2, kDuplexHorizontal, true};
  mode.DefaultSource = 15;
  mode.Color = kColour;
  mode.YResolution = 600;
  mode.FormName = "A4";
  mode.DriverVersion = 3;
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  mode.Private = std::string("\x00\x01z", 3);
  const std::string bytes = EncodeDeviceMode(mode);
  // An assertion, since the checks below cut and overwrite bytes at fixed offsets.
  ASSERT_EQ(bytes.size(), kDeviceModeRecordSize + 3);
  EXPECT_EQ(bytes.substr(0, 6), std::string("KBDM\x02\x00", 6));
  EXPECT_EQ(DecodeDeviceMode(bytes), mode);
  EXPECT_EQ(DecodeDeviceMode(bytes.substr(0, kDeviceModeRecordSize + 2)), std::nullopt);  // private bytes short
  // The length must match exactly: one byte too many is refused just as one too few is.
  EXPECT_EQ(DecodeDeviceMode(bytes + "x"), std::nullopt);
  // 0, 4: magic and version; 10 ... 22: values out of range; 66: the
  // form name without its zero; 71: a public size beyond the record's.
  for (std::size_t offset : {0u, 4u, 10u, 19u, 20u, 22u, 66u, 72u}) {
    // Each pass damages a fresh copy, so a refusal belongs to that one offset.
    std::string bad = bytes;
    bad[offset] = static_cast<char>(0x7F);
    EXPECT_EQ(DecodeDeviceMode(bad), std::nullopt) << offset;
  }
}

TEST(DeviceModeRecord, Version1RecordReadsWithItsSmallerPublicPart) {
  // The explicit length of 23 keeps the zero bytes inside the literal.
  const std::string v1("KBDM\x01\x00\x01\x01\x00\x00\x01\x00\x09\x00\x00\x00\x00\x00\x02\x00\x01\x00\x01", 23);
  const auto mode = DecodeDeviceMode(v1);
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->Orientation, kLandscape);
  EXPECT_EQ(mode->PaperSize, 9);
  EXPECT_EQ(mode->Copies, 2);
  EXPECT_TRUE(mode->Collate);
  EXPECT_EQ(mode->PublicSize, kDeviceModeV1PublicSize);
  // The smaller public part still carries collate but not colour, so code that reads Color has to
  // ask Carries first.
  EXPECT_TRUE(mode->Carries(dmCollate));
  EXPECT_FALSE(mode->Carries(dmColor));
  EXPECT_EQ(DecodeDeviceMode(EncodeDeviceMode(*mode)), mode);
}

}  // namespace
