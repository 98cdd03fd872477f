/*
 * Checks what frames share: insets, captions, indices, coordinates, scrolling, hover and the step
 * from one page object to the next. Objects are added to the page of a test viewer, and frames are
 * built on their index, or on -1 for a frame without object. CopyGeometry takes the object's sizes
 * and colours over into the frame, and Layout then measures the caption. Effects that leave the
 * frame, such as repaints, the hover object and cleared highlighter marks, are read back from the
 * viewer, which each test gets afresh.
 */
#include "app/viewer/frames/frame.h"

#include <gtest/gtest.h>

#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/formattedtext.h"
#include "framework/pageformat/pageframes.h"

namespace {

// Differs from a plain border frame only in its answer to IsTable, so a difference in the border
// width can come from nothing else.
class TTableLike : public TBorderFrame {
 public:
  using TBorderFrame::TBorderFrame;
  bool IsTable() const override { return true; }
};

// A leaf whose whole content is one object, for hover and hit tests.
class TObjectFrame : public TBorderFrame {
 public:
  using TBorderFrame::TBorderFrame;
  const THTMLObject* Shows = nullptr;
  // Ignores the point, so a test changes what lies under the cursor by setting Shows, without
  // moving anything.
  TObjectHit ObjectAt(TFramePoint) override { return {Shows, 0, 0}; }
};

class FrameTest : public ::testing::Test {
 protected:
  TTestViewer viewer;
  THTMLTextFrame* AddFrameObject() { return viewer.Add(std::make_unique<THTMLTextFrame>()); }
};

TEST_F(FrameTest, BevelledBordersAreAtLeastTwiceTheBevelAndOnceInTables) {
  TBorderFrame frame(&viewer, 0, -1, nullptr);
  TTableLike table(&viewer, 0, -1, nullptr);
  for (TBorderFrame* f : {static_cast<TBorderFrame*>(&frame), static_cast<TBorderFrame*>(&table)}) {
    f->BorderStyle = TBorderFrame::kRaised;
    f->BevelWidth = 1;
  }
  for (int side = 0; side < 4; ++side) {
    // A bevel of 1 needs 2 x 1 pixels in an ordinary frame and 1 in a table, although no border
    // width is given. Flat style drops that minimum and leaves 0.
    EXPECT_EQ(frame.GetBorder(side), 2);
    EXPECT_EQ(table.GetBorder(side), 1);
  }
  frame.BorderStyle = TBorderFrame::kFlat;
  EXPECT_EQ(frame.GetBorder(TBorderFrame::kLeft), 0);
}

TEST_F(FrameTest, ShadowWidensOnlyTheRightAndBottomMargins) {
  TBorderFrame frame(&viewer, 0, -1, nullptr);
  frame.Margin = {4, 4, 4, 4};
  frame.ShadowWidth = 5;
  EXPECT_EQ(frame.GetMargin(TBorderFrame::kLeft), 4);
  EXPECT_EQ(frame.GetMargin(TBorderFrame::kTop), 4);
  // The shadow lies to the right and below, so 4 + 5 = 9 there, while left and top keep their 4.
  EXPECT_EQ(frame.GetMargin(TBorderFrame::kRight), 9);
  EXPECT_EQ(frame.GetMargin(TBorderFrame::kBottom), 9);
}

// Fixed metrics: ascent 10, descent 3, internal 2, external leading 2, so
// R = 10 + 2 - 1 = 11, C = 10 - 2 = 8, D = 3; "Title" is 30 pixels wide.
TEST_F(FrameTest, CaptionPlacesShareTheTopSideBetweenMarginAndSpacing) {
  THTMLTextFrame* object = AddFrameObject();
  AppendFormattedRun(object->Caption, TTextAttr{}, "Title");
  object->Border = {2, 2, 2, 2};
  TBorderFrame frame(&viewer, 0, viewer.IndexOf(object), nullptr);
  frame.CopyGeometry();
  // The caption is measured here; the insets checked below are worked out from these measures and
  // would lack them without a layout.
  frame.Layout(0, 0);
  EXPECT_EQ(frame.CaptionWidth, 30);
  EXPECT_EQ(frame.CaptionRise, 11);
  EXPECT_EQ(frame.CaptionCapHeight, 8);
  EXPECT_EQ(frame.CaptionDescent, 3);

  struct Case {
    uint8_t place;
    int32_t margin, spacing, border;
  };
  // Margin, spacing and border add up to 14 or 16. In places 0, 2, 4 and 5 the border of 2 runs
  // within the caption's height of 11 + 3 = 14, as in place 2 with 3 + 9 + 2. In places 1 and 3
  // the caption stands clear of the border, which adds its own 2. A change to one inset must keep
  // these sums, or the caption overlaps the content.
  const Case cases[] = {
      {0, 11 - 2, 3, 2},
      {1, 11 + 3, 0, 2},
      {2, 11 - 8, 8 + 3 - 2, 2},
      {3, 0, 11 + 3, 2},
      {4, 6 / 2 + 11 - 8, 6 / 2 + 3, 2},
      {5, 0, 0, 11 + 3},
  };
  for (const Case& c : cases) {
    // The getters read the place from the object at each call, so no new layout is needed between
    // the cases.
    object->CaptionPlace = c.place;
    EXPECT_EQ(frame.GetMargin(TBorderFrame::kTop), c.margin) << int(c.place);
    EXPECT_EQ(frame.GetInnerSpacing(TBorderFrame::kTop), c.spacing) << int(c.place);
    EXPECT_EQ(frame.GetBorder(TBorderFrame::kTop), c.border) << int(c.place);
    EXPECT_EQ(frame.GetMargin(TBorderFrame::kBottom), 0) << int(c.place);
  }
  object->CaptionBottom = 1;
  // At the bottom, place 1 still puts the caption above the border line, which is now the inner
  // side: its 14 pixels move from the margin to the spacing.
  object->CaptionPlace = 1;
  EXPECT_EQ(frame.GetMargin(TBorderFrame::kTop), 0);
  EXPECT_EQ(frame.GetInnerSpacing(TBorderFrame::kBottom), 3 + 11);
}

TEST_F(FrameTest, ContentWidthTakesTheOfferWhenWithinThreePixels) {
  THTMLTextFrame* object = AddFrameObject();
  object->OuterWidth = 100;
  object->Margin = {5, 0, 5, 0};
  TBorderFrame frame(&viewer, 0, viewer.IndexOf(object), nullptr);
  frame.CopyGeometry();
  EXPECT_EQ(frame.GetContentWidth(0), 90);
  // 98 differs from the outer width of 100 by less than 3, so the offer is used: 98 - 10 = 88. At
  // 97 the difference is exactly 3 and the object's own 100 - 10 = 90 stands.
  EXPECT_EQ(frame.GetContentWidth(98), 88);
  EXPECT_EQ(frame.GetContentWidth(97), 90);
  object->OuterWidth = -1;
  object->ContentWidth = 0;
  // An outer width of -1 is not a size to take margins from; the result is 0 and not -11.
  EXPECT_EQ(frame.GetContentWidth(0), 0);
}

TEST_F(FrameTest, FindFrameByModulusGivesTheFirstRepetitionAndExactIndexTheOne) {
  AddFrameObject();
  const int32_t object = viewer.IndexOf(AddFrameObject());
  const int32_t count = viewer.Page.Count();
  TBorderFrame root(&viewer, 0, -1, nullptr);
  // Each repetition adds the page's object count to the index. With three objects on the page,
  // object 2 gets the indices 2, 5 and 8.
  for (int32_t pass = 0; pass < 3; ++pass) root.Append(std::make_unique<TBorderFrame>(&viewer, pass, object, &root));
  TBasicFrame* second = root.Children[2].get();
  EXPECT_EQ(root.Index, -1);
  EXPECT_EQ(second->Index, object + 2 * count);

  // With the object count as modulus, 2, 5 and 8 all reduce to 2, so the search stops at the first
  // child. The exact form compares whole indices and tells the repetitions apart.
  EXPECT_EQ(root.FindFrame(object, 0, count), root.Children[0].get()) << "any repetition: the first";
  EXPECT_EQ(root.FindFrame(second->Index, 0, kExactFrameIndex), second);
  EXPECT_EQ(root.FindFrame(object + 5 * count, 0, kExactFrameIndex), nullptr);
  EXPECT_EQ(root.FindFrame(-1, 0, kExactFrameIndex), nullptr) << "a frame without object is never found";
}

TEST_F(FrameTest, NestedFrameIndexCarriesTheParentsRepetition) {
  const int32_t first = viewer.IndexOf(AddFrameObject());
  const int32_t second = viewer.IndexOf(AddFrameObject());
  const int32_t count = viewer.Page.Count();
  TBorderFrame outer(&viewer, 3, first, nullptr);
  TBorderFrame inner(&viewer, 1, second, &outer);
  // Both passes count: object 2 on a page of three, in pass 1 inside a parent of pass 3, gives 2 +
  // 9 + 3 = 14. Without the parent's share, cells of different rows would get the same index.
  EXPECT_EQ(inner.Index, second + count * 3 + count * 1);
}

TEST_F(FrameTest, PageCoordinatesAddEveryContentOrigin) {
  TBorderFrame root(&viewer, 0, -1, nullptr);
  root.ClientRect = {10, 20, 500, 500};
  root.Append(std::make_unique<TBorderFrame>(&viewer, 0, -1, &root));
  TBasicFrame& child = *root.Children[0];
  child.Bounds = {5, 5, 105, 105};
  child.ClientRect = {8, 9, 100, 100};
  // Bounds and ClientRect are both relative to the parent's content, so the origin is 10 + 8 and
  // 20 + 9. The child's own Bounds must not be added as well.
  EXPECT_EQ(child.GetPageOrigin(), (TFramePoint{18, 29}));
  EXPECT_EQ(child.PageToFrame({20, 30}), (TFramePoint{2, 1}));
  EXPECT_EQ(child.GetPageRect(), (TFrameRect{15, 25, 115, 125}));
  EXPECT_EQ(root.FrameAt({50, 50}), &child);
  // A point outside the child falls back on the frame that was asked, even outside its content.
  EXPECT_EQ(root.FrameAt({1, 1}), &root);
  // The rectangle is given in the frame's own content coordinates and reaches the viewer moved by
  // the page origin of 18, 29.
  child.InvalidateRect({0, 0, 2, 2});
  ASSERT_EQ(viewer.Invalidated.size(), 1u);
  EXPECT_EQ(viewer.Invalidated[0], (TFrameRect{18, 29, 20, 31}));
}

TEST_F(FrameTest, ScrollRowsStopsAtRowZeroAndClearsHighlighterMarks) {
  TBorderFrame frame(&viewer, 0, -1, nullptr);
  frame.ScrollGroup = 4;
  frame.FirstRow = 2;
  // 2 - 5 would be -3 and is held at 0.
  frame.ScrollRows(4, -5);
  EXPECT_EQ(frame.FirstRow, 0);
  EXPECT_EQ(viewer.HighlighterClears, 1);
  frame.ScrollRows(3, 7);
  EXPECT_EQ(frame.FirstRow, 0) << "another group leaves the frame's rows";
  // Printing still scrolls the rows but leaves the highlighter marks alone, so the count stays at
  // 1.
  viewer.Printing = true;
  frame.ScrollRows(4, 3);
  EXPECT_EQ(frame.FirstRow, 3);
  EXPECT_EQ(viewer.HighlighterClears, 1);
}

TEST_F(FrameTest, CursorOverALinkedRunIsTheHandAndMarksTheHover) {
  THTMLText* linked = viewer.Add(std::make_unique<THTMLText>());
  linked->Links.push_back({kLinkForm, 12, 0, 0});
  THTMLText* plain = viewer.Add(std::make_unique<THTMLText>());
  TBorderFrame root(&viewer, 0, -1, nullptr);
  root.ClientRect = root.Bounds = {0, 0, 400, 400};
  auto child = std::make_unique<TObjectFrame>(&viewer, 0, -1, &root);
  child->Bounds = child->ClientRect = {10, 10, 110, 30};
  child->Shows = linked;
  // The root owns the child after Append; this plain pointer is kept to change the child later and
  // to compare it with HoverAt.
  TObjectFrame* run = child.get();
  root.Append(std::move(child));

  EXPECT_EQ(root.GetCursor(0, {20, 20}), crHandPoint);
  EXPECT_EQ(viewer.Hover, linked);
  EXPECT_EQ(viewer.HoverAt, run);
  const size_t repaints = viewer.Invalidated.size();
  EXPECT_GE(repaints, 1u);

  // Frame and point stay the same and only the object changes, so the hover must follow the object
  // and not just the frame.
  run->Shows = plain;
  EXPECT_EQ(root.GetCursor(0, {20, 20}), crDefault);
  EXPECT_EQ(viewer.Hover, nullptr);
  EXPECT_GT(viewer.Invalidated.size(), repaints) << "moving off the link repaints the old hover frame";
}

TEST_F(FrameTest, NextObjectStepSkipsFalseBranchesAndNestedContent) {
  // The page starts with its own paragraph format at index 0.
  auto* condition = viewer.Add(std::make_unique<THTMLIfCondition>());    // 1
  viewer.Add(std::make_unique<THTMLText>());                             // 2
  auto* otherwise = viewer.Add(std::make_unique<THTMLElseCondition>());  // 3
  viewer.Add(std::make_unique<THTMLText>());                             // 4
  auto* nested = viewer.Add(std::make_unique<THTMLTextFrame>());         // 5
  viewer.Add(std::make_unique<THTMLText>());                             // 6
  viewer.Add(std::make_unique<THTMLText>());                             // 7
  ASSERT_EQ(viewer.IndexOf(condition), 1);
  condition->ElseIndex = 3;
  otherwise->EndIndex = 5;
  nested->EndIndex = 7;

  // Conditions not set count as false: the step goes to the else marker at 3 and one further, to
  // 4.
  EXPECT_EQ(NextObjectIndex(viewer, 1), 4) << "a clear condition goes past its else marker";
  viewer.Conditions[1] = true;
  EXPECT_EQ(NextObjectIndex(viewer, 1), 2);
  EXPECT_EQ(NextObjectIndex(viewer, 3), 5) << "the true branch jumps over the else part";
  EXPECT_EQ(NextObjectIndex(viewer, 5), 7) << "nested content belongs to the child frame";
  EXPECT_EQ(NextObjectIndex(viewer, 6), 7);
  // An end index of 2 lies before the marker at 3. Following it would make a walk over the page
  // run in a circle, so the step is 3 + 1.
  otherwise->EndIndex = 2;
  EXPECT_EQ(NextObjectIndex(viewer, 3), 4) << "a backward jump of damaged data steps forward";
  // The step for positions follows the same jump over nested content and starts the next object at
  // offset 0.
  EXPECT_EQ(NextObjectPos(viewer, MakePos(5, 1)), MakePos(7, 0));
}

TEST_F(FrameTest, AColourIndexBeyondThePageRaises) {
  THTMLTextFrame* object = AddFrameObject();
  object->BackColor = 9;
  TBorderFrame frame(&viewer, 0, viewer.IndexOf(object), nullptr);
  try {
    frame.CopyGeometry();
    // Reached only if CopyGeometry accepts the colour index; FAIL then returns from the test, so a
    // missing exception cannot pass unnoticed.
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid Color Index");
  }
}

}  // namespace
