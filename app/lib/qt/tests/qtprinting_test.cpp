/*
 * Prints through the PDF printer into a temporary home and checks the finished file with the
 * Poppler tools: page sizes with pdfinfo, text with pdftotext. The fixture points the driver at
 * the output file before it selects the printer, and each test then drives the printer through
 * BeginDoc, drawing and EndDoc or Abort. The file is read only after EndDoc. A last test swaps the
 * program-wide printer and puts it back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "app/lib/qt/qtprinting.h"
#include "app/lib/qt/testing/poppler.h"
#include "app/lib/qt/testing/widgetapp.h"
#include "platform/testing/temphome.h"

namespace {

// "w x h" of each page in points, rounded.
QStringList PageSizes(const QString& pdf) {
  const QString info = Poppler("pdfinfo", {"-f", "1", "-l", "99", pdf});
  QStringList sizes;
  // The page number is required, so a line such as "Page 1 size: 841.89 x 595.28 pts" matches and
  // gives "842 x 595".
  const QRegularExpression pageSize(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  for (auto match = pageSize.globalMatch(info); match.hasNext();) {
    const auto m = match.next();
    sizes << QString("%1 x %2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
  }
  return sizes;
}

class PdfPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_.SetPdfFileName(pdf_);
    driver_.SetPdfResolution(300);
    printer_.SetPrinter({kPdfDriverName, kPdfPrinterName, ""}, std::nullopt);
  }

  // A failed assertion leaves only this helper; the calling test goes on.
  void Write(const QString& text) {
    QPainter* canvas = PrinterCanvas(printer_);
    ASSERT_NE(canvas, nullptr);
    canvas->drawText(QPointF(300, 300), text);
  }

  // Declaration order matters: the application exists before anything of Qt's printing, the home
  // before the path inside it, and the driver before the printer that refers to it. Destruction
  // runs the other way round.
  QApplication& app_ = TestWidgetApplication();
  platform::testing::TempHome home_;
  QString pdf_ = QString::fromStdString((home_.Home() / "out.pdf").string());
  TQtPrinterDriver driver_{true};
  TKBPrinter printer_{driver_};
};

TEST_F(PdfPrinter, OrientationChangesInsideOneDocument) {
  printer_.Title = "Return 2003";
  // With true, BeginDoc opens no page, so the orientation can still be set for the first one; with
  // false, the other tests draw at once.
  printer_.BeginDoc(true);
  EXPECT_EQ(PrinterCanvas(printer_), nullptr);  // no page begun yet
  printer_.SetOrientation(kLandscape);
  printer_.NewPage();
  Write("First page");
  printer_.EndPage();
  // Set between EndPage and NewPage, so that it applies to the second page and leaves the first
  // landscape.
  printer_.SetOrientation(kPortrait);
  printer_.NewPage();
  Write("Second page");
  printer_.EndDoc();

  EXPECT_EQ(PageSizes(pdf_), QStringList({"842 x 595", "595 x 842"}));  // A4 landscape, then portrait
  EXPECT_TRUE(Poppler("pdfinfo", {pdf_}).contains("Return 2003"));
  const QString text = Poppler("pdftotext", {pdf_, "-"});
  EXPECT_TRUE(text.contains("First page"));
  EXPECT_TRUE(text.contains("Second page"));
}

TEST_F(PdfPrinter, PaperAndMeasuresFollowTheDeviceMode) {
  // The sizes are in tenths of a millimetre. At 300 dpi, 100 mm is about 1181 pixels and 200 mm
  // about 2362.
  printer_.SetPaperSize(0, 1000, 2000);  // 100 x 200 mm
  const TDeviceMetrics metrics = printer_.Metrics();
  EXPECT_EQ(metrics.LogPixelsX, 300);
  // Page sizes are kept in whole points: a pixel or two either way.
  EXPECT_NEAR(metrics.PhysicalWidth, 100 / 25.4 * 300, 3);
  EXPECT_NEAR(metrics.PhysicalHeight, 200 / 25.4 * 300, 3);
  EXPECT_EQ(printer_.PageWidth(), metrics.HorzRes);
  printer_.BeginDoc(false);
  Write("Custom");
  printer_.EndDoc();
  // In points of 1/72 inch: 100 / 25.4 * 72 = 283.5 and 200 / 25.4 * 72 = 566.9, give or take the
  // rounding to whole points.
  EXPECT_EQ(PageSizes(pdf_), QStringList({"283 x 567"}));
  printer_.SetPaperSize(0, 0, 0);  // back to the printer's own A4
  printer_.BeginDoc(false);
  printer_.EndDoc();
  EXPECT_EQ(PageSizes(pdf_), QStringList({"595 x 842"}));
}

TEST_F(PdfPrinter, AbortLeavesNoFile) {
  printer_.BeginDoc(false);
  Write("Gone");
  printer_.Abort();
  EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(PdfPrinter, ListedAfterTheQueuesAndNeedsAFile) {
  const auto& printers = printer_.Printers();
  ASSERT_FALSE(printers.empty());
  EXPECT_EQ(printers.back().Device, kPdfPrinterName);
  // This driver never gets a file name, so choosing the PDF printer is accepted and BeginDoc is
  // what throws.
  TQtPrinterDriver withoutFile;
  TKBPrinter printer(withoutFile);
  printer.SetPrinter({kPdfDriverName, kPdfPrinterName, ""}, std::nullopt);
  try {
    printer.BeginDoc(false);
    FAIL() << "a PDF document without a file";
  } catch (const EPrinter& error) {
    EXPECT_EQ(error.Message(), kPrinterNotValid);
  }
}

}  // namespace

namespace {

TEST(GlobalPrinter, MadeOnFirstUseAndReplaceable) {
  TestWidgetApplication();
  TKBPrinter& first = KBPrinter();
  EXPECT_EQ(&KBPrinter(), &first);
  TQtPrinterDriver driver(false);
  std::unique_ptr<TKBPrinter> previous = SetKBPrinter(std::make_unique<TKBPrinter>(driver));
  EXPECT_EQ(previous.get(), &first);
  EXPECT_NE(&KBPrinter(), &first);
  // The discarded result is the printer made on `driver`; it is destroyed here, while that driver
  // still exists.
  SetKBPrinter(std::move(previous));
  EXPECT_EQ(&KBPrinter(), &first);
}

}  // namespace
