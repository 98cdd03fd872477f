#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <ios>

#include <cups/cups.h>
#include <sys/stat.h>

#include "app/lib/libraries/qt/testing/programlibraries.h"
#include "app/lib/printer/qt/printerslibrary.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/measureddriver.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// "w x h" of each page in points, rounded.
QStringList PageSizes(const QString& pdf) {
  const QString info = Poppler("pdfinfo", {"-f", "1", "-l", "99", pdf});
  QStringList sizes;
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

  void Write(const QString& text) {
    QPainter* canvas = PrinterCanvas(printer_);
    ASSERT_NE(canvas, nullptr);
    canvas->drawText(QPointF(300, 300), text);
  }

  QApplication& app_ = TestWidgetApplication();
  platform::testing::TempHome home_;
  QString pdf_ = QString::fromStdString((home_.Home() / "out.pdf").string());
  TQtPrinterDriver driver_{true};
  TKBPrinter printer_{driver_};
};

TEST_F(PdfPrinter, OrientationChangesInsideOneDocument) {
  printer_.Title = "Return 2003";
  printer_.BeginDoc(true);
  EXPECT_EQ(PrinterCanvas(printer_), nullptr);  // no page begun yet
  printer_.SetOrientation(kLandscape);
  printer_.NewPage();
  Write("First page");
  printer_.EndPage();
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

TEST_F(PdfPrinter, PrintsWithTheDesktopsFonts) {
  const std::vector<std::string>& fonts = printer_.Fonts();
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Liberation Sans"), fonts.end());
}

// Without a print system to ask there are no queues: the PDF printer alone
// is listed and is the default, and a queue's settings or printer object
// are none rather than an error.
TEST(QueuePrinter, WithoutAPrintSystemOnlyThePdfPrinterIsListedAndChosen) {
  TestWidgetApplication();
  cupsSetServer("127.0.0.1:1");  // nothing listens there
  TQtPrinterDriver driver(true);
  const std::vector<TPrinterDevice> listed = driver.EnumPrinters();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].Device, kPdfPrinterName);
  EXPECT_EQ(driver.DefaultPrinter(), kPdfPrinterName);
  const TPrinterDevice office{"CUPS", "Office", ""};
  EXPECT_FALSE(driver.PrinterDeviceMode(office).has_value());
  EXPECT_EQ(driver.CreateDevice(office, nullptr, true), nullptr);
  cupsSetServer(nullptr);
}

// A queue's document reaches the queue only when it ends: drawn into a
// private file, handed over with the job's settings, then removed. An
// aborted document is never handed over.
TEST(QueuePrinter, AnEndedDocumentIsHandedToItsQueueAnAbortedOneNever) {
  TestWidgetApplication();
  std::vector<TSpoolJob> jobs;
  bool fileWasWhole = false;
  const TSpoolSubmit submit = [&](const TSpoolJob& job) {
    QFile file(job.FileName);
    fileWasWhole = file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    jobs.push_back(job);
    return true;
  };
  TDeviceMode mode;
  mode.Copies = 2;
  mode.Duplex = kDuplexVertical;
  mode.DefaultSource = 301;
  mode.Fields |= dmDefaultSource;
  for (const bool abort : {false, true}) {
    printers::IPrinters* library = printers::LoadedPrinters();
    ASSERT_NE(library, nullptr);
    std::unique_ptr<printers::IQueuePrinter> queuePrinter = library->Open(QString());
    ASSERT_NE(queuePrinter, nullptr);
    TQtPrintDevice device(std::move(queuePrinter), mode);
    device.SpoolTo("Office", submit);
    const QString spool = device.SpoolFileName();
    ASSERT_FALSE(spool.isEmpty());
    ASSERT_TRUE(device.StartDoc("Return 2003"));
    ASSERT_TRUE(device.StartPage());
    device.Painter().drawText(QPointF(300, 300), "Tax");
    if (abort) {
      device.AbortDoc();
    } else {
      EXPECT_TRUE(device.EndDoc());
    }
    EXPECT_FALSE(QFile::exists(spool)) << abort;
  }
  ASSERT_EQ(jobs.size(), 1u) << "the aborted document was not handed over";
  EXPECT_TRUE(fileWasWhole);
  EXPECT_EQ(jobs[0].Queue, "Office");
  EXPECT_EQ(jobs[0].Title, "Return 2003");
  EXPECT_EQ(jobs[0].Copies, 2);
  EXPECT_EQ(jobs[0].Duplex, kDuplexVertical);
  EXPECT_EQ(jobs[0].PaperSource, 301);
}

TEST_F(PdfPrinter, AbortNeverDamagesAFileOfThatName) {
  {
    QFile existing(pdf_);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("last good file");
  }
  printer_.BeginDoc(false);
  Write("Gone");
  printer_.Abort();
  QFile kept(pdf_);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "last good file");
  EXPECT_EQ(QDir(QFileInfo(pdf_).absolutePath()).entryList(QDir::Files), QStringList({"out.pdf"}));
}

// A PDF holds the return's figures: only its owner may read it, whatever
// the umask allows and whatever a file it replaces allowed; a umask that
// takes away the owner's bits is still obeyed.
TEST_F(PdfPrinter, FileIsTheOwnersAloneAndTheUmaskMayOnlyNarrowIt) {
  struct Case {
    mode_t Umask;
    bool Replaces;  // a file of that name, readable by everyone, is there
    QFileDevice::Permissions Expected;
  };
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const Case cases[] = {
      {022, false, ownerOnly}, {002, true, ownerOnly}, {077, false, ownerOnly}, {0277, false, QFileDevice::ReadOwner}};
  for (const Case& c : cases) {
    QFile::remove(pdf_);
    if (c.Replaces) {
      QFile existing(pdf_);
      ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
      existing.setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const mode_t before = ::umask(c.Umask);
    printer_.BeginDoc(false);
    Write("Tax");
    printer_.EndDoc();
    ::umask(before);
    // The bits Qt reports for the owner as the user and as the owner agree.
    const QFileDevice::Permissions shown =
        QFile::permissions(pdf_) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(shown, c.Expected) << std::oct << c.Umask << (c.Replaces ? " replacing" : "");
  }
}

TEST_F(PdfPrinter, RunFileTakesANameOnlyInAnExistingFolder) {
  EXPECT_FALSE(driver_.SetDefaultFileName(QString::fromStdString((home_.Home() / "missing" / "a.pdf").string())));
  EXPECT_FALSE(driver_.SetDefaultFileName(QString()));
  EXPECT_TRUE(driver_.SetDefaultFileName(pdf_));
  EXPECT_FALSE(driver_.SetFileNameOptions(5));
}

// A run's first document starts the file (3); a later one continues it (7);
// the file takes its name when the run finishes it.
TEST_F(PdfPrinter, LaterDocumentsOfARunContinueItsFile) {
  ASSERT_TRUE(driver_.SetFileNameOptions(kPdfNewFile));
  ASSERT_TRUE(driver_.SetDefaultFileName(pdf_));
  printer_.BeginDoc(false);
  Write("Jacket page");
  printer_.EndDoc();
  EXPECT_FALSE(QFile::exists(pdf_));  // still being written
  ASSERT_TRUE(driver_.SetFileNameOptions(kPdfContinueFile));
  ASSERT_TRUE(driver_.SetDefaultFileName(pdf_));
  printer_.SetOrientation(kLandscape);
  printer_.BeginDoc(false);
  Write("Forms page");
  printer_.EndDoc();
  EXPECT_TRUE(driver_.FinishPdfFile());
  EXPECT_EQ(PageSizes(pdf_), QStringList({"595 x 842", "842 x 595"}));
  const QString text = Poppler("pdftotext", {pdf_, "-"});
  EXPECT_TRUE(text.contains("Jacket page"));
  EXPECT_TRUE(text.contains("Forms page"));

  // A new run's file replaces it; aborting that run leaves the old one whole.
  ASSERT_TRUE(driver_.SetFileNameOptions(kPdfNewFile));
  printer_.BeginDoc(false);
  Write("Cut short");
  printer_.Abort();
  EXPECT_FALSE(driver_.FinishPdfFile());  // nothing of that run was written
  EXPECT_EQ(PageSizes(pdf_).size(), 2);
}

// A folder nobody may write to (/proc, even for root): no file, so no PDF
// printer; the next document, with a file that can be made, prints.
TEST_F(PdfPrinter, FileThatCannotBeMadeMakesNoPrinterAndTheNextDocumentTriesAgain) {
  driver_.SetPdfFileName("/proc/out.pdf");
  try {
    printer_.BeginDoc(false);
    FAIL() << "a PDF document in /proc";
  } catch (const EPrinter& error) {
    EXPECT_EQ(error.Message(), kPdfPrinterCreateFailed);
  }
  EXPECT_FALSE(printer_.Printing());
  driver_.SetPdfFileName(pdf_);
  printer_.BeginDoc(false);
  Write("Second try");
  printer_.EndDoc();
  EXPECT_TRUE(Poppler("pdftotext", {pdf_, "-"}).contains("Second try"));
}

TEST(PdfPrinterIndex, LastEntryNamingThePdfPrinterInAnyCase) {
  TMeasuredDriver driver;
  driver.printers.clear();
  driver.AddPrinter("caprisa pdf export", {"PDF1:"}, TDeviceMode{});
  driver.AddPrinter("Laser", {"LPT1:"}, TDeviceMode{});
  driver.AddPrinter("Caprisa PDF Export (copy)", {"PDF2:"}, TDeviceMode{});
  driver.AddPrinter("Laser", {"LPT2:"}, TDeviceMode{});
  TKBPrinter printer(driver);
  EXPECT_EQ(PDFPrinterIndex(printer), 2);
  driver.printers.erase(driver.printers.begin());
  driver.printers.erase(driver.printers.begin() + 1);
  TKBPrinter without(driver);
  EXPECT_EQ(PDFPrinterIndex(without), -1);
}

TEST_F(PdfPrinter, ListedAfterTheQueuesAndNeedsAFile) {
  const auto& printers = printer_.Printers();
  ASSERT_FALSE(printers.empty());
  EXPECT_EQ(printers.back().Device, kPdfPrinterName);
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

// The print system's default printer, or, where it names none (a machine
// without a queue, as the test machine), the PDF printer; a driver without
// the PDF printer then has no default.
TEST_F(PdfPrinter, IsTheDefaultWhereThePrintSystemNamesNone) {
  const QString system = QPrinterInfo::defaultPrinterName();
  const std::string expected = system.isEmpty() ? kPdfPrinterName : system.toStdString();
  TKBPrinter fresh(driver_);
  EXPECT_EQ(driver_.DefaultPrinter(), expected);
  EXPECT_EQ(fresh.Printers()[static_cast<std::size_t>(fresh.PrinterIndex())].Device, expected);
  TQtPrinterDriver withoutPdf(false);
  EXPECT_EQ(withoutPdf.DefaultPrinter(), system.toStdString());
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
  SetKBPrinter(std::move(previous));
  EXPECT_EQ(&KBPrinter(), &first);
}

}  // namespace
