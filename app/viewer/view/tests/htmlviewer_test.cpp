#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "base/pixelmath.h"

namespace {

class HtmlViewer : public ::testing::Test, public TPageBuilder {
 protected:
  // An if ... end pair around a text variable; answers the variable.
  THTMLTextVariable* ConditionalVariable(const std::string& condition, const std::string& expression) {
    auto* test = Add(std::make_unique<THTMLIfCondition>());
    test->Condition = condition;
    auto variable = std::make_unique<THTMLTextVariable>();
    variable->Text = expression;
    auto* added = Add(std::move(variable));
    test->ElseIndex = Count();
    Add(std::make_unique<THTMLText>());
    return added;
  }
  // A loop over one group, with rows per repetition, around body objects added by fill.
  THTMLLoop* Loop(int16_t group, int16_t rows, int16_t maxCount) {
    auto* loop = Add(std::make_unique<THTMLLoop>());
    loop->Groups.push_back({group, rows});
    loop->MaxCount = maxCount;
    return loop;
  }
  void EndLoop(THTMLLoop* loop) {
    loop->EndIndex = Count();
    auto end = std::make_unique<THTMLText>();
    end->Text = "end";
    Add(std::move(end));
  }
  int32_t IndexOf(const THTMLObject* object) const {
    for (int32_t i = 0; i < page.Count(); ++i)
      if (page.Object(i) == object) return i;
    return -1;
  }
  std::vector<int16_t> FieldRows() {
    std::vector<int16_t> rows;
    for (TBasicFrame* frame : viewer.CursorMatrix)
      rows.push_back(int16_t{static_cast<TBasicFieldFrame*>(frame)->FieldRef.Row});
    return rows;
  }
};

TEST_F(HtmlViewer, PageFontNamesResolveToTheInstalledMetricTwins) {
  auto times = std::make_unique<THTMLFont>();
  times->SetName("Times New Roman");
  page.Fonts.Insert(static_cast<TObject*>(times.release()));
  Show();
  struct Case {
    uint8_t index;
    const char* family;
  };
  for (const Case& c : {Case{0, "Liberation Sans"}, Case{11, "Liberation Sans Narrow"}, Case{9, "Liberation Mono"},
                        Case{128, "Liberation Serif"}}) {
    EXPECT_EQ(QFontInfo(viewer.MakeFont(c.index, 0)).family().toStdString(), c.family) << int(c.index);
  }
}

TEST_F(HtmlViewer, FontsAreSizedForTheScreenZoomOrThePrintersResolution) {
  viewer.Settings.Zoom = 96;
  Show();
  EXPECT_EQ(viewer.GetFont(0).Size(), -13);  // -(10 x 96 / 72) = -13.33
  EXPECT_EQ(viewer.GetFont(8).Size(), -11);  // -(8 x 96 / 72) = -10.67, rounded away from zero
  const int32_t screenAscent = viewer.GetFont(0).GetAscent();

  QImage printer(100, 100, QImage::Format_RGB32);
  printer.setDotsPerMeterX(23622);  // 600 dots per inch
  printer.setDotsPerMeterY(23622);
  THTMLViewer paper;
  paper.Settings.Printing = true;
  paper.Settings.Zoom = 600;
  paper.SetData(&page);
  paper.LayoutForWidth(&printer, 4000);
  EXPECT_EQ(paper.GetFont(0).Size(), 10);  // points on the device
  EXPECT_NEAR(paper.GetFont(0).GetAscent(), screenAscent * 600 / 96, screenAscent);
}

TEST_F(HtmlViewer, APageFontWithoutAPageRaises) {
  EXPECT_THROW(viewer.GetFont(128), Exception);
  Show();
  EXPECT_THROW(viewer.GetFont(128), Exception);  // the page has no fonts
}

// A device of the given resolution, as a printer or a screen.
QImage DeviceOf(int dotsPerInch) {
  QImage device(100, 100, QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch / 0.0254));
  device.setDotsPerMeterX(dotsPerMeter);
  device.setDotsPerMeterY(dotsPerMeter);
  return device;
}

struct TFontSetup {
  const char* Name;
  int32_t Points;
  uint8_t Style = 0;
};

void SetFont(THTMLFont& font, const TFontSetup& setup) {
  font.SetName(setup.Name);
  font.SetStyle(setup.Style);
  font.SetNominalSize(setup.Points);
}

std::unique_ptr<TFontCollection> PageFonts(const std::vector<TFontSetup>& setups) {
  auto collection = std::make_unique<TFontCollection>();
  for (const TFontSetup& setup : setups) {
    auto* font = new THTMLFont();
    SetFont(*font, setup);
    collection->Insert(static_cast<TObject*>(font));
  }
  return collection;
}

// Every font index of the fonts: the built-in ones, then the page's.
std::vector<uint8_t> FontIndexes(int32_t pageFonts) {
  std::vector<uint8_t> indexes;
  for (int i = 0; i < kBuiltInFontCount; ++i) indexes.push_back(static_cast<uint8_t>(i));
  for (int i = 0; i < pageFonts; ++i) indexes.push_back(static_cast<uint8_t>(kFirstPageFont + i));
  return indexes;
}

// ScaleTo measures only the largest font of each face; its answer must be
// the widest average width of every font measured one by one, whichever
// font is the widest: a built-in, a larger page font of a built-in face, a
// face of the page alone, sizes in pixels and points mixed.
TEST(DeviceFonts, TheWidestAverageWidthIsTheWidestOfEveryFontMeasuredOneByOne) {
  TestWidgetApplication();
  struct Case {
    const char* name;
    int dotsPerInch;
    int32_t zoom;
    bool printing;
    std::vector<TFontSetup> pageFonts;
  };
  const std::vector<Case> cases = {
      {"screen, built-in fonts", 96, 100, false, {}},
      {"small zoom", 96, 30, false, {TFontSetup{"Arial", 9}}},
      {"a larger page font of a built-in face",
       96,
       100,
       false,
       {TFontSetup{"Arial", 8}, TFontSetup{"Arial", 40}, TFontSetup{"Arial", 12, kFontBold}}},
      {"a wide face of the page alone",
       96,
       150,
       false,
       {TFontSetup{"Times New Roman", 12}, TFontSetup{"Courier New", 30}, TFontSetup{"Courier New", 7}}},
      {"styles apart",
       96,
       100,
       false,
       {TFontSetup{"Times New Roman", 29, kFontBold}, TFontSetup{"Times New Roman", 30},
        TFontSetup{"Arial", 20, kFontItalic | kFontUnderline}}},
      {"pixels and points mixed on a printer",
       600,
       600,
       true,
       {TFontSetup{"Arial", -200}, TFontSetup{"Arial", 30}, TFontSetup{"No Such Face", 18}}},
      {"printer, built-in fonts", 300, 300, true, {}},
  };
  for (const Case& c : cases) {
    QImage device = DeviceOf(c.dotsPerInch);
    const auto pageFonts = PageFonts(c.pageFonts);
    TDeviceFonts fonts;
    fonts.SetPageFonts(c.pageFonts.empty() ? nullptr : pageFonts.get());
    fonts.ScaleTo(&device, c.zoom, c.printing);
    const int32_t answer = fonts.DefaultMinSlot();

    int32_t widest = 0;
    for (uint8_t index : FontIndexes(pageFonts->Count()))
      widest = std::max(widest, MeasuredFontMetrics(fonts.GetFont(index), &device).AverageCharWidth);
    EXPECT_GT(widest, 0) << c.name;
    EXPECT_EQ(answer, 10 * widest) << c.name;
  }
}

// The shortcut above holds because a face's average character width never
// shrinks as its size grows; this pins that for the faces pages name.
TEST(DeviceFonts, AFacesAverageWidthNeverShrinksAsItGrows) {
  TestWidgetApplication();
  QImage printer = DeviceOf(600);
  for (const TFontSetup& face :
       {TFontSetup{"Arial", 1}, TFontSetup{"Arial", 1, kFontBold}, TFontSetup{"Arial", 1, kFontItalic},
        TFontSetup{"Arial Narrow", 1}, TFontSetup{"Courier New", 1}, TFontSetup{"Times New Roman", 1},
        TFontSetup{"Times New Roman", 1, kFontBold}}) {
    for (int32_t sign : {-1, 1}) {  // pixels on the screen, points on the printer
      THTMLFont font;
      SetFont(font, face);
      int32_t previous = 0;
      for (int32_t size = 1; size <= 150; ++size) {
        font.SetSize(sign * size);
        const int32_t width = MeasuredFontMetrics(font, sign < 0 ? nullptr : &printer).AverageCharWidth;
        ASSERT_GE(width, previous) << face.Name << " style " << int(face.Style) << " size " << sign * size;
        previous = width;
      }
    }
  }
}

// ScaleTo reads the largest size of a face from the engine of its page font
// copied at that size; that must answer, to the pixel, what measuring the
// face at that size answers, for the faces pages name, from small and large
// loaded sizes to every size up to 150 pixels. Sizes in points are left to
// the measuring.
TEST(DeviceFonts, AFaceLoadedAtOneSizeAnswersTheAverageWidthMeasuredAtAnother) {
  TestWidgetApplication();
  for (const TFontSetup& face :
       {TFontSetup{"Arial", 1}, TFontSetup{"Arial", 1, kFontBold}, TFontSetup{"Arial", 1, kFontItalic},
        TFontSetup{"Arial Narrow", 1}, TFontSetup{"Courier New", 1}, TFontSetup{"Times New Roman", 1},
        TFontSetup{"Times New Roman", 1, kFontBold}}) {
    THTMLFont loaded, other;
    SetFont(loaded, face);
    SetFont(other, face);
    for (int32_t loadedSize : {1, 13, 40}) {
      loaded.SetSize(-loadedSize);
      for (int32_t size = 1; size <= 150; ++size) {
        other.SetSize(-size);
        const std::optional<int32_t> scaled = ScaledAverageCharWidth(loaded, other);
        ASSERT_TRUE(scaled.has_value()) << face.Name << " loaded at " << loadedSize;
        ASSERT_EQ(*scaled, MeasuredFontMetrics(other, nullptr).AverageCharWidth)
            << face.Name << " style " << int(face.Style) << " loaded at " << loadedSize << " size " << size;
      }
    }
    loaded.SetSize(12);
    other.SetSize(-20);
    EXPECT_FALSE(ScaledAverageCharWidth(loaded, other).has_value()) << face.Name << " in points";
    EXPECT_FALSE(ScaledAverageCharWidth(other, loaded).has_value()) << face.Name << " in points";
  }
}

// Fonts are measured when first asked for, on the device and at the size
// of the last ScaleTo: never metrics of an earlier size.
TEST(DeviceFonts, EachFontAnswersItsMetricsOnTheDeviceAtItsCurrentSize) {
  TestWidgetApplication();
  QImage screen = DeviceOf(96);
  const auto pageFonts = PageFonts({TFontSetup{"Times New Roman", 11}, TFontSetup{"Arial", 30, kFontBold}});
  TDeviceFonts fonts;
  fonts.SetPageFonts(pageFonts.get());
  for (int32_t zoom : {100, 250, 100}) {
    fonts.ScaleTo(&screen, zoom, false);
    for (uint8_t index : FontIndexes(pageFonts->Count())) {
      const THTMLFont& font = fonts.GetFont(index);
      const TFontMetricsRecord expected = MeasuredFontMetrics(font, &screen);
      EXPECT_EQ(font.Size(), -MulDiv(font.NominalSize(), zoom, 72)) << int(index);
      EXPECT_EQ(font.GetAscent(), expected.Ascent) << "zoom " << zoom << " font " << int(index);
      EXPECT_EQ(font.GetLineHeight(), expected.Ascent + expected.Descent) << "zoom " << zoom << " font " << int(index);
      EXPECT_EQ(font.GetAverageCharWidth(), expected.AverageCharWidth) << "zoom " << zoom << " font " << int(index);
    }
  }
  // Page fonts set anew stay at their nominal size, unmeasured, until the
  // next ScaleTo sizes them.
  fonts.SetPageFonts(pageFonts.get());
  EXPECT_FALSE(fonts.GetFont(kFirstPageFont).Measured());
  EXPECT_EQ(fonts.GetFont(kFirstPageFont).Size(), 11);
  EXPECT_TRUE(fonts.GetFont(0).Measured());
}

// The measurer keeps its answers; each must be what a new measurer over the
// fonts as they are now answers, whatever was sized, selected or kept before.
TEST(DeviceFonts, TheMeasurersKeptAnswersAreThoseOfTheFontsAsTheyAreNow) {
  TestWidgetApplication();
  QImage screen = DeviceOf(96);
  const auto arial = PageFonts({TFontSetup{"Arial", 10}});
  const auto courier = PageFonts({TFontSetup{"Courier New", 10}});
  TDeviceFonts fonts;
  fonts.SetPageFonts(arial.get());
  TDeviceMeasure measure(fonts);
  auto answers = [](ITextMeasure& m) {
    const TTextMetrics metrics = m.Metrics();
    const TTextExtent extent = m.Extent("Income tax due");
    return std::vector<int32_t>{extent.Width,
                                extent.Height,
                                metrics.Ascent,
                                metrics.Descent,
                                metrics.InternalLeading,
                                metrics.ExternalLeading,
                                metrics.AverageCharWidth};
  };
  auto freshAnswers = [&](uint8_t index, uint16_t style) {
    TDeviceMeasure fresh(fonts);
    fresh.SelectFont(index, style);
    return answers(fresh);
  };
  auto select = [&](uint8_t index, uint16_t style) {
    measure.SelectFont(index, style);
    return answers(measure);
  };

  fonts.ScaleTo(&screen, 100, false);
  const std::vector<int32_t> atZoom100 = select(0, 0);
  EXPECT_NE(select(0, kFontBold), atZoom100) << "style bits are part of the font";
  EXPECT_NE(select(9, 0), atZoom100);
  EXPECT_EQ(select(0, 0), atZoom100);

  fonts.ScaleTo(&screen, 200, false);
  const std::vector<int32_t> atZoom200 = select(0, 0);
  EXPECT_EQ(atZoom200, freshAnswers(0, 0));
  EXPECT_GT(atZoom200[0], atZoom100[0]);

  // Sized again while a font is selected: the selected font is the one made
  // at the earlier size until selected again.
  fonts.ScaleTo(&screen, 100, false);
  EXPECT_EQ(answers(measure), atZoom200);
  EXPECT_EQ(select(0, 0), atZoom100);

  // The same page font index in other page fonts.
  const std::vector<int32_t> arialPageFont = select(kFirstPageFont, 0);
  fonts.SetPageFonts(courier.get());
  fonts.ScaleTo(&screen, 100, false);
  const std::vector<int32_t> courierPageFont = select(kFirstPageFont, 0);
  EXPECT_NE(courierPageFont, arialPageFont);
  EXPECT_EQ(courierPageFont, freshAnswers(kFirstPageFont, 0));
}

// Words of every byte a page's text can hold, five bytes a word, then
// words of random bytes (a fixed seed) with ligature pairs among them.
std::vector<std::string> MeasuredTexts() {
  std::vector<std::string> texts;
  std::string all;
  for (int byte = 0x01; byte <= 0xFF; ++byte) all.push_back(static_cast<char>(byte));
  for (std::size_t i = 0; i < all.size(); i += 5) texts.push_back(all.substr(i, 5));
  std::mt19937 random(20030405);
  std::uniform_int_distribution<int> length(1, 12), byte(0x20, 0xFF);
  for (int i = 0; i < 120; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text.push_back(static_cast<char>(byte(random)));
    texts.push_back(text);
  }
  for (const char* text : {"office", " fifty-five", "Waffle", "AVATAR", "To",
                           "\xA3"
                           "1,234.56",
                           "x\ty",
                           "ab\xAD"
                           "cd"})
    texts.emplace_back(text);
  return texts;
}

// A text measured from its characters' advances has exactly the width the
// shaper gives it, in every face, style and size the pages use, on screen
// and on paper; a face that substitutes glyphs (ligatures) is shaped.
TEST(DeviceFonts, EveryTextMeasuresTheWidthTheShaperGivesIt) {
  TestWidgetApplication();
  const auto page = PageFonts({TFontSetup{"Times New Roman", 11}, TFontSetup{"DejaVu Sans", 12},
                               TFontSetup{"Arial", 9, kFontItalic}, TFontSetup{"Arial", 7}});
  const std::vector<std::string> texts = MeasuredTexts();
  struct Case {
    int dotsPerInch;
    int32_t zoom;
    bool printing;
  };
  for (const Case& c : {Case{96, 100, false}, Case{96, 150, false}, Case{600, 600, true}}) {
    QImage device = DeviceOf(c.dotsPerInch);
    TDeviceFonts fonts;
    fonts.SetPageFonts(page.get());
    fonts.ScaleTo(&device, c.zoom, c.printing);
    TDeviceMeasure measure(fonts);
    for (const uint8_t index : FontIndexes(page->Count())) {
      for (const uint16_t style : {uint16_t{0}, uint16_t{kFontBold | kFontItalic}, uint16_t{kFontUnderline}}) {
        measure.SelectFont(index, style);
        const QFontMetricsF shaper(fonts.MakeFont(index, style), &device);
        for (const std::string& text : texts) {
          ASSERT_EQ(measure.Extent(text).Width, std::lround(shaper.horizontalAdvance(ScreenText(text))))
              << "font " << int(index) << " style " << style << " zoom " << c.zoom << " text \"" << text << '"';
        }
      }
    }
  }
}

TEST_F(HtmlViewer, ScalesTruncateButKeepOnePixelForAPositiveLength) {
  viewer.SetScaleX(1, 254);
  EXPECT_EQ(viewer.ScaleX(1), 1);
  EXPECT_EQ(viewer.ScaleX(-1), 0);
  EXPECT_EQ(viewer.ScaleX(-254), -1);
  EXPECT_EQ(viewer.ScaleX(600), 2);
  EXPECT_EQ(viewer.CheckSize, 1);
}

TEST_F(HtmlViewer, AScaleOfZeroChangesNothing) {
  Field(kFieldAmount, 1, 0);
  viewer.SetScaleX(3, 2);
  Show();
  ASSERT_EQ(viewer.CursorMatrix.size(), 1u);
  const TBasicFrame* laidOut = viewer.CursorMatrix.front();
  viewer.SetScaleX(0, 240);
  EXPECT_EQ(viewer.ScaleX(2), 3);
  EXPECT_EQ(viewer.LaidOutWidth, 700);  // kept, with its tree
  EXPECT_EQ(viewer.CursorMatrix.front(), laidOut);
  viewer.SetScaleX(1, 1);
  EXPECT_EQ(viewer.LaidOutWidth, 0);  // a new scale throws the tree away
  EXPECT_TRUE(viewer.CursorMatrix.empty());
}

TEST_F(HtmlViewer, AWindowWidePageTakesTheWidthLessItsBordersAndOnlyOnce) {
  Field(kFieldAmount, 1, 0);
  viewer.Settings.WhiteBorder = 10;
  Show(700);
  EXPECT_EQ(viewer.LaidOutWidth, 680);
  EXPECT_EQ(viewer.ClientRect.Left, 10);
  const TBasicFrame* laidOut = viewer.CursorMatrix.front();
  viewer.LayoutForWidth(&image, 700);
  EXPECT_EQ(viewer.CursorMatrix.front(), laidOut);
  page.PageWidth = 500;
  viewer.LayoutForWidth(&image, 700);
  EXPECT_EQ(viewer.LaidOutWidth, 500);  // a page of its own width ignores the window
}

TEST_F(HtmlViewer, LoopsRepeatOncePerBlockOfRows) {
  struct Case {
    int32_t rows;
    int16_t perRepetition, maxCount;
    const char* repetitions;
  };
  for (const Case& c : {Case{7, 3, 0, "3"}, Case{7, 3, 2, "2"}, Case{0, 3, 0, "1"}, Case{0, 3, 5, "1"},
                        Case{6, 3, 0, "2"}, Case{7, 0, 0, "7"}, Case{7, -2, 0, "7"}}) {
    THTMLData loopPage;
    auto* loop = new THTMLLoop();
    loop->Groups.push_back({4, c.perRepetition});
    loop->MaxCount = c.maxCount;
    loopPage.AddFormat(loop, {});
    client.RowCounts[4] = c.rows;
    THTMLViewer v;
    v.SetClient(&client);
    v.SetData(&loopPage);
    EXPECT_EQ(v.LoopCountText(1), c.repetitions) << c.rows << " rows by " << c.perRepetition;
  }
}

TEST_F(HtmlViewer, ATableWithTheExtraRowFlagCountsOneRowMore) {
  auto* table = Add(std::make_unique<THTMLTable>());
  table->Group = 6;
  table->TableFlags = 2;
  auto* fixed = Add(std::make_unique<THTMLTable>());
  fixed->Group = 6;
  fixed->FixedRows = 3;
  client.RowCounts[6] = 4;
  viewer.SetClient(&client);
  EXPECT_TRUE(viewer.SetData(&page));
  EXPECT_EQ(viewer.VariableText(IndexOf(table)), "5");
  EXPECT_EQ(viewer.VariableText(IndexOf(fixed)), "");
  EXPECT_FALSE(viewer.Reevaluate());
  client.RowCounts[6] = 5;
  EXPECT_TRUE(viewer.Reevaluate());
  EXPECT_EQ(viewer.VariableText(IndexOf(table)), "6");
}

TEST_F(HtmlViewer, AConditionTurnedFalseKeepsTheTextOfAVariableInsideIt) {
  client.Evaluator.AddNumberVariable("SHOWN", "", kAmountScale);
  client.Evaluator.AddTextVariable("NAME", "first", "");
  THTMLTextVariable* variable = ConditionalVariable("SHOWN", "NAME");
  viewer.SetClient(&client);
  EXPECT_TRUE(viewer.SetData(&page));
  const int32_t test = IndexOf(variable) - 1;
  EXPECT_TRUE(viewer.ConditionBit(test));
  EXPECT_EQ(viewer.VariableText(IndexOf(variable)), "first");

  client.Evaluator.AddNumberVariable("SHOWN", "", 0);
  client.Evaluator.AddTextVariable("NAME", "second", "");
  EXPECT_TRUE(viewer.Reevaluate());
  EXPECT_FALSE(viewer.ConditionBit(test));
  EXPECT_EQ(viewer.VariableText(IndexOf(variable)), "first");
  EXPECT_FALSE(viewer.Reevaluate());
}

TEST_F(HtmlViewer, FieldTypesChooseTheirFrameClass) {
  for (uint8_t type : {0, 2, 8, 10, 11, 14, 16, 200}) Field(type, 1, 0);
  Show();
  ASSERT_EQ(viewer.CursorMatrix.size(), 8u);
  auto check = [&](std::size_t i) { return dynamic_cast<TCheckFrame*>(viewer.CursorMatrix[i]); };
  ASSERT_TRUE(check(0));
  EXPECT_EQ(check(0)->CheckStyle, -1);
  EXPECT_TRUE(dynamic_cast<TFieldFrame*>(viewer.CursorMatrix[1]));
  EXPECT_EQ(check(2)->CheckStyle, 0);
  EXPECT_EQ(check(3)->CheckStyle, 2);
  EXPECT_TRUE(dynamic_cast<TSliderFrame*>(viewer.CursorMatrix[4]));
  EXPECT_TRUE(dynamic_cast<TFieldFrame*>(viewer.CursorMatrix[5]));
  EXPECT_EQ(check(6)->CheckStyle, -1);
  EXPECT_EQ(check(7)->CheckStyle, -1);
}

TEST_F(HtmlViewer, RepetitionKOfALoopShowsRowsKTimesItsRowsOn) {
  client.RowCounts[5] = 6;
  THTMLLoop* loop = Loop(5, 2, 0);
  Field(kFieldAmount, 5, 0);  // directly in the body
  auto* frame = Add(std::make_unique<THTMLTextFrame>());
  Field(kFieldAmount, 5, 1);  // inside a frame of the body
  frame->EndIndex = Count();
  EndLoop(loop);
  Field(kFieldAmount, 5, 2);  // after the loop: its own row
  Show();
  EXPECT_EQ(FieldRows(), (std::vector<int16_t>{0, 0, 2, 2, 4, 4, 0}));
}

TEST_F(HtmlViewer, TheSlipReachesTheFieldsReferences) {
  Field(kFieldAmount, 1, 0);
  viewer.SetSlip(3);
  Show();
  EXPECT_EQ(static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.front())->FieldRef.Copy, 3);
  viewer.SetSlip(1);
  EXPECT_EQ(static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.front())->FieldRef.Copy, 1);
}

}  // namespace
