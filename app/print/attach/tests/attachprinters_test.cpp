// The list printouts: margins and the page frame, four pages a sheet, the
// audit report's page breaks (a message longer than a page goes on at the
// next page), memos and tapes, checked by their layout and in print.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/lib/audit/audittexts.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/print/attach/auditprinter.h"
#include "app/print/attach/memoprinter.h"
#include "app/print/attach/tapeprinter.h"
#include "app/viewer/shot/shotreturn.h"
#include "base/pixelmath.h"
#include "framework/auditfilter.h"
#include "framework/auditlist.h"
#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/module/ikbfile.h"
#include "framework/module/testing/stubclient.h"
#include "framework/spreadcalcdata.h"
#include "framework/stream.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// At 100 dots an inch a margin of 254 tenths of a millimetre is exactly 100 pixels, which keeps
// the expected values round.
constexpr int kDpi = 100;
// -1 has every bit set, so the bit 1 << category of any category is in the mask.
constexpr std::int32_t kEveryCategory = -1;
constexpr std::uint16_t kEveryDivision = 0xFFFF;

// An attachment held in memory. With tapeRows 0 it has no worksheet, so the tape printout skips
// it; with an empty note the memo printout does.
class TestAttachment : public TAttachmentAbstract {
 public:
  TestAttachment(std::string caption, std::string note, int tapeRows = 0)
      : caption_(std::move(caption)), note_(std::move(note)) {
    if (tapeRows == 0) return;
    sheet_ = std::make_unique<TKBSpreadCalcData>();
    sheet_->FreeAll();
    for (int i = 0; i < tapeRows; ++i) {
      TKBSpreadCalcRowData row;
      // The amounts count up from 1: a tape of 12 rows holds 1 to 12, each scaled by kAmountScale.
      row.Value = (i + 1) * kAmountScale;
      row.Description = "Item";
      sheet_->SetOperator(sheet_->Add(row), '+');
    }
  }
  std::uint8_t GetFieldRef(TQReference&) override { return 0; }
  std::string GetCaption() override { return caption_; }
  void Load(TKBFiler&) override {}
  void Save(TKBFiler&) override {}
  std::string GetNoteText() override { return note_; }
  bool HasWorksheet() override { return sheet_ != nullptr; }
  const TKBSpreadCalcData* GetWorksheet() override { return sheet_.get(); }
  void SetNoteText(const std::string& note) override { note_ = note; }
  std::uint8_t GetOptionFlags() override { return 0; }
  void SetOptionFlags(std::uint8_t) override {}
  void SetWorksheet(std::unique_ptr<TKBSpreadCalcData> sheet) override { sheet_ = std::move(sheet); }

 private:
  std::string caption_, note_;
  // GetWorksheet hands out a plain pointer to this, valid until SetWorksheet replaces the sheet or
  // the attachment goes.
  std::unique_ptr<TKBSpreadCalcData> sheet_;
};

// A client whose audit messages and attachments the tests fill in. Its fixed tax reference and
// name are the ones the tests look for in the printed header.
class AttachClient : public StubClient {
 public:
  TAuditList audit;
  std::vector<std::unique_ptr<TestAttachment>> attachments;

  // An audit message of category Category on its own form.
  void AddMessage(const std::string& text, std::uint8_t category = acWarning) {
    auto* entry = NewRecord<TAuditRef>();
    entry->Category = category;
    // Count() is read before the insert, so the first message gets form 1 and its location reads
    // "Page 1".
    entry->FormNo = audit.Count() + 1;
    entry->Text = text;
    audit.Insert(entry);
  }
  TAuditList* GetAuditList() override { return &audit; }
  // The heading is "Warning" whatever the entry's category; the message text goes out through
  // name.
  void GetAuditDetails(const TAuditRef& entry, std::string& heading, std::int16_t, std::int32_t, std::string& name,
                       std::string& location) override {
    const TAuditRef* ref = &entry;
    heading = "Warning";
    location = "Page " + std::to_string(ref->FormNo);
    name = ref->Text;
  }
  std::unique_ptr<TKBCollection> CollectGroupItems() override {
    auto items = std::make_unique<TKBCollection>();
    // The attachments belong to the vector. A collection that owned them would delete them a
    // second time.
    items->SetOwnership(kOwnsNothing);
    for (auto& attachment : attachments) items->Insert(attachment.get());
    return items;
  }
  std::string GetTaxReference() override { return "1234567890"; }
  std::string GetClientName() override { return "Jane Example"; }
};

// A device of kDpi dots per inch and the measures of a page on it.
QImage Device() {
  QImage image(1, 1, QImage::Format_RGB32);
  // Qt keeps an image's resolution in dots per metre: 100 / 0.0254 rounds to 3937. One pixel is
  // enough for the image, as the page's size is passed separately in the metrics.
  image.setDotsPerMeterX(qRound(kDpi / 0.0254));
  image.setDotsPerMeterY(qRound(kDpi / 0.0254));
  return image;
}
// The physical size is the printable size plus the offset on both sides: 800 by 1050 with offsets
// 25 and 30 makes a sheet of 850 by 1110.
TDeviceMetrics Page(int width, int height, int offsetX = 0, int offsetY = 0) {
  return {kDpi, kDpi, width, height, width + 2 * offsetX, height + 2 * offsetY, offsetX, offsetY};
}
// Sets the same margin on all four sides, in tenths of a millimetre.
TPrintPageSettings MarginsOf(std::int16_t tenthsMm) {
  TPrintPageSettings settings;
  settings.LeftMargin = settings.RightMargin = settings.TopMargin = settings.BottomMargin = tenthsMm;
  return settings;
}

class AttachPrinters : public ::testing::Test {
 protected:
  AttachPrinters() {
    // Qt needs an application object before fonts can be measured or text painted.
    TestWidgetApplication();
    // A fixed date, so that the header's text can be compared.
    today = QDate(2003, 1, 31);
  }

  // Lays the printout out on an A5-sized PDF at kDpi and prints every page,
  // whole or four a sheet; the PDF's file name.
  QString PrintPdf(TCommonPrinter& printer, bool fourPerPage = false, const TPrintPageSettings& settings = {}) {
    const QString file = dir.filePath("list.pdf");
    QPdfWriter pdf(file);
    pdf.setResolution(kDpi);
    pdf.setPageSize(QPageSize(QPageSize::A5));
    // Without page margins the writer's width and height cover the whole sheet, which fits the
    // offsets of 0 that Page gets below.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.Today = today;
    // The layout comes before the painting loop, since PageCount() is only known after it.
    printer.Layout(pdf, Page(pdf.width(), pdf.height()), settings, fourPerPage);
    QPainter painter(&pdf);
    const int perSheet = fourPerPage ? 4 : 1;
    for (int page = 0; page < printer.PageCount(); ++page) {
      // Starting the painter has already opened the first sheet, so only later ones need newPage.
      // With four a sheet, page 4 opens the second sheet and goes into its quarter 1.
      if (page > 0 && page % perSheet == 0) pdf.newPage();
      printer.PrintPage(painter, page, fourPerPage ? static_cast<std::uint8_t>(page % 4 + 1) : 0);
    }
    // After the last quarter its mapping is still on the painter. The check below holds for whole
    // pages too, where there is nothing to undo.
    printer.RestoreMapping(painter);
    EXPECT_TRUE(painter.transform().isIdentity());
    // On return the painter is destroyed before the writer, so the PDF is finished when the caller
    // reads it. A second call in the same test writes over the same file.
    return file;
  }
  // The "-" makes pdftotext write to standard output instead of a file.
  static QString Text(const QString& pdf) { return Poppler("pdftotext", {pdf, "-"}); }
  static int PdfPages(const QString& pdf) {
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(Poppler("pdfinfo", {pdf}));
    // -1 equals no page count, so a failed pdfinfo makes the comparison fail.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
  }

  QTemporaryDir dir;
  QDate today;
  AttachClient client;
};

TEST_F(AttachPrinters, AClientWithoutShownEntriesGetsOnePageWithItsFrame) {
  client.AddMessage("A notice the filter leaves out", acNotice);
  // The mask holds only the bit for warnings, so the notice is filtered out and no row is left.
  // The layout still starts with one empty page, which carries the frame.
  TAuditPrinter printer(&client, 1 << acWarning, 0, kEveryDivision);
  const QString pdf = PrintPdf(printer);
  EXPECT_EQ(printer.PageCount(), 1);
  EXPECT_TRUE(printer.PageRows(0).empty());
  const QString text = Text(pdf);
  for (const char* shown : {"SIN: 1234567890", "Name: Jane Example", "Date: 31/01/2003", "Page 1 of 1"})
    EXPECT_TRUE(text.contains(shown)) << shown << " in:\n" << text.toStdString();
  EXPECT_FALSE(text.contains("notice"));
}

TEST_F(AttachPrinters, PrintsThroughTheProgramsPrinter) {
  client.AddMessage("Box 3 is missing");
  TQtPrinterDriver driver{true};
  const QString file = dir.filePath("printer.pdf");
  driver.SetPdfFileName(file);
  driver.SetPdfResolution(300);
  TKBPrinter printer(driver);
  printer.SetPrinter({kPdfDriverName, kPdfPrinterName, ""}, std::nullopt);
  TAuditPrinter audit(&client, kEveryCategory, 0, kEveryDivision);
  // Drawing needs an open sheet, so this call has to come before BeginDoc to see the error.
  EXPECT_THROW(audit.PrintPage(printer, 0, 0), EPrinter) << "no document open";
  printer.BeginDoc(true);
  printer.NewPage();
  // Laid out after BeginDoc, so the texts are measured on the open document.
  audit.Layout(printer, MarginsOf(100), false);
  // 10 mm at 300 dots an inch is 100 * 300 / 254, rounded to 118 pixels, less the offset the page
  // cannot print on.
  EXPECT_EQ(audit.Margins().Left, MulDiv(100, 300, 254) - printer.Metrics().PhysicalOffsetX);
  audit.PrintPage(printer, 0, 0);
  printer.EndDoc();
  const QString text = Text(file);
  EXPECT_TRUE(text.contains("Box 3 is missing") && text.contains("Page 1 of 1")) << text.toStdString();
}

TEST_F(AttachPrinters, MarginsLeaveTwoInchesForRowsAndDropOffsetsOnlyOnWholePages) {
  QImage device = Device();
  TAuditPrinter printer(&client, kEveryCategory, 0, kEveryDivision);
  // A page 3 inches high with margins of an inch: top and bottom shrink.
  const TAttachmentMargins small = printer.GetMargins(device, Page(850, 300), MarginsOf(254), false);
  EXPECT_EQ(small.Top, small.Bottom);
  // The header height counts twice, for the bar and for the footer. Of the 300 pixels 200 must
  // remain, with one pixel allowed for rounding.
  EXPECT_NEAR(300 - small.Top - small.Bottom - 2 * small.HeaderHeight, 2 * kDpi, 1);
  EXPECT_EQ(small.Left, kDpi) << "a wide page keeps its side margins";
  // Too narrow for 2 inches between an inch each side: both shrink to fit.
  const TAttachmentMargins narrow = printer.GetMargins(device, Page(300, 1100), MarginsOf(254), false);
  // 300 less the 200 to be kept leaves 100 for both sides, so each inch shrinks to 50.
  EXPECT_EQ(narrow.Left, 50);
  EXPECT_EQ(narrow.Right, 50);
  // Margins of 0 have nothing to scale.
  const TAttachmentMargins none = printer.GetMargins(device, Page(150, 150), MarginsOf(0), false);
  // The page is narrower and lower than 2 inches, yet the margins must stay 0 and not turn
  // negative.
  EXPECT_EQ(none.Top + none.Bottom + none.Left + none.Right, 0);

  const TAttachmentMargins whole = printer.GetMargins(device, Page(800, 1050, 25, 30), MarginsOf(254), false);
  const TAttachmentMargins quarter = printer.GetMargins(device, Page(800, 1050, 25, 30), MarginsOf(254), true);
  // On a whole page 100 less the offsets 25 and 30 gives 75 and 70. In a quarter the full 100
  // stays.
  EXPECT_EQ((std::array{whole.Left, whole.Top, whole.Right, whole.Bottom}), (std::array{75, 70, 75, 70}));
  EXPECT_EQ((std::array{quarter.Left, quarter.Top, quarter.Right, quarter.Bottom}), (std::array{100, 100, 100, 100}));
  EXPECT_GT(whole.HeaderHeight, kDpi / 8);
}

TEST_F(AttachPrinters, FourPerPageRepeatsTheHeaderInEachQuarter) {
  for (int i = 0; i < 120; ++i) client.AddMessage("Message number " + std::to_string(i));
  TAuditPrinter printer(&client, kEveryCategory, 0, kEveryDivision);
  const QString pdf = PrintPdf(printer, true);
  // At least four pages, so that every quarter of the first sheet is used.
  ASSERT_GE(printer.PageCount(), 4);
  const QString text = Text(pdf);
  EXPECT_EQ(text.count("SIN: 1234567890"), printer.PageCount());
  EXPECT_EQ(text.count("Name: Jane Example"), printer.PageCount());
  for (int page = 1; page <= 4; ++page)
    EXPECT_TRUE(text.contains(QString("Page %1 of %2").arg(page).arg(printer.PageCount())));
  // Rounds up to whole sheets: 5 pages take (5 + 3) / 4 = 2.
  EXPECT_EQ(PdfPages(pdf), (printer.PageCount() + 3) / 4);
}

TEST_F(AttachPrinters, RowsThatDoNotFitStartTheNextPage) {
  for (int i = 0; i < 80; ++i) client.AddMessage("Message number " + std::to_string(i));
  TAuditPrinter printer(&client, kEveryCategory, 0, kEveryDivision);
  const QString pdf = PrintPdf(printer);
  ASSERT_GT(printer.PageCount(), 1);
  std::size_t rows = 0;
  for (int page = 0; page < printer.PageCount(); ++page) {
    const auto& pieces = printer.PageRows(page);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().Top, printer.RowsTop());
    for (const auto& piece : pieces) {
      EXPECT_EQ(piece.From, 0) << "short rows are never cut";
      // With From at 0, Top + To is the bottom of the piece.
      EXPECT_LE(piece.Top + piece.To, printer.RowsTop() + printer.RowSpace());
    }
    rows += pieces.size();
  }
  // One piece per message over all the pages: none lost and none placed twice.
  EXPECT_EQ(rows, 80u);
  EXPECT_EQ(PdfPages(pdf), printer.PageCount());
  EXPECT_TRUE(Text(pdf).contains(QString("Page 2 of %1").arg(printer.PageCount())));
}

TEST_F(AttachPrinters, AMessageLongerThanAPageGoesOnAtTheNextPageBetweenLines) {
  std::string message;
  // The numbers make each word unique, so a lost, repeated or misplaced line shows up below.
  for (int i = 1; i <= 900; ++i) message += "word" + std::to_string(i) + " ";
  client.AddMessage("Before");
  client.AddMessage(message);
  client.AddMessage("After");
  TAuditPrinter printer(&client, kEveryCategory, 0, kEveryDivision);
  const QString pdf = PrintPdf(printer);

  // "Before" takes the first page, and the long message needs at least two more.
  ASSERT_GE(printer.PageCount(), 3);
  EXPECT_EQ(PdfPages(pdf), printer.PageCount());
  const std::int32_t rowsBottom = printer.RowsTop() + printer.RowSpace();
  for (int page = 0; page < printer.PageCount(); ++page)
    for (const auto& piece : printer.PageRows(page))
      EXPECT_LE(piece.Top + piece.To - piece.From, rowsBottom) << "page " << page;
  // The message does not fit below "Before", so it moves to a fresh page before it is cut.
  EXPECT_EQ(printer.PageRows(1).front().From, 0) << "the long message starts a page of its own";
  EXPECT_EQ(printer.PageRows(2).front().Top, printer.RowsTop()) << "and goes on at the next page's first row";
  // Each piece begins where the one before ended, so the cut leaves no gap and no overlap.
  EXPECT_EQ(printer.PageRows(2).front().From, printer.PageRows(1).front().To);

  // Every word once, in order: no line lost or printed twice at a break.
  const QString text = Text(pdf);
  // Only the message's own words start with "word"; the header, the footer and the other messages
  // drop out here.
  QStringList words;
  for (const QString& word : text.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts))
    if (word.startsWith("word")) words << word;
  ASSERT_EQ(words.size(), 900) << text.toStdString();
  for (int i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], QString("word%1").arg(i + 1));
  EXPECT_TRUE(text.contains("After"));
}

TEST_F(AttachPrinters, NothingIsDrawnBetweenTheRowsAndTheFooterLine) {
  std::string message;
  for (int i = 1; i <= 900; ++i) message += "word" + std::to_string(i) + " ";
  client.AddMessage(message);
  TAuditPrinter printer(&client, kEveryCategory, 0, kEveryDivision);
  const TDeviceMetrics metrics = Page(583, 827);  // A5 at 100 dpi
  QImage sheet(metrics.HorzRes, metrics.VertRes, QImage::Format_RGB32);
  sheet.setDotsPerMeterX(qRound(kDpi / 0.0254));
  sheet.setDotsPerMeterY(qRound(kDpi / 0.0254));
  printer.Layout(sheet, metrics, {}, false);
  ASSERT_GE(printer.PageCount(), 2);
  // The footer line lies one header height above the bottom margin.
  const std::int32_t footerLine = metrics.VertRes - printer.Margins().Bottom - printer.Margins().HeaderHeight;
  for (int page = 0; page < printer.PageCount(); ++page) {
    // The same image serves for every page, so the ink of the page before has to go first.
    sheet.fill(Qt::white);
    {
      // The painter ends with this block, before the pixels are read.
      QPainter painter(&sheet);
      printer.PrintPage(painter, page, 0);
    }
    int inked = 0;
    // Counts the dark pixels between the end of the row space and the footer line, stopping short
    // of the line itself so that it is not counted.
    for (int y = printer.RowsTop() + printer.RowSpace(); y < footerLine - 1; ++y)
      for (int x = 0; x < sheet.width(); ++x) inked += qGray(sheet.pixel(x, y)) < 128;
    EXPECT_EQ(inked, 0) << "page " << page;
  }
}

TEST_F(AttachPrinters, MemosPrintNotesAndABlankNoteStillPrintsItsDescription) {
  client.attachments.push_back(std::make_unique<TestAttachment>("Rent received", "  From the lodger  "));
  client.attachments.push_back(std::make_unique<TestAttachment>("Interest", ""));
  client.attachments.push_back(std::make_unique<TestAttachment>("Pension paid", "   "));
  TMemoPrinter printer(&client);
  const QString pdf = PrintPdf(printer);
  // "Interest" has an empty note and gets no row. The note of three blanks is not empty before it
  // is trimmed, so "Pension paid" keeps its row.
  ASSERT_EQ(printer.PageRows(0).size(), 2u) << "a field without a note has no memo";
  const QString text = Text(pdf);
  EXPECT_TRUE(text.contains("Rent received"));
  EXPECT_TRUE(text.contains("From the lodger"));
  EXPECT_TRUE(text.contains("Pension paid"));
  EXPECT_FALSE(text.contains("Interest"));
  const auto& first = printer.PageRows(0)[0];
  const auto& second = printer.PageRows(0)[1];
  // The first memo is uncut, so its To is its whole height. The gap is 100 / 8 = 12 pixels in
  // whole numbers, as in the printer.
  EXPECT_EQ(second.Top, first.Top + first.To + kDpi / 8) << "a memo's gap is an eighth of an inch";
}

TEST_F(AttachPrinters, TapesFlowAcrossThenDownAndStayAboveTheFooter) {
  for (int i = 0; i < 7; ++i)
    client.attachments.push_back(std::make_unique<TestAttachment>("Tape " + std::to_string(i), "", 12));
  // 400 rows are far more than a page holds, so this tape only passes the check on rowsBottom when
  // it is shortened.
  client.attachments.push_back(std::make_unique<TestAttachment>("Long tape", "", 400));
  client.attachments.push_back(std::make_unique<TestAttachment>("Note only", "A note"));
  TTapePrinter printer(&client);
  const QString pdf = PrintPdf(printer);
  ASSERT_GE(printer.PageCount(), 2);
  EXPECT_EQ(PdfPages(pdf), printer.PageCount());
  int tapes = 0;
  const std::int32_t rowsBottom = printer.RowsTop() + printer.RowSpace();
  for (int page = 0; page < printer.PageCount(); ++page) {
    const auto& placed = printer.PageTapes(page);
    ASSERT_FALSE(placed.empty());
    // A new page starts again at the top of the rows, whatever the height of the tapes before it.
    EXPECT_EQ(placed.front().Bounds.top(), printer.RowsTop());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_LE(placed[i].Bounds.top() + placed[i].Bounds.height(), rowsBottom) << placed[i].Caption;
      // Equal tops mean the same row. The first tape of a lower row starts at the left again, so
      // it is not compared.
      if (i > 0 && placed[i].Bounds.top() == placed[i - 1].Bounds.top()) {
        EXPECT_GT(placed[i].Bounds.left(), placed[i - 1].Bounds.right()) << "across a row, left to right";
      }
    }
    tapes += static_cast<int>(placed.size());
  }
  // Seven short tapes and the long one; the attachment with only a note has no worksheet.
  EXPECT_EQ(tapes, 8);
  EXPECT_GT(printer.PageTapes(0)[1].Bounds.left(), printer.PageTapes(0)[0].Bounds.left()) << "two tapes side by side";
  const QString text = Text(pdf);
  EXPECT_TRUE(text.contains("Long tape"));
  EXPECT_FALSE(text.contains("Note only"));
}

// A new return of the real module, its tax reference too short: the
// personal information's messages, the main return's and the rest. Each
// printed line names the form as the audit list on screen does, also for
// the messages the module places on no form itself.
TEST_F(AttachPrinters, EachAuditLineNamesItsFormAsTheListDoes) {
  platform::testing::TempHome home{"audit-print"};
  TShotReturn ret{ModuleLibraryPath()};
  ret.Open("");
  ret.SetFields({{"SAInfo", 1, 0, "123456789"}});
  IKBClient& module = *ret.Client();
  // The same division value goes to the printer, the filter and both lookups of the texts, so that
  // all of them work on the same messages.
  const auto division = static_cast<std::uint16_t>(module.GetAuditCategories());
  TAuditPrinter printer(&module, kEveryCategory, 0, division);
  // -layout keeps the columns of a printed row on one line of text, which the search for message
  // and form on the same line relies on.
  const QString text = Poppler("pdftotext", {"-layout", PrintPdf(printer), "-"});

  TAuditList& audit = *module.GetAuditList();
  int shown = 0, placedByTheList = 0;
  for (std::int32_t i = 0; i < audit.Count(); ++i) {
    const TAuditRef& entry = *audit.Entry(i);
    // The lowest bit tells whether the filter shows the entry; the others are not expected in
    // print.
    if ((GetAuditRefState(&entry, kEveryCategory, division, 0) & 1) == 0) continue;
    ++shown;
    std::string heading, message, location;
    module.GetAuditDetailsByIndex(i, heading, static_cast<std::int16_t>(division), -1, message, location);
    // Adds 1 when the module itself gives no location for the message.
    placedByTheList += location.empty();
    const TAuditTexts listed = AuditTexts(module, entry, static_cast<std::int16_t>(division), -1);
    ASSERT_FALSE(listed.Location.empty()) << listed.Text;
    // The message's first words stand on the line that names its form.
    const QString start = QString::fromStdString(listed.Text).section(' ', 0, 2);
    bool named = false;
    for (const QString& line : text.split('\n'))
      named = named || (line.contains(start) && line.contains(QString::fromStdString(listed.Location)));
    EXPECT_TRUE(named) << listed.Location << ": " << listed.Text << " in:\n" << text.toStdString();
  }
  // Guards against a loop that checked nothing: without shown messages every check above would
  // pass.
  EXPECT_GT(shown, 3);
  EXPECT_GT(placedByTheList, 0) << "messages the module does not place on a form are among them";
}

}  // namespace
