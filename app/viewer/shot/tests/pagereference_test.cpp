// A page built with the page model, rendered as the screenshot tool renders
// a form page and compared with the reference image kept beside this test:
// its printed pages each carry the running header at the top and the
// footer at the end, with a bar chart and a metafile picture in the flow.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/viewer/framepaint/testing/metafilesample.h"
#include "app/viewer/frames/chartdata.h"
#include "app/viewer/shot/shotrender.h"
#include "app/viewer/view/testing/viewtesting.h"
#include "framework/graphinterfaces.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefont.h"
#include "framework/pageformat/pageframes.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"
#include "testpaths.h"

namespace {

constexpr uint8_t kPageFont = 128;  // the page's first font

// Tax by year as a bar chart.
class TTaxBars : public TChartData {
 public:
  // This answer is what makes the unchecked cast in SetChart valid: the chart handed over has to
  // be a bar graph.
  int32_t ChartKind() override { return ckBar; }
  void SetChart(IUnknown* chart) override { bars_ = static_cast<IKBBarGraph*>(chart); }
  void SetCopy(int16_t) override {}
  void Reload() override {
    // Emptied first, so that a second Reload does not double the bars. SetChart must have run
    // before, as bars_ starts out null.
    bars_->Clear();
    const long double values[] = {1200, 1850, 1600};
    bars_->AddItem("2001", {values, 1});
    // Each year gets a slice of one value: values + 1 with length 1 is the 1850 alone.
    bars_->AddItem("2002", {values + 1, 1});
    bars_->AddItem("2003", {values + 2, 1});
  }
  void GetHint(const std::string&, int64_t, int64_t, int32_t, std::string&) override {}

 private:
  IKBBarGraph* bars_ = nullptr;
};

// Builds a page object by object and renders it. The helpers append to the same page, so the order
// in which a test calls them is the order of the flow.
class PageReference : public ::testing::Test {
 protected:
  PageReference() {
    // Qt needs its application object before text can be measured or painted.
    TestWidgetApplication();
    auto* font = new THTMLFont;
    font->SetName("Liberation Sans");
    font->SetNominalSize(9);
    // Inserted before any other font, since kPageFont refers to the first one.
    page.Fonts.Insert(ObjectItem(font));
    page.BackColor = page.AddColor(Colour(0xFFFFFF));
    // Kept because the text and borders below name their colour by this index, not by its RGB
    // value.
    black = page.AddColor(Colour(0));
    // At the default zoom, 700 * 100 / 240 gives about 291 pixels.
    page.PageHeight = 700;  // page units: about 290 pixels a page
  }
  static TColorEntry Colour(int32_t rgb) {
    TColorEntry entry;
    entry.Colors[0] = entry.Colors[3] = entry.Colors[4] = entry.Colors[5] = rgb;
    return entry;
  }
  template <class T>
  T* Add(T* object) {
    // The object goes in before the caller fills it; the returned pointer is to that same object,
    // so later settings still reach the page.
    page.AddFormat(object, TPageObjectRecord{});
    return object;
  }
  void Paragraph(const std::string& text) {
    auto* run = Add(new THTMLText);
    run->Text = text;
    run->Attr = TTextAttr{0, black, 0, kPageFont};
    // Ends the line, so that whatever is added next starts below the text.
    Add(new THTMLBreak);
  }
  // A boxed running header or footer of one line.
  void Running(uint8_t role, const std::string& text) {
    auto* frame = Add(new THTMLTextFrame);
    frame->FrameOption = role;
    frame->Border = {0, 1, 0, 1};
    frame->BorderColor = black;
    frame->BackColor = page.BackColor;
    Paragraph(text);
    // Set only after the content is in, because it marks where the frame's content stops. On a
    // page empty before the call, the frame, its text and the break make three objects, so the
    // value is 3.
    frame->EndIndex = static_cast<int16_t>(page.Count());
  }
  void Chart() {
    auto* chart = Add(new THTMLGraph);
    // Must match the name tested in Render, or the source there answers null and the chart gets no
    // bars.
    chart->Provider = "TAXBARS";
    chart->OuterWidth = 900;
    chart->ContentHeight = 400;
    chart->Border = {1, 1, 1, 1};
    chart->BorderColor = black;
    chart->BackColor = page.BackColor;
    Add(new THTMLBreak);
  }
  void Picture() {
    auto* graphic = Add(new THTMLGraphic);
    graphic->ContentWidth = 240;
    graphic->ContentHeight = 120;
    graphic->BackColor = page.BackColor;
    auto picture = std::make_unique<THTMLPicture>();
    picture->Type = 1;
    // The last argument is a Windows colour, with blue in the high byte of the three: 0x00FF0000
    // is the pure blue the test looks for.
    picture->Data = metafilesample::FilledRectangle(192, 96, 96, 0, 192, 96, 0x00FF0000);
    graphic->Pictures[THTMLGraphic::kPicture] = std::move(picture);
    Add(new THTMLBreak);
  }
  QImage Render() {
    TShotPage shot;
    shot.Page = &page;
    shot.Client = &client;
    shot.ChartDataSource = [](IKBClient&, const std::string& provider, int16_t) -> std::unique_ptr<TChartData> {
      if (provider != "TAXBARS") return nullptr;
      return std::make_unique<TTaxBars>();
    };
    // The default view has PrintedPage 0, so the image holds all the printed pages, one below the
    // other.
    return RenderPageImage(shot, TShotView{});
  }

  THTMLData page;
  uint8_t black = 0;
  TTestClient client;
};

// Only an exact match counts, so a solid area is found but a blended edge is not.
bool HasColour(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

TEST_F(PageReference, HeaderFooterChartAndMetafileMatchTheReference) {
  // The header and footer are defined ahead of the flow, although the footer shows at the end of a
  // page.
  Running(kFrameRoleHeader, "Tax calculation summary");
  Running(kFrameRoleFooter, "Keep this page with your return");
  Paragraph("Tax by year");
  Chart();
  Paragraph("Signature");
  Picture();
  // Enough lines to carry the flow past one printed page, so that the header and footer are seen
  // to repeat.
  for (int i = 1; i <= 16; ++i) Paragraph("Note " + std::to_string(i));
  const QImage image = Render();
  // Tested apart from the reference, so a picture that was not painted is named in the failure.
  EXPECT_TRUE(HasColour(image, QColor(0, 0, 255))) << "the metafile's blue rectangle";

  ExpectImageLooksLikeReference(image, "app/viewer/shot/tests/reference/header-footer-chart.png");
}

}  // namespace
