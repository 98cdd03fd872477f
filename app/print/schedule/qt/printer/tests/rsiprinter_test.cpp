// The schedule page printer: the page box and scales for a sheet, where
// each quarter goes, the origin shift of long documents and the watermark.
#include "app/print/schedule/qt/printer/rsiprinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/measureddriver.h"
#include "app/print/schedule/qt/testing/rsitesting.h"
#include "framework/pageformat/pagedata.h"

namespace {

// A4 at 600 dpi with a quarter-inch unprintable border.
constexpr TDeviceMetrics kA4At600 = {600, 600, 4661, 6716, 4961, 7016, 150, 150};

// Geometry and watermark tests on a driver with made-up metrics. The form data is null, so the
// expected numbers come from the metrics and settings alone.
class RSIPrinterTest : public ::testing::Test {
 protected:
  // Qt needs an application object before text can be measured or drawn.
  RSIPrinterTest() { TestWidgetApplication(); }

  void Prepare(const TDeviceMetrics& metrics, const TPrintPageSettings& settings, bool fourPerPage = false) {
    driver.metrics = metrics;
    // Replacing the printer destroys the one that the page printer still points to from an earlier
    // call, so nothing may print until the next line has run.
    kbPrinter = std::make_unique<TKBPrinter>(driver);  // measures are taken once per printer
    printer.Prepare(*kbPrinter, nullptr, settings, fourPerPage, 0, nullptr, nullptr);
  }

  // Red pixels on a sheet drawn at 100 dpi with the page and a watermark.
  int RedPixelsAfterPrinting(std::uint8_t quarter) {
    QImage sheet(850, 1100, QImage::Format_RGB32);
    // 3937 dots per metre are 100 dpi, which makes the 850 by 1100 image 8.5 by 11 inches.
    sheet.setDotsPerMeterX(3937);
    sheet.setDotsPerMeterY(3937);
    sheet.fill(Qt::white);
    {
      // The painter ends with this block, so the drawing is finished before the pixels are read.
      QPainter painter(&sheet);
      printer.PrintPage(painter, 0, quarter, "DRAFT");
      EXPECT_FALSE(painter.hasClipping()) << "the clip comes back as it was";
      EXPECT_TRUE(painter.transform().isIdentity()) << "the origin comes back as it was";
    }
    int red = 0;
    for (int y = 0; y < sheet.height(); ++y)
      for (int x = 0; x < sheet.width(); ++x) {
        const QColor c = sheet.pixelColor(x, y);
        // Smoothed edges blend towards white, which raises green and blue; the low limits count
        // just the solid red.
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    return red;
  }

  TMeasuredDriver driver;
  std::unique_ptr<TKBPrinter> kbPrinter;
  TKBRSIPrinter printer;
};

TEST_F(RSIPrinterTest, WholeSheetPageIsTwoHundredMillimetresWideAndCutAtTheBoxsRightEdge) {
  Prepare(kA4At600, {});
  const TRSIPageBox& box = printer.Box();
  // 2000 tenths of a millimetre * 600 / 254 = 4724.4, rounded to 4724.
  EXPECT_EQ(printer.Render().PageWidth(), 4724);
  EXPECT_EQ(printer.Render().PageHeight(), 6716);
  EXPECT_EQ(printer.Render().FontResolution(), 600);
  // Without margins the box is the printable area: 150 + 4661 = 4811 and 150 + 6716 = 6866.
  EXPECT_EQ((std::array{box.Left, box.Right, box.Top, box.Bottom}), (std::array{150, 4811, 150, 6866}));
  const auto place = printer.Place(rqWholeSheet);
  EXPECT_EQ(place.Corner, QPoint(0, 0));
  EXPECT_EQ(place.Clip, QRect(0, 0, 4661, 6716)) << "the page is cut at R, not at its own width";

  TPrintPageSettings margins;
  margins.LeftMargin = 200;  // 20 mm: 472 pixels, inside the printable area
  margins.RightMargin = 200;
  // 20 * 600 / 254 is about 47 pixels, less than the border's 150, so the printable area's edge
  // wins.
  margins.TopMargin = 20;      // 2 mm: within the unprintable border
  margins.BottomMargin = 100;  // 10 mm: 236 pixels from the sheet's bottom
  Prepare(kA4At600, margins);
  EXPECT_EQ((std::array{printer.Box().Left, printer.Box().Right, printer.Box().Top, printer.Box().Bottom}),
            (std::array{472, 4961 - 472, 150, 7016 - 236}));
  // The clip is in device coordinates, so the 150 pixel offset comes off the box's left and top
  // edges.
  EXPECT_EQ(printer.Place(rqWholeSheet).Clip, QRect(472 - 150, 0, 4961 - 472 - 472, 7016 - 236 - 150));
}

TEST_F(RSIPrinterTest, SizeToFitMakesThePageExactlyAsWideAsTheBox) {
  TPrintPageSettings settings;
  settings.FitToWidth = true;
  // Unequal resolutions show that the vertical scale follows the horizontal one; the box is 4000
  // wide because the printable area ends before the sheet does.
  Prepare({600, 300, 4000, 6000, 4961, 7016, 0, 0}, settings);
  EXPECT_EQ(printer.Render().ScaleX(254), 508) << "Round(4000 / (2000 / 254))";
  EXPECT_EQ(printer.Render().ScaleY(254), 254) << "MulDiv(300, 508, 600)";
  EXPECT_EQ(printer.Render().FontResolution(), 254);
  EXPECT_EQ(printer.Render().PageWidth(), 4000);
}

TEST_F(RSIPrinterTest, CentringKeepsThePageInsideTheBoxAndThePrintableArea) {
  TPrintPageSettings settings;
  settings.CentrePage = true;
  // With no border the centred page ends at 118 + 4724 = 4842, inside the box, so neither clamp
  // moves it.
  Prepare({600, 600, 4961, 7016, 4961, 7016, 0, 0}, settings);
  EXPECT_EQ(printer.Box().Left, (4961 - 4724) / 2);
  Prepare(kA4At600, settings);
  EXPECT_EQ(printer.Box().Left, 150) << "R - W = 87 lies left of the printable area";
  Prepare(kA4At600, settings, true);
  EXPECT_EQ(printer.Box().Left, 150) << "quarters are never centred";
}

TEST_F(RSIPrinterTest, FourPerPageReducesThePageAndPlacesEachQuarterByItsCorner) {
  // The width follows the reduced scale, 2000 * 293 / 254 = 2307, while the height is the box's
  // own divided by 2.05.
  Prepare(kA4At600, {}, true);
  EXPECT_EQ(printer.Render().ScaleX(254), 293) << "Round(600 / 2.05)";
  EXPECT_EQ(printer.Render().FontResolution(), 293);
  EXPECT_EQ(printer.Render().PageWidth(), 2307);
  EXPECT_EQ(printer.Render().PageHeight(), 3276) << "Round((6866 - 150) / 2.05)";
  struct Case {
    std::uint8_t quarter;
    QPoint corner;
  };
  // Right: R + AR - PW - W = 4811 + 4811 - 4961 - 2307; bottom: 6866 + 6866 - 7016 - 3276.
  for (const Case& c : {Case{rqTopLeft, {0, 0}}, Case{rqTopRight, {2354, 0}}, Case{rqBottomLeft, {0, 3440}},
                        Case{rqBottomRight, {2354, 3440}}}) {
    // The right and bottom quarters end exactly at the printable edges, 2354 + 2307 = 4661 and
    // 3440 + 3276 = 6716, which leaves gaps of 47 and 164 pixels between quarters.
    const auto place = printer.Place(c.quarter);
    EXPECT_EQ(place.Corner, c.corner) << int(c.quarter);
    EXPECT_EQ(place.Clip, QRect(c.corner, QSize(2307, 3276))) << int(c.quarter);
  }
}

TEST_F(RSIPrinterTest, LongDocumentsShiftTheOriginOnlyWhenAPageLeavesSixteenBits) {
  Prepare({600, 600, 4961, 3000, 4961, 3000, 0, 0}, {});
  ASSERT_EQ(printer.Render().PageHeight(), 3000);
  // A tiny image is enough, as the test looks at the origin shift and not at pixels.
  QImage sheet(10, 10, QImage::Format_RGB32);
  QPainter painter(&sheet);
  printer.PrintPage(painter, 9, rqWholeSheet, "");
  EXPECT_EQ(printer.Render().OriginShift(), 0) << "page 9 ends at 30000";
  // Page 14 would run from 42000 to 45000, past 32767, so the origin moves to the page's own top.
  printer.PrintPage(painter, 14, rqWholeSheet, "");
  EXPECT_EQ(printer.Render().OriginShift(), 42000);
  // Page 15 starts at 45000 - 42000 = 3000 and still fits, so the shift is kept.
  printer.PrintPage(painter, 15, rqWholeSheet, "");
  EXPECT_EQ(printer.Render().OriginShift(), 42000);
  // Under the old shift page 0 would start at -42000, below the 16-bit range, so the origin goes
  // back.
  printer.PrintPage(painter, 0, rqWholeSheet, "");
  EXPECT_EQ(printer.Render().OriginShift(), 0);
}

// The watermark is red in full colour; in black and white it is not.
TEST_F(RSIPrinterTest, WatermarkOnlyOnWholeSheetsOfAJobNotAborted) {
  // The metrics match the image in RedPixelsAfterPrinting: 100 dpi, 850 by 1100, no border.
  Prepare({100, 100, 850, 1100, 850, 1100, 0, 0}, {});
  EXPECT_EQ(RedPixelsAfterPrinting(rqWholeSheet), 0) << "black and white";
  TPrintPageSettings colour;
  colour.PrintColorMode = kPrintFullColour;
  Prepare({100, 100, 850, 1100, 850, 1100, 0, 0}, colour);
  EXPECT_GT(RedPixelsAfterPrinting(rqWholeSheet), 100);
  EXPECT_EQ(RedPixelsAfterPrinting(rqTopLeft), 0);
  // Set without another Prepare, as an abort in the middle of a run would be.
  printer.Aborted = true;
  EXPECT_EQ(RedPixelsAfterPrinting(rqWholeSheet), 0);
}

}  // namespace

namespace {

// "DRAFT" turned upwards as pdftotext lays it out: its letters on rising lines.
const QRegularExpression kTurnedDraft(R"(FT\s+A\s+R\s+D)");

// A listing page printed through the program's PDF printer.
class RSIPrinterPdf : public ::testing::Test {
 protected:
  // Sets the file and resolution before a test opens a document; the client borrows the fixture's
  // form set by pointer.
  RSIPrinterPdf() {
    TestWidgetApplication();
    client.FormSet = &formSet;
    driver.SetPdfFileName(pdf);
    driver.SetPdfResolution(300);
    kbPrinter.SetPrinter({kPdfDriverName, kPdfPrinterName, ""}, std::nullopt);
  }
  // Two pages: a field line in another million of line codes starts a page.
  std::unique_ptr<TRSIFormData> TwoPages() {
    client.Group(1).Texts[0] = "Maple Leaf";
    const TQReference name = MakeQReference(1, 0, 0, 0, kQRefText);
    TRSIElement opening = FieldLine(1, name, kRSIHasText), closing = FieldLine(1000, name, kRSIHasText);
    // Different texts tell the two pages apart in the extracted PDF text, since both lines refer
    // to the same field.
    opening.Text = "Opening";
    closing.Text = "Closing";
    return Page(kRSILayoutListing, {opening, closing});
  }

  // Members are destroyed in reverse order: the printers go before the driver they use, and the
  // directory goes last, after the driver that writes into it.
  QTemporaryDir dir;
  QString pdf = dir.filePath("schedule.pdf");
  TQtPrinterDriver driver{true};
  TKBPrinter kbPrinter{driver};
  TRSITestFormSet formSet;
  TRSITestClient client;
  TKBRSIPrinter printer;
};

TEST_F(RSIPrinterPdf, WholeSheetsCarryThePagesAndTheWatermark) {
  kbPrinter.BeginDoc(true);
  printer.Prepare(kbPrinter, TwoPages(), {}, false, 0, &client, nullptr);
  ASSERT_EQ(printer.PageCount(), 2);
  // One sheet a page: NewPage opens it, PrintPage draws on it and EndPage closes it.
  for (int page = 0; page < printer.PageCount(); ++page) {
    kbPrinter.NewPage();
    printer.PrintPage(page, rqWholeSheet, "DRAFT");
    kbPrinter.EndPage();
  }
  // The document must be ended before the tools read the file, or the PDF is not complete.
  kbPrinter.EndDoc();
  const QString text = Poppler("pdftotext", {"-layout", pdf, "-"});
  EXPECT_TRUE(text.contains("Opening") && text.contains("Closing")) << text.toStdString();
  // One watermark on each of the two sheets.
  EXPECT_EQ(text.count(kTurnedDraft), 2) << text.toStdString();
  // The word boundary keeps a count such as 20 from matching.
  EXPECT_TRUE(Poppler("pdfinfo", {pdf}).contains(QRegularExpression(R"(Pages:\s+2\b)")));
}

TEST_F(RSIPrinterPdf, QuartersShareOneSheetWithoutWatermark) {
  kbPrinter.BeginDoc(true);
  printer.Prepare(kbPrinter, TwoPages(), {}, true, 0, &client, nullptr);
  ASSERT_EQ(printer.PageCount(), 2);
  // A single NewPage serves both calls, so the two pages land on one sheet.
  kbPrinter.NewPage();
  printer.PrintPage(0, rqTopLeft, "DRAFT");
  printer.PrintPage(1, rqBottomRight, "DRAFT");
  kbPrinter.EndDoc();
  const QString text = Poppler("pdftotext", {"-layout", pdf, "-"});
  EXPECT_TRUE(text.contains("Opening") && text.contains("Closing")) << text.toStdString();
  // The calls do pass a watermark text; it is the quarter that keeps it off the sheet.
  EXPECT_FALSE(text.contains(kTurnedDraft)) << text.toStdString();
  EXPECT_TRUE(Poppler("pdfinfo", {pdf}).contains(QRegularExpression(R"(Pages:\s+1\b)")));
}

TEST_F(RSIPrinterPdf, PrintingOutsideADocumentIsTheNotPrintingError) {
  // Prepare works without an open document, since it just measures and lays out; the error comes
  // from PrintPage, which finds no canvas to draw on.
  printer.Prepare(kbPrinter, TwoPages(), {}, false, 0, &client, nullptr);
  EXPECT_THROW(printer.PrintPage(0, rqWholeSheet, ""), EPrinter);
}

}  // namespace
