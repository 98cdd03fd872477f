// The page printer: where a page goes on the sheet, its scales, the printed
// pages' origin and placement, the watermark, and printing to PDF.
#include "app/viewer/printer/htmlprinter.h"

#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPainter>
#include <cctype>

#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/measureddriver.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/viewer/frames/frameviewer.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/pageformat/pagedata.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// A viewer that keeps what it is told and, when painted, fills the frame
// rectangle asked for in blue with a black line at the top of each printed
// page (every PageHeight pixels of frame coordinates).
class RecordingViewer : public IPrintViewer {
 public:
  // One pixel per unit until a scale is set, so ScaleX and ScaleY never divide by zero.
  int32_t scaleXPixels = 1, scaleXUnits = 1, scaleYPixels = 1, scaleYUnits = 1;
  // The -1 here and the 9s below are values the printer does not pass, so a test can tell that a
  // setter was really called.
  int32_t fontResolution = 0, pageHeight = 0, laidOutWidth = 0, layoutWidth = -1, layoutDpi = 0;
  int32_t pageOrigin = 0, pageCount = 1;
  uint32_t options = 0;
  uint8_t printColorMode = 9, chartFillType = 9;
  bool captionFill = false, printing = false, aborted = false;
  std::vector<int32_t> originMoves;
  std::vector<TFrameRect> painted;
  THTMLData* data = nullptr;
  IKBFormSet* formSet = nullptr;
  TSystemTextProvider provider;
  std::function<bool()> cancelQuery;
  std::string text;  // drawn at the top of the painted area

  // Keeps the page origin, so a second SetupPage on the same viewer starts from wherever the last
  // PrintPage left it.
  void Clear() override { laidOutWidth = 0; }
  void SetSlip(int16_t) override {}
  void SetPrinting(bool value) override { printing = value; }
  void SetTextProvider(TSystemTextProvider p) override { provider = std::move(p); }
  void SetCancelQuery(std::function<bool()> query) override { cancelQuery = std::move(query); }
  void SetData(THTMLData* d) override { data = d; }
  void SetClient(IKBClient*) override {}
  void DropClient() override {}
  void SetFormSet(IKBFormSet* f) override { formSet = f; }
  IKBFormSet* FormSet() const override { return formSet; }
  uint32_t ViewOptions() const override { return options; }
  void SetViewOptions(uint32_t value) override { options = value; }
  void SetCapitalizationMode(uint8_t) override {}
  void SetFieldCodeOption(uint8_t) override {}
  void SetPrintColorMode(uint8_t mode) override { printColorMode = mode; }
  void SetChartFillType(uint8_t fill) override { chartFillType = fill; }
  void SetCaptionFill(bool fill) override { captionFill = fill; }
  void SetFontResolution(int32_t dpi) override { fontResolution = dpi; }
  void SetScaleX(int32_t pixels, int32_t units) override { scaleXPixels = pixels, scaleXUnits = units; }
  void SetScaleY(int32_t pixels, int32_t units) override { scaleYPixels = pixels, scaleYUnits = units; }
  void SetZoomX(int32_t pixels) override { scaleXPixels = pixels; }
  void SetZoomY(int32_t pixels) override { scaleYPixels = pixels; }
  int32_t ScaleX(int32_t units) const override { return Scale(units, scaleXPixels, scaleXUnits); }
  int32_t ScaleY(int32_t units) const override { return Scale(units, scaleYPixels, scaleYUnits); }
  int32_t ScaleXPixels() const override { return scaleXPixels; }
  int32_t ScaleYPixels() const override { return scaleYPixels; }
  void SetPageHeight(int32_t pixels) override { pageHeight = pixels; }
  int32_t PageHeight() const override { return pageHeight; }
  // Stands in for a real layout: a page with a width of its own gets it at the current horizontal
  // scale, whatever width is offered; a page without one takes the offered width. Tests choose the
  // laid-out width through PageWidth in this way.
  void LayoutForWidth(QPaintDevice& device, int32_t width) override {
    layoutWidth = width;
    layoutDpi = device.logicalDpiY();
    laidOutWidth = data && data->PageWidth > 0 ? ScaleX(data->PageWidth) : width;
  }
  int32_t LaidOutWidth() const override { return laidOutWidth; }
  int32_t PageOrigin() const override { return pageOrigin; }
  void SetPageOrigin(int32_t y) override {
    // Each call is noted, even one to the same place, so the list also proves that no needless
    // move was made.
    originMoves.push_back(y);
    pageOrigin = y;
  }
  int32_t GetPageNumber() const override { return pageCount; }
  // Fills the whole rectangle in frame coordinates and clips nothing. Where blue shows on the
  // sheet, and where it ends, is therefore the work of the printer's placement.
  void Paint(QPainter& painter, const TFrameRect& rect) override {
    painted.push_back(rect);
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::blue);
    if (!text.empty()) painter.drawText(QPoint(rect.Left + 20, rect.Top + 40), QString::fromStdString(text));
  }
  // Asks the printer's query as well, so setting Cancelled on the printer is enough to stop a page
  // here.
  bool PaintAborted() override { return aborted || (cancelQuery && cancelQuery()); }
  void SetDecimalSeparator(char) override {}
  void SetThousandSeparator(char) override {}
  void SetPrintValue(int64_t) override {}
  void SetLanguageID(uint16_t) override {}
  void SetMaskCharMap(const MaskCharMap*) override {}
  void SetBooleanCaptions(const std::string&) override {}
  void SetRowNumberBase(int32_t) override {}
  void SetRowNumberOffset(int32_t) override {}

 private:
  // Multiplies in 64 bits and cuts the fraction: 100 units at 600 pixels per 254 give 236. A
  // positive length never vanishes: 1 unit at 100 per 254 would be 0 and becomes 1.
  static int32_t Scale(int32_t units, int32_t pixels, int32_t per) {
    const auto v = static_cast<int32_t>(static_cast<int64_t>(units) * pixels / per);
    return v == 0 && units >= 1 ? 1 : v;
  }
};

class HTMLPrinterTest : public ::testing::Test {
 protected:
  HTMLPrinterTest() {
    // Qt needs its application object before fonts and text can be used, so this comes before
    // anything that paints.
    TestWidgetApplication();
    auto owned = std::make_unique<RecordingViewer>();
    // The plain pointer is taken before ownership moves to the printer, and is good for as long as
    // the printer lives.
    viewer = owned.get();
    printer = std::make_unique<THTMLPrinter>(std::move(owned));
    // A4 at 600 dpi with a quarter-inch unprintable border.
    driver.metrics = {600, 600, 4661, 6716, 4961, 7016, 150, 150};
  }
  void SetUpPage(const TPrintPageSettings& settings, bool reduced = false, uint32_t options = 0) {
    // The client is null, so the viewer gets formSet, which is null too unless a test sets it.
    printer->SetupPage(kbPrinter, &page, nullptr, formSet, options, 0, 0, 0, reduced, settings);
  }

  // kbPrinter is built on the driver, so the driver must be declared before it.
  TMeasuredDriver driver;
  TKBPrinter kbPrinter{driver};
  THTMLData page;
  IKBFormSet* formSet = nullptr;
  RecordingViewer* viewer = nullptr;
  // Declared last and so destroyed first: its destructor still works on the viewer, while page and
  // kbPrinter, which it points to, are alive.
  std::unique_ptr<THTMLPrinter> printer;
};

TEST(PrintPageSettings, ReadFromTheirTwentyBytes) {
  // The bytes that are not read hold 0xEE, so a field read from a wrong offset would not match.
  const uint8_t bytes[TPrintPageSettings::kSize] = {1, 1, 1, 0xEE, 100,  0,    0x2C, 0x01, 0xFF, 0xFF,
                                                    7, 0, 1, 2,    0xEE, 0xEE, 2,    0,    0,    0};
  const TPrintPageSettings s = TPrintPageSettings::Read(bytes);
  EXPECT_TRUE(s.Booklet() && s.CentrePage && s.FitToWidth && s.ShowStatusIndicators);
  EXPECT_EQ(s.LeftMargin, 100);
  EXPECT_EQ(s.RightMargin, 300);
  EXPECT_EQ(s.TopMargin, -1);
  EXPECT_EQ(s.BottomMargin, 7);
  EXPECT_EQ(s.PrintColorMode, 2);
  EXPECT_EQ(s.ChartFillType, 2);
}

TEST_F(HTMLPrinterTest, EdgesComeFromMarginsWithinThePrintableArea) {
  TPrintPageSettings settings;
  settings.LeftMargin = 100;  // 10 mm: 236 pixels, beyond the border
  settings.TopMargin = 20;    // 2 mm: 47 pixels, within the border
  settings.BottomMargin = 100;
  SetUpPage(settings);
  // The right and bottom sides are offset plus size: 150 + 4661 and 150 + 6716.
  EXPECT_EQ(printer->Printable, (TFrameRect{150, 150, 4811, 6866}));
  EXPECT_EQ(printer->LeftEdge, 236);
  EXPECT_EQ(printer->RightEdge, 4811) << "a right margin of 0 ends at the printable edge";
  EXPECT_EQ(printer->TopEdge, 150);
  EXPECT_EQ(printer->BottomEdge, 7016 - 236);
  EXPECT_EQ(viewer->scaleXPixels, 600);
  EXPECT_EQ(viewer->scaleXUnits, 254);
  EXPECT_EQ(viewer->fontResolution, 600);
  // The distance between the edges, 6780 - 150, as nothing is reduced.
  EXPECT_EQ(viewer->pageHeight, 7016 - 236 - 150);
  // The layout is offered the full printable width, not the narrower room between the edges.
  EXPECT_EQ(viewer->layoutWidth, 4661);
  EXPECT_EQ(viewer->layoutDpi, 600) << "measured at the printer's resolution";
  EXPECT_TRUE(viewer->printing);
}

TEST_F(HTMLPrinterTest, FitToWidthScalesThePageToTheRoomBetweenTheEdges) {
  // No border and a vertical resolution half the horizontal one, so the two scales must come out
  // different.
  driver.metrics = {600, 300, 1800, 2000, 1800, 2000, 0, 0};
  page.PageWidth = 2000;  // 200 mm
  TPrintPageSettings settings;
  settings.FitToWidth = true;
  SetUpPage(settings);
  // 2000 / 254 is 7.874 inches, and 1800 pixels over that are 228.6 per inch.
  EXPECT_EQ(viewer->scaleXPixels, 229) << "Round(1800 / (2000 / 254))";
  // 300 x 229 / 600 is 114.5, which MulDiv rounds up.
  EXPECT_EQ(viewer->scaleYPixels, 115) << "MulDiv(300, 229, 600)";
  EXPECT_EQ(viewer->fontResolution, 115);

  settings.PrintFlags = 1;  // booklet: no fitting
  // The second setup on the same viewer must also undo the first zoom; it does because SetupPage
  // sets both scales afresh.
  SetUpPage(settings);
  EXPECT_EQ(viewer->scaleXPixels, 600);
}

TEST_F(HTMLPrinterTest, ReducedPagesTakeAFractionWithoutCentring) {
  TPrintPageSettings settings;
  settings.CentrePage = true;
  SetUpPage(settings, true);
  EXPECT_EQ(viewer->scaleXPixels, 293) << "Round(600 / 2.05)";
  EXPECT_EQ(viewer->scaleYPixels, 293);
  EXPECT_EQ(viewer->pageHeight, 3276) << "Round(6716 / 2.05)";
  EXPECT_EQ(viewer->layoutWidth, 2274) << "Round(4661 / 2.05)";
  // Centred, the 2274 pixels would start at (4961 - 2274) / 2 = 1343; 150 is the printable edge.
  EXPECT_EQ(printer->LeftEdge, 150) << "not centred";
}

TEST_F(HTMLPrinterTest, CentringKeepsThePageOnThePrintableArea) {
  TPrintPageSettings settings;
  settings.CentrePage = true;
  page.PageWidth = 1270;  // 127 mm: 3000 pixels
  SetUpPage(settings);
  EXPECT_EQ(printer->LeftEdge, (4961 - 3000) / 2);
  page.PageWidth = 2032;  // 4800 pixels: wider than the printable area
  SetUpPage(settings);
  // Centring gives (4961 - 4800) / 2 = 80, but 80 + 4800 passes the right limit of 4811, which
  // pulls the page back to 11; the left limit then raises that to 150.
  EXPECT_EQ(printer->LeftEdge, 150);
}

TEST_F(HTMLPrinterTest, OptionsAlwaysIncludeThePrintersAndCentsFollowTheFormSet) {
  PlainFormSet plain;
  formSet = &plain;
  TPrintPageSettings settings;
  settings.ShowStatusIndicators = true;
  settings.PrintColorMode = 1;
  settings.ChartFillType = 7;
  plain.ModuleFlag = false;
  // The caller asks for cents and the form set's flag is off, so that bit must go while the
  // hyperlink bit stays.
  SetUpPage(settings, false, voShowCents | voShowHyperTextLinks);
  EXPECT_EQ(viewer->options,
            voShowHyperTextLinks | voShowStatusIndicators | voShowLineDecimalSeparators | voShowPageBreaks | voPrinter);
  EXPECT_TRUE(viewer->captionFill);
  EXPECT_EQ(viewer->printColorMode, 1);
  EXPECT_EQ(viewer->chartFillType, 0) << "an unknown fill type";
  plain.ModuleFlag = true;
  settings.PrintColorMode = 5;
  // The opposite case: no options are passed, yet the flag alone brings the cents in. The unknown
  // colour mode 5 also has to switch the caption fill off again.
  SetUpPage(settings);
  EXPECT_TRUE(viewer->options & voShowCents);
  EXPECT_EQ(viewer->printColorMode, 0) << "an unknown colour mode";
  EXPECT_FALSE(viewer->captionFill);
}

TEST_F(HTMLPrinterTest, DeviceCoordinatesStayWithinSixteenBits) {
  SetUpPage({});
  // Set after SetupPage, which would overwrite both; PrintPage reads them from the viewer each
  // time.
  viewer->pageHeight = 7000;
  viewer->laidOutWidth = 100;
  QImage sheet(10, 10, QImage::Format_RGB32);
  QPainter canvas(&sheet);
  printer->PrintPage(canvas, 3, ppAlone, "");
  EXPECT_TRUE(viewer->originMoves.empty()) << "4 x 7000 is within 32767";
  printer->PrintPage(canvas, 5, ppAlone, "");
  // Page 5 ends at 6 x 7000 = 42000, beyond 32767, so the origin moves to its top at 5 x 7000 and
  // the page is painted from 0.
  ASSERT_EQ(viewer->originMoves, std::vector<int32_t>{35000});
  EXPECT_EQ(viewer->painted.back(), (TFrameRect{0, 0, 100, 7000}));
  printer->PrintPage(canvas, 0, ppAlone, "");
  // Seen from origin 35000, page 0 would start at -35000, again outside sixteen bits.
  EXPECT_EQ(viewer->originMoves.back(), 0) << "back near the top";
  EXPECT_EQ(viewer->painted.back(), (TFrameRect{0, 0, 100, 7000}));
}

// A small sheet: 100 x 80 pixels at 254 dpi (a pixel per page unit), the
// printable area from (5, 4) to (95, 76).
class PlacementTest : public HTMLPrinterTest {
 protected:
  PlacementTest() {
    driver.metrics = {254, 254, 90, 72, 100, 80, 5, 4};
    // A QImage made from a size alone has undefined pixels, and the colour searches below would
    // read them.
    printable.fill(Qt::white);
  }
  void Print(int32_t pageIndex, uint8_t position, const std::string& watermark = "") {
    // The painter ends with this function, so the image is complete and free to be read or
    // refilled afterwards.
    QPainter canvas(&printable);
    printer->PrintPage(canvas, pageIndex, position, watermark);
  }
  // The blue area on the printable image, in sheet coordinates.
  QRect BlueOnSheet() const {
    // Collects the smallest rectangle around all blue pixels; it stays empty if there are none.
    // The added 5 and 4 are the printable area's corner, because the image begins there and not at
    // the sheet's.
    QRect area;
    for (int y = 0; y < printable.height(); ++y)
      for (int x = 0; x < printable.width(); ++x)
        if (printable.pixelColor(x, y) == QColor(Qt::blue)) area |= QRect(x + 5, y + 4, 1, 1);
    return area;
  }
  bool AnyRed() const {
    for (int y = 0; y < printable.height(); ++y)
      for (int x = 0; x < printable.width(); ++x) {
        const QColor c = printable.pixelColor(x, y);
        // A range instead of pure red, so that letter edges blended with the page still count.
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
      }
    return false;
  }

  QImage printable{90, 72, QImage::Format_RGB32};
};

TEST_F(PlacementTest, AlonePageGoesBetweenItsEdgesCutToItsHeight) {
  TPrintPageSettings settings;
  settings.LeftMargin = 10;
  settings.TopMargin = 8;
  settings.RightMargin = 20;
  SetUpPage(settings);
  viewer->pageHeight = 30;
  viewer->laidOutWidth = 200;  // wider than the room: cut at the right edge
  Print(2, ppAlone);
  // Page 2 starts at 2 x 30 = 60 in the frame's coordinates, and the full width is asked for
  // although part of it is cut.
  EXPECT_EQ(viewer->painted.back(), (TFrameRect{0, 60, 200, 90}));
  // The right margin leaves 100 - 20 = 80, so 79 is the last column; 30 rows from 8 end at 37.
  EXPECT_EQ(BlueOnSheet(), QRect(QPoint(10, 8), QPoint(79, 37)));
}

TEST_F(PlacementTest, QuartersTakeTheirCornerOfTheSheet) {
  SetUpPage({}, true);
  viewer->pageHeight = 20;
  viewer->laidOutWidth = 30;
  struct Case {
    uint8_t position;
    // The pages sit against the printable area's corners: the right ones start at 95 - 30 = 65,
    // the lower ones at 76 - 20 = 56.
    QRect expected;
  } cases[] = {{ppTopLeft, QRect(5, 4, 30, 20)},
               {ppTopRight, QRect(65, 4, 30, 20)},
               {ppBottomLeft, QRect(5, 56, 30, 20)},
               {ppBottomRight, QRect(65, 56, 30, 20)}};
  for (const Case& c : cases) {
    // Blue left from the previous corner would widen the rectangle found for this one.
    printable.fill(Qt::white);
    Print(1, c.position);
    EXPECT_EQ(BlueOnSheet(), c.expected) << int(c.position);
  }
}

// The watermark is red in full colour (in black and white it is not red).
TEST_F(PlacementTest, WatermarkOnlyOnAPageAloneAndNotWhenStopped) {
  TPrintPageSettings colour;
  colour.PrintColorMode = kPrintFullColour;
  SetUpPage(colour);
  viewer->pageHeight = 72;
  viewer->laidOutWidth = 90;
  Print(0, ppTopLeft, "COPY");
  EXPECT_FALSE(AnyRed()) << "not on a shared sheet";
  // Reaches the painter by way of the viewer: PaintAborted asks the cancel query, which reads this
  // flag.
  printer->Cancelled = true;
  printable.fill(Qt::white);
  Print(0, ppAlone, "COPY");
  EXPECT_FALSE(AnyRed()) << "not after a stop";
  printer->Cancelled = false;
  printable.fill(Qt::white);
  Print(0, ppAlone, "");
  EXPECT_FALSE(AnyRed());
  // No refill is needed, since the line above has just shown the image to be free of red.
  Print(0, ppAlone, "COPY");
  EXPECT_TRUE(AnyRed());
  // Default settings have colour mode 0. The setup also works out page height 76 - 4 = 72 and
  // width 90 again, so neither has to be set by hand.
  SetUpPage({});
  printable.fill(Qt::white);
  Print(0, ppAlone, "COPY");
  EXPECT_FALSE(AnyRed()) << "black and white";
}

TEST_F(HTMLPrinterTest, SystemTextsComeFromTheEventAndTheViewerAsksForTheStop) {
  SetUpPage({});
  std::string text = "unchanged";
  viewer->provider(1, 1, text, 0, 0);
  EXPECT_EQ(text, "unchanged") << "no event";
  // Set after SetupPage on purpose: the provider bound there must find an event that arrives
  // later.
  printer->OnSystemText = [](int32_t pageNo, int32_t kind, std::string& t, uint16_t, int32_t) {
    t = "Page " + std::to_string(pageNo) + " kind " + std::to_string(kind);
  };
  viewer->provider(3, 2, text, 0, 0);
  EXPECT_EQ(text, "Page 3 kind 2");
  // The query comes from the printer's constructor and must still be in place after the binding.
  EXPECT_FALSE(viewer->cancelQuery());
  printer->Cancelled = true;
  EXPECT_TRUE(viewer->cancelQuery());
}

TEST_F(HTMLPrinterTest, PrintsThroughQPdfWriterOnePainterPath) {
  platform::testing::TempHome home;
  TQtPrinterDriver pdfDriver(true);
  const QString file = QString::fromStdString((home.Root() / "page.pdf").string());
  pdfDriver.SetPdfFileName(file);
  pdfDriver.SetPdfResolution(300);
  TKBPrinter pdf(pdfDriver);
  pdf.SetPrinterIndex(static_cast<int>(pdf.Printers().size()) - 1);
  pdf.Title = "page";
  // The document is opened before SetupPage, so the layout measures on its canvas and not on the
  // substitute image.
  pdf.BeginDoc(false);
  printer->SetupPage(pdf, &page, nullptr, nullptr, 0, 0, 0, 0, false, {});
  viewer->text = "Printed page one";
  printer->PrintPage(0, ppAlone, "DRAFT");
  // The document must be closed before the file is read, or the PDF would be incomplete.
  pdf.EndDoc();
  // The turned watermark comes out a letter a line.
  std::string out = Poppler("pdftotext", {"-raw", file, "-"}).toStdString();
  // Without white space the single letters join into DRAFT again, and the page text loses its
  // blanks as well. The cast is needed because isspace is undefined for negative char values.
  std::erase_if(out, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  EXPECT_NE(out.find("Printedpageone"), std::string::npos) << out;
  EXPECT_NE(out.find("DRAFT"), std::string::npos) << out;
  EXPECT_EQ(viewer->layoutDpi, 300);
}

}  // namespace
