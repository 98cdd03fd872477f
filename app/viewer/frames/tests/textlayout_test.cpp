/*
 * Lays out runs of text, tabs, breaks, loops and glyphs and checks the resulting lines to the
 * pixel. The fixed character metrics allow expected positions to be worked out by hand. A test
 * adds objects to viewer.Page, may change the leading format, and calls Layout, which builds a new
 * root frame over the whole page. RunTexts and RunXs then reduce a line to the texts and left
 * edges of its text runs, while hit tests and rectangles are asked of the frame itself.
 */
#include <gtest/gtest.h>

#include "app/viewer/frames/glyphs.h"
#include "app/viewer/frames/runpieces.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/frames/textframe.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pageframes.h"

namespace {

// Fixed metrics: every character 6 pixels wide, lines 13 high (ascent 10).
class TextLayout : public ::testing::Test {
 protected:
  // Relies on the page's first object being a format; the cast is unchecked. After FreeAll a
  // format has to be added again before this may be called.
  THTMLFormat& Format() { return *static_cast<THTMLFormat*>(viewer.Page.Object(0)); }
  THTMLText* Text(const std::string& text, int16_t number = 0) {
    auto object = std::make_unique<THTMLText>();
    object->Text = text;
    object->Number = number;
    return viewer.Add(std::move(object));
  }
  THTMLBreak* Break(uint8_t kind, int16_t height = 0) {
    auto object = std::make_unique<THTMLBreak>();
    object->BreakKind = kind;
    object->Height = height;
    return viewer.Add(std::move(object));
  }
  // Lays the whole page out as the root frame.
  TTextFrame& Layout(int32_t width) {
    // The previous root is destroyed here, so lines and references taken from an earlier layout
    // must not be used afterwards.
    root = std::make_unique<TTextFrame>(&viewer, 0, -1, nullptr);
    root->StartPos = MakePos(0, 0);
    root->EndPos = MakePos(viewer.Page.Count(), 0);
    root->Layout(width, 0);
    return *root;
  }
  // The texts of a line's text runs.
  std::vector<std::string> RunTexts(const TTextLine& line) {
    // Gives one string per text run. Fills and other kinds are skipped, so a text split by a
    // decimal stop shows up as two strings.
    std::vector<std::string> texts;
    for (const TLineRun& run : line.Runs) {
      if (run.Kind != TLineRun::kText) continue;
      std::string text;
      // The comma expression appends the piece and then returns true as the callback's result.
      WalkRunPieces(viewer, run, false, [&](const TRunPiece& p) { return text += p.Text, true; });
      texts.push_back(text);
    }
    return texts;
  }
  std::vector<int32_t> RunXs(const TTextLine& line) {
    std::vector<int32_t> xs;
    for (const TLineRun& run : line.Runs)
      if (run.Kind == TLineRun::kText) xs.push_back(run.X);
    return xs;
  }

  TTestViewer viewer;
  std::unique_ptr<TTextFrame> root;
};

TEST_F(TextLayout, AnEmptyRangeGivesNoLinesAndNoSize) {
  TTextFrame frame(&viewer, 0, -1, nullptr);
  frame.StartPos = frame.EndPos = MakePos(0, 0);
  frame.Layout(0, 0);
  EXPECT_TRUE(frame.Lines.empty());
  EXPECT_EQ(frame.ContentHeight, 0);
  EXPECT_EQ(frame.LineWidth, 0);
}

TEST_F(TextLayout, ARangePastThePagesObjectsEndsWithThem) {
  Text("abc");
  TTextFrame frame(&viewer, 0, -1, nullptr);
  frame.StartPos = MakePos(0, 0);
  frame.EndPos = MakePos(40, 0);
  frame.Layout(100, 0);
  ASSERT_EQ(frame.Lines.size(), 1u);
  EXPECT_EQ(frame.ContentHeight, 13);
}

TEST_F(TextLayout, WordsWrapWithTheirLeadingBlanks) {
  Text("aaa bbb ccc");
  // Seven characters take 42 of the 50, and " ccc" would bring the line to 66. The blank dropped
  // at the wrap is not counted in the content width either, which stays 42.
  TTextFrame& frame = Layout(50);
  ASSERT_EQ(frame.Lines.size(), 2u);
  EXPECT_EQ(RunTexts(frame.Lines[0]), std::vector<std::string>{"aaa bbb"});
  EXPECT_EQ(RunTexts(frame.Lines[1]), std::vector<std::string>{"ccc"}) << "the blank before a wrapped word is dropped";
  EXPECT_EQ(frame.Lines[1].Top, 13);
  EXPECT_EQ(frame.ContentHeight, 26);
  EXPECT_EQ(frame.ContentWidth, 42);
}

TEST_F(TextLayout, AHyphenStaysWithItsWord) {
  Text("a well-known");
  // The whole text needs 72. If a hyphen allowed a break, "a well-" with its 42 would stay on the
  // first line. Instead the word of 60 moves down complete. At width 40 it fits no line, and six
  // characters, 36 wide, are kept on the second.
  TTextFrame& frame = Layout(70);
  ASSERT_EQ(frame.Lines.size(), 2u);
  EXPECT_EQ(RunTexts(frame.Lines[0]), std::vector<std::string>{"a"});
  EXPECT_EQ(RunTexts(frame.Lines[1]), std::vector<std::string>{"well-known"});
  EXPECT_EQ(RunTexts(Layout(40).Lines[1]), std::vector<std::string>{"well-k"})
      << "a word wider than an empty line is cut after what fits";
}

TEST_F(TextLayout, ATabEndsTheLineInACentredParagraph) {
  Format().Alignment = 2;
  Text("ab\tcd");
  TTextFrame& frame = Layout(200);
  ASSERT_EQ(frame.Lines.size(), 2u);
  EXPECT_EQ(RunXs(frame.Lines[0]), std::vector<int32_t>{(200 - 12) / 2});
  EXPECT_EQ(RunTexts(frame.Lines[1]), std::vector<std::string>{"cd"});
}

// Three characters are 18 wide, so the text starts 18 left of the right edge. That edge is the
// layout width or, with a width of 0, the positive right indent.
TEST_F(TextLayout, RightAlignmentNeedsAWidthOrAPositiveRightIndent) {
  Format().Alignment = 1;
  Text("abc");
  EXPECT_EQ(RunXs(Layout(0).Lines[0]), std::vector<int32_t>{0}) << "no width: laid out left";
  EXPECT_EQ(RunXs(Layout(100).Lines[0]), std::vector<int32_t>{100 - 18});
  Format().RightIndent = 60;
  EXPECT_EQ(RunXs(Layout(0).Lines[0]), std::vector<int32_t>{60 - 18});
}

TEST_F(TextLayout, ADecimalTabAlignsTheFullStopOnTheStop) {
  // The part before the full stop is 12 wide and ends at the stop, so it starts at 88. The part
  // from the full stop on starts at 100, which is why the text becomes two runs.
  Format().Tabs.push_back({100, 3, {0, 0, 0, 0}});
  Text("\t12.50");
  TTextFrame& frame = Layout(300);
  ASSERT_EQ(frame.Lines.size(), 1u);
  EXPECT_EQ(RunXs(frame.Lines[0]), (std::vector<int32_t>{88, 100}));
  EXPECT_EQ(RunTexts(frame.Lines[0]), (std::vector<std::string>{"12", ".50"}));
}

TEST_F(TextLayout, ALeftStopBehindTheTextStartsANewLineThenApplies) {
  // Eight characters end at 48, already past the stop at 30. The tab therefore opens a second line
  // and fills it from 0 to 30 before the text that follows.
  Text("abcdefgh");
  auto tab = std::make_unique<THTMLTab>();
  tab->Stop = {30, 0, {1, '.', 0, 0}};
  const int32_t tabIndex = viewer.IndexOf(viewer.Add(std::move(tab)));
  Text("x");
  TTextFrame& frame = Layout(300);
  ASSERT_EQ(frame.Lines.size(), 2u);
  EXPECT_EQ(RunXs(frame.Lines[1]), std::vector<int32_t>{30});
  ASSERT_EQ(frame.Lines[1].Runs.size(), 2u);
  const TLineRun& fill = frame.Lines[1].Runs[0];
  EXPECT_EQ(fill.Kind, TLineRun::kFill);
  EXPECT_EQ(fill.X, 0);
  EXPECT_EQ(fill.X2, 30);
  EXPECT_EQ(fill.Leader, ".");
  EXPECT_EQ(frame.ObjectAt({10, 13 + 5}).Object, viewer.Page.Object(tabIndex)) << "a click on the fill gives the tab";
}

TEST_F(TextLayout, APageBreakNeedsMoreThanFivePixelsAndItsHeightUsed) {
  struct Case {
    bool textBefore;
    int16_t height;
    std::size_t breaks;
  };
  // The line of text uses 13 of the page. A break of height 13 does nothing because 13 is not more
  // than 13, while a height of 12 lets it through. Without text nothing has been used, so even a
  // height of 0 gives no break.
  for (const Case& c : {Case{false, 0, 0}, Case{true, 0, 1}, Case{true, 13, 0}, Case{true, 12, 1}}) {
    viewer.Page.FreeAll();
    viewer.Add(std::make_unique<THTMLFormat>());
    if (c.textBefore) Text("a");
    Break(3, c.height);
    Text("b");
    TTextFrame& frame = Layout(100);
    EXPECT_EQ(frame.PageBreaks.size(), c.breaks) << c.textBefore << " " << c.height;
  }
}

TEST_F(TextLayout, ALoopRepeatsByItsCountTextAndNumbersItsPasses) {
  auto loop = std::make_unique<THTMLLoop>();
  THTMLLoop* raw = viewer.Add(std::move(loop));
  const int32_t loopIndex = viewer.IndexOf(raw);
  Text("row", 3);  // labels the object after it
  Break(0);
  // Set once the body has been added and before "end", so that the last text stays outside the
  // loop and appears once.
  raw->EndIndex = static_cast<int16_t>(viewer.Page.Count());
  Text("end");

  viewer.LoopCounts[loopIndex] = "3";
  TTextFrame& frame = Layout(200);
  ASSERT_EQ(frame.Lines.size(), 4u);
  for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(frame.Lines[pass].Repetition, pass);
  const int32_t count = viewer.Page.Count();
  // Adding the page's object count twice selects the pass numbered 2, counting from zero. Its line
  // lies at 2 * 13 = 26 and is three characters, 18 pixels, wide.
  const TFrameRect second = frame.GetObjectRect(2 * count + 3, false, true);
  EXPECT_EQ(second, (TFrameRect{0, 26, 18, 39})) << "only the third pass's line";

  viewer.LoopCounts[loopIndex] = "many";
  EXPECT_EQ(Layout(200).Lines.size(), 2u) << "a count that is not a number repeats once";
}

}  // namespace

namespace {

TEST(GlyphSize, ShapesScaleWithTheFontsCapitalHeight) {
  const TTextMetrics m{10, 3, 2, 2, 6};  // A = 10 + 2 - 2 = 10, a = 11 - 2 = 9
  struct Case {
    uint8_t glyph;
    int32_t width, height;
  };
  // Glyph 10 expects a size of zero, so a number without a shape takes no room.
  for (const Case& c :
       {Case{0, 5, 9}, Case{3, 5, 9}, Case{6, 5, 9}, Case{1, 5, 5}, Case{8, 5, 5}, Case{9, 10, 10}, Case{10, 0, 0}}) {
    EXPECT_EQ(GlyphSize(c.glyph, m).Width, c.width) << int(c.glyph);
    EXPECT_EQ(GlyphSize(c.glyph, m).Height, c.height) << int(c.glyph);
  }
}

TEST_F(TextLayout, AGlyphTakesItsWidthInTheRunAndIsNoHitTarget) {
  Text("ab");
  auto glyph = std::make_unique<THTMLGlyph>();
  glyph->Glyph = 0;
  viewer.Add(std::move(glyph));
  THTMLText* after = Text("cd");
  TTextFrame& frame = Layout(200);
  // The glyph occupies 12 to 17 between the two texts. A point at 18 is therefore inside the
  // second text, and one at 13 is on the glyph and gives no object.
  EXPECT_EQ(frame.ContentWidth, 12 + 5 + 12);
  EXPECT_EQ(frame.ObjectAt({12 + 5 + 1, 5}).Object, after);
  EXPECT_EQ(frame.ObjectAt({13, 5}).Object, nullptr);
}

}  // namespace
