// Data frames (system texts, expressions, rows) and picture frames (sizes,
// the picture chosen, hit testing).
#include <gtest/gtest.h>

#include "app/viewer/frames/dataframe.h"
#include "app/viewer/frames/graphicframe.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/frames/textframe.h"
#include "app/viewer/frames/textposition.h"
#include "framework/eval/clientevaluatorbase.h"

namespace {

// The client's own evaluator without a client, keeping the last context.
class RecordingEvaluator : public TClientEvaluatorBase {
 public:
  TEvalContext Last{};
  int32_t Calls = 0;
  std::string EvaluateText(std::string_view text, TEvalContext* context) override {
    ++Calls;
    // Copied before the base class evaluates, so Last shows the context just as the frame filled
    // it in.
    Last = *context;
    return TClientEvaluatorBase::EvaluateText(text, context);
  }
};

class DataFrameTest : public ::testing::Test {
 protected:
  DataFrameTest() { viewer.ClientEvaluator = &evaluator; }

  // Adds a new object to the page on each call and replaces the frame held by the fixture, so a
  // reference from an earlier call is dead after the next one. Tests that need other sizes change
  // the object afterwards.
  TDataFrame& Frame(const std::string& expression, uint8_t systemText = 0) {
    object = viewer.Add(std::make_unique<THTMLDataFrame>());
    object->Expression = expression;
    object->SystemText = systemText;
    object->ContentWidth = 50;
    // The builder returns a more general frame pointer; release hands the ownership over to the
    // typed pointer, so the frame still has exactly one owner.
    frame = std::unique_ptr<TDataFrame>(
        static_cast<TDataFrame*>(BuildDataFrame(viewer, {viewer.IndexOf(object), 0, 0, 0}, nullptr).release()));
    return *frame;
  }

  TTestViewer viewer;
  RecordingEvaluator evaluator;
  THTMLDataFrame* object = nullptr;
  // Declared last and therefore destroyed first, while the viewer and the evaluator it was built
  // to work with still exist.
  std::unique_ptr<TDataFrame> frame;
};

TEST_F(DataFrameTest, SystemTextTakesNoRoomOnScreenAndShowsItsPagesTextInPrint) {
  TDataFrame& data = Frame("", 1);
  data.Layout(0, 0);
  EXPECT_TRUE(data.Bounds.IsEmpty());
  EXPECT_TRUE(data.ClientRect.IsEmpty());

  // The option is read during Layout, so the same frame goes from empty to 50 x 13, the given
  // width by one line, without being rebuilt.
  viewer.Options = voPrinter;
  data.Layout(0, 0);
  EXPECT_EQ(data.Bounds, (TFrameRect{0, 0, 50, 13}));
  data.PageNumber = 3;
  data.LoadData();
  // System text 1 on page 3 gives "1:3", so the page number must be set before LoadData.
  EXPECT_EQ(data.Text, "1:3");
  EXPECT_EQ(evaluator.Calls, 0) << "a system text is not evaluated";

  viewer.NoTextProvider = true;
  data.LoadData();
  EXPECT_EQ(data.Text, "") << "without a text provider the text stays empty";
}

// "A", an inline page-number frame 50 wide, "B": the frame widens the line
// only on paper.
TEST_F(DataFrameTest, SystemTextInALineWidensItOnlyInPrint) {
  // The layout of the root asks this builder for the frames of objects that are not plain runs;
  // without it the page-number object would get no data frame.
  viewer.Builder = [this](const TFrameRequest& request, TBorderFrame* parent) {
    return BuildDataFrame(viewer, request, parent);
  };
  for (const char* text : std::initializer_list<const char*>{"A", nullptr, "B"}) {
    if (!text) {
      // Called for the object it puts on the page between the two runs; the frame that widens the
      // line comes from Builder during the layout.
      Frame("", 1);
      object->Placement = kPlaceInLine;
      continue;
    }
    auto run = std::make_unique<THTMLText>();
    run->Text = text;
    viewer.Add(std::move(run));
  }
  for (bool print : {false, true}) {
    viewer.Options = print ? uint32_t{voPrinter} : 0u;
    TTextFrame root(&viewer, 0, -1, nullptr);
    root.StartPos = MakePos(0, 0);
    root.EndPos = MakePos(viewer.Page.Count(), 0);
    root.Layout(200, 0);
    // Each letter is 6 pixels wide: 6 + 6 = 12 on screen, and 6 + 50 + 6 = 62 on paper.
    EXPECT_EQ(root.ContentWidth, print ? 62 : 12) << print;
  }
}

// Fixed metrics: ascent 10 + descent 3 per line.
TEST_F(DataFrameTest, HeightIsGivenOrContentOrLinesOfItsFont) {
  // A height passed to Layout wins over ContentHeight, which wins over the line count in
  // DataValue. Three lines give 3 x 13 = 39, and a count of 0 or -2 still gives one line, so the
  // frame never collapses.
  struct Case {
    int16_t contentHeight, dataValue;
    int32_t layoutHeight, expected;
  } cases[] = {{0, 0, 0, 13}, {0, 3, 0, 39}, {0, -2, 0, 13}, {20, 3, 0, 20}, {20, 3, 7, 7}};
  for (const Case& c : cases) {
    TDataFrame& data = Frame("1");
    object->ContentHeight = c.contentHeight;
    object->DataValue = c.dataValue;
    object->Border = {2, 2, 2, 2};
    // The sizes and the border were set after the frame was built, so they are taken over here
    // before the layout uses them.
    data.CopyGeometry();
    data.Layout(0, c.layoutHeight);
    EXPECT_EQ(data.ClientRect, (TFrameRect{2, 2, 52, 2 + c.expected})) << c.dataValue << " " << c.layoutHeight;
    EXPECT_EQ(data.Bounds, (TFrameRect{0, 0, 54, 4 + c.expected}));
  }
}

// OuterWidth takes precedence over the content width of 50 that Frame sets: 40 - 3 - 5 = 32 remain
// for the content, and the bounds keep the full 40.
TEST_F(DataFrameTest, OuterWidthLessInsetsGivesTheWidth) {
  TDataFrame& data = Frame("1");
  object->OuterWidth = 40;
  object->Margin = {3, 0, 5, 0};
  data.CopyGeometry();
  data.Layout(0, 0);
  EXPECT_EQ(data.ClientRect.Width(), 32);
  EXPECT_EQ(data.Bounds.Width(), 40);
}

TEST_F(DataFrameTest, UnchangedValueIsNotRepainted) {
  TDataFrame& data = Frame("\"fixed\"");
  data.Layout(0, 0);
  data.LoadData();
  EXPECT_EQ(data.Text, "fixed");
  // The list of invalidated areas only grows, so a size that stays at 1 after the second load
  // proves that an equal text causes no repaint.
  ASSERT_EQ(viewer.Invalidated.size(), 1u);
  data.LoadData();
  EXPECT_EQ(viewer.Invalidated.size(), 1u);
}

TEST_F(DataFrameTest, ScrollingARowReevaluatesForTheNextRow) {
  TDataFrame& data = Frame("STR(SLIPOFFSET, 5)");
  data.LoadData();
  EXPECT_EQ(data.Text, "0");
  // The second argument is added to Row and the text is evaluated again: 0 + 1 = 1, then 1 + 2 =
  // 3. The groups 7 and -1 make no difference to a data frame.
  data.ScrollRows(7, 1);
  EXPECT_EQ(data.Row, 1);
  EXPECT_EQ(data.Text, "1");
  data.ScrollRows(-1, 2);
  EXPECT_EQ(data.Text, "3") << "whatever the group";

  // With false the offset replaces the row, so 3 becomes 5; with true it is added, so 5 + 2 = 7.
  data.SetRowOffset(5, false);
  EXPECT_EQ(data.Text, "3") << "a row offset does not reload";
  data.SetRowOffset(2, true);
  EXPECT_EQ(data.Row, 7);
}

TEST_F(DataFrameTest, ExpressionSeesItsCopyRowAndPageValues) {
  viewer.Slip = 2;
  viewer.Printing = true;
  // The numbers differ so that a mixed-up field shows. SETPAGE is the 20 given here plus page 3,
  // which makes 23, and the row override is the 6.
  viewer.EvalState = {4, 6, 9, 10, 20, 1234567};
  TDataFrame& data = Frame("");
  data.PageNumber = 3;
  struct Case {
    const char* expression;
    const char* expected;
  } cases[] = {{"STR(FORMPAGE, 5)", "3"},      {"STR(FORMPAGECOUNT, 5)", "4"}, {"STR(SETPAGE, 5)", "23"},
               {"STR(SETPAGECOUNT, 5)", "10"}, {"STR(SLIPCOPY, 5)", "9"},      {"STR(PRINTING, 5)", "1"}};
  for (const Case& c : cases) {
    // LoadData reads the expression from the object on each call, so one frame serves the whole
    // table.
    object->Expression = c.expression;
    data.LoadData();
    EXPECT_EQ(data.Text, c.expected) << c.expression;
  }
  // The copy override comes from the viewer's Slip, not from the 9 that SLIPCOPY shows.
  EXPECT_EQ(evaluator.Last.CopyOverride, 2);
  EXPECT_EQ(evaluator.Last.RowOverride, 6);
  EXPECT_EQ(evaluator.Last.Client.IRMark, 1234567);
}

TEST_F(DataFrameTest, NoEvaluatorShowsNothingAndErrorsPass) {
  TDataFrame& data = Frame("1 +");
  // LoadData lets the evaluator's exception through to its caller. The same broken expression
  // raises nothing once the evaluator is gone, as there is nothing left to parse it.
  EXPECT_THROW(data.LoadData(), Exception);
  viewer.ClientEvaluator = nullptr;
  data.LoadData();
  EXPECT_EQ(data.Text, "");
}

class GraphicFrameTest : public ::testing::Test {
 protected:
  THTMLGraphic* Object(int16_t width, int16_t height) {
    auto* object = viewer.Add(std::make_unique<THTMLGraphic>());
    object->ContentWidth = width;
    object->ContentHeight = height;
    return object;
  }
  std::unique_ptr<TGraphicFrame> Build(THTMLGraphic* object, uint8_t printColorMode = 0) {
    return std::unique_ptr<TGraphicFrame>(static_cast<TGraphicFrame*>(
        BuildGraphicFrame(viewer, {viewer.IndexOf(object), 0, 0, 0}, nullptr, printColorMode).release()));
  }
  // One byte of data is enough to make the picture count as present. A second call for the same
  // position destroys the earlier picture, so pointers to it must not be used any more.
  static THTMLPicture* Give(THTMLGraphic* object, int position, uint8_t byte = 1) {
    object->Pictures[position] = std::make_unique<THTMLPicture>();
    object->Pictures[position]->Data = {byte};
    return object->Pictures[position].get();
  }

  TTestViewer viewer;
};

TEST_F(GraphicFrameTest, AWidthOrHeightOfZeroTakesThePicturesOwnSize) {
  struct Case {
    int16_t width, height;
    bool picture;
    TTextExtent pictureSize;
    TFrameRect expected;
  } cases[] = {
      {0, 30, true, {64, 48}, {0, 0, 64, 48}},  // natural size even with a height
      {40, 0, true, {64, 48}, {0, 0, 64, 48}},
      {40, 30, true, {64, 48}, {0, 0, 40, 30}},  // both given: the object's size
      {0, 30, false, {}, {0, 0, 0, 30}},         // no picture keeps the given size
      {0, 30, true, {}, {0, 0, 0, 30}},          // nor does one that cannot be shown
  };
  for (const Case& c : cases) {
    THTMLGraphic* object = Object(c.width, c.height);
    // Sizes are looked up by picture pointer; an empty extent plays the picture that cannot be
    // shown.
    if (c.picture) viewer.PictureSizes[Give(object, THTMLGraphic::kPicture)] = c.pictureSize;
    auto frame = Build(object);
    frame->Layout(0, 0);
    EXPECT_EQ(frame->Bounds, c.expected) << c.width << " x " << c.height;
    EXPECT_EQ(frame->ClientRect, c.expected);
  }
}

TEST_F(GraphicFrameTest, PrintPictureOnlyWhenPrintingInAColourMode) {
  THTMLGraphic* object = Object(10, 10);
  const THTMLPicture* screen = Give(object, THTMLGraphic::kPicture);
  const THTMLPicture* print = Give(object, THTMLGraphic::kPrintPicture);
  // A colour mode alone is not enough, nor is printing alone in the line after next. The picture
  // is chosen while the frame is built, hence a new Build for each combination.
  EXPECT_EQ(Build(object, 1)->Picture, screen);
  viewer.Printing = true;
  EXPECT_EQ(Build(object, 0)->Picture, screen);
  EXPECT_EQ(Build(object, 2)->Picture, print);
  object->Pictures[THTMLGraphic::kPrintPicture]->Data.clear();
  EXPECT_EQ(Build(object, 2)->Picture, screen) << "an empty print picture is none";
}

TEST_F(GraphicFrameTest, HoverPictureWhileItIsTheHoverFrame) {
  THTMLGraphic* object = Object(10, 10);
  const THTMLPicture* picture = Give(object, THTMLGraphic::kPicture);
  auto frame = Build(object);
  viewer.HoverAt = frame.get();
  EXPECT_EQ(frame->PictureToShow(), picture) << "no hover picture";
  const THTMLPicture* hover = Give(object, THTMLGraphic::kHoverPicture);
  // PictureToShow decides at the time of the call, unlike Picture, so the same frame follows the
  // hover state without being rebuilt.
  EXPECT_EQ(frame->PictureToShow(), hover);
  viewer.HoverAt = nullptr;
  EXPECT_EQ(frame->PictureToShow(), picture);
}

TEST_F(GraphicFrameTest, FoundAsItsObjectAnywhereAndCutAtTheParentsContent) {
  THTMLGraphic* object = Object(80, 20);
  TBorderFrame parent(&viewer, 0, -1, nullptr);
  parent.ClientRect = {5, 5, 55, 15};
  auto frame = Build(object);
  frame->Parent = &parent;
  frame->Layout(0, 0);
  // x = 70 lies beyond the parent's 50 pixels of content but inside the 80 of the object, and
  // still hits. Only Target is cut, to 50 x 10, counted from the parent's content origin.
  const TObjectHit hit = frame->ObjectAt({70, 3});
  EXPECT_EQ(hit.Object, object);
  EXPECT_EQ(hit.FrameIndex, frame->Index);
  EXPECT_EQ(frame->Target(), (TFrameRect{0, 0, 50, 10}));
}

}  // namespace
