/*
 * Lays out pages 200 wide in a test viewer and checks where floating frames, tables and running
 * headers and footers land, and where page breaks fall. A test fills viewer.Page in document order
 * and sets the viewer's page height and options. It then calls Layout, which builds a fresh root
 * frame over the page's objects. During that layout the viewer's Builder callback makes the child
 * frames. Positions are then read from the root's Lines, Children and PageBreaks. Page, options
 * and tableWidth outlive a Layout, so a test that lays out several cases resets what it changed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/viewer/frames/tableframe.h"
#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/frames/textframe.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pageframes.h"

namespace {

// Floating frames and parts of row-bound frames in a page 200 wide.
class TextFloats : public ::testing::Test {
 protected:
  // Installs the callback that turns a page object into a frame. Tables go to BuildTable, text
  // frames get their own content range, and anything else becomes a fixed box. The lambda captures
  // this because BuildTable reads the fixture's tableWidth at the time of the layout, so a width
  // set before Layout takes effect.
  TextFloats() {
    viewer.Builder = [this](const TFrameRequest& request, TBorderFrame* parent) -> std::unique_ptr<TBasicFrame> {
      const THTMLObject* object = viewer.Page.Object(request.ObjectIndex);
      if (object->ClassByte() == kClassTable) return BuildTable(request, parent);
      if (object->ClassByte() == kClassTextFrame) {
        auto frame = std::make_unique<TTextFrame>(&viewer, request.Pass, request.ObjectIndex, parent);
        frame->CopyGeometry();
        frame->FirstRow = static_cast<int16_t>(request.FirstRow);
        // The content starts with the object after the frame's own and ends before EndIndex.
        // Starting at ObjectIndex itself would make the frame contain itself.
        frame->StartPos = MakePos(request.ObjectIndex + 1, 0);
        frame->EndPos = MakePos(static_cast<const THTMLTextFrame*>(object)->EndIndex, 0);
        return frame;
      }
      auto frame = std::make_unique<TFixedBoxFrame>(&viewer, request.Pass, request.ObjectIndex, parent);
      frame->CopyGeometry();
      return frame;
    };
  }
  // Builds a table frame of one column, tableWidth wide. FirstRow comes from the request, which is
  // how a later part of a cut table goes on where the part before it stopped.
  std::unique_ptr<TBasicFrame> BuildTable(const TFrameRequest& request, TBorderFrame* parent) {
    const auto* object = static_cast<const THTMLTable*>(viewer.Page.Object(request.ObjectIndex));
    auto frame = std::make_unique<TTableFrame>(&viewer, request.Pass, request.ObjectIndex, parent);
    frame->CopyGeometry();
    frame->ColumnCount = 1;
    frame->DefinedWidths = {tableWidth};
    frame->FirstRow = static_cast<int16_t>(request.FirstRow);
    frame->StartPos = MakePos(request.ObjectIndex + 1, 0);
    frame->EndPos = MakePos(object->EndIndex, 0);
    return frame;
  }
  // Adds a box of fixed size. With placement 0 it stands at the left and text can flow beside it;
  // with placement 2 it is centred. The page takes over the object and the returned pointer is for
  // later changes to it.
  THTMLDataFrame* Box(int16_t width, int16_t height, uint8_t placement) {
    auto box = std::make_unique<THTMLDataFrame>();
    box->OuterWidth = width;
    box->ContentHeight = height;
    box->Placement = placement;
    return viewer.Add(std::move(box));
  }
  void Text(const std::string& text) {
    auto object = std::make_unique<THTMLText>();
    object->Text = text;
    viewer.Add(std::move(object));
  }
  // Replaces the root frame, so references and pointers into the previous layout, including those
  // from Placed and PlacedAll, are dead after this call. Object index -1 marks a frame without a
  // page object, and the range covers the objects on the page at this moment.
  TTextFrame& Layout() {
    root = std::make_unique<TTextFrame>(&viewer, 0, -1, nullptr);
    root->StartPos = MakePos(0, 0);
    root->EndPos = MakePos(viewer.Page.Count(), 0);
    root->Layout(200, 0);
    return *root;
  }
  TBasicFrame& Placed(int32_t objectIndex) {
    for (auto& child : root->Children)
      if (child->ObjectIndex == objectIndex) return *child;
    // Throwing makes the test fail with a clear reason instead of going on with a frame that does
    // not exist.
    throw std::runtime_error("not placed");
  }

  // A table of one cell of the given height.
  THTMLTable* Table(int16_t cellHeight) {
    auto* table = viewer.Add(std::make_unique<THTMLTable>());
    viewer.Add(std::make_unique<THTMLNewRow>());
    THTMLDataFrame* cell = Box(50, cellHeight, 0);
    cell->ColumnSpan = cell->RowSpan = 1;
    // EndIndex is one past the table's last object, so it can be set only after the row and the
    // cell have been added.
    table->EndIndex = static_cast<int16_t>(viewer.Page.Count());
    return table;
  }
  void ParagraphEnd() { viewer.Add(std::make_unique<THTMLBreak>()); }
  // A running header or footer holding one line of text.
  int32_t Running(uint8_t role, const std::string& text) {
    auto* frame = viewer.Add(std::make_unique<THTMLTextFrame>());
    frame->FrameOption = role;
    Text(text);
    // Taken after the text has been added, so that the range from the frame's own index to here
    // holds exactly that text.
    frame->EndIndex = static_cast<int16_t>(viewer.Page.Count());
    return viewer.IndexOf(frame);
  }
  void Paragraphs(int count) {
    for (int i = 0; i < count; ++i) Text("line"), ParagraphEnd();
  }
  // Collects the frames made from one page object, in the order of the root's children. A header
  // or footer gives several, one for each page it appears on, and an empty result means it was not
  // placed.
  std::vector<TBasicFrame*> PlacedAll(int32_t objectIndex) {
    std::vector<TBasicFrame*> frames;
    for (auto& child : root->Children)
      if (child->ObjectIndex == objectIndex) frames.push_back(child.get());
    return frames;
  }
  // An empty page 100 pixels high, with tables across it.
  void StartShortPage(uint32_t options) {
    // Emptying the page also removes a leading format object and none is added back, so the layout
    // runs with the all-zero format. Objects have to be added after this call.
    viewer.Page.FreeAll();
    viewer.PageHeightPixels = 100;
    viewer.Options = options;
    tableWidth = 200;
  }
  // A growing table of ten one-line rows.
  THTMLTable* GrowingTable() {
    // The ten rows come from the viewer's GroupRows and not from objects: the page holds a single
    // row whose cell is repeated. Client and GroupRows are viewer state and stay set after the
    // call.
    viewer.Client = true;
    viewer.GroupRows = 10;
    auto* table = viewer.Add(std::make_unique<THTMLTable>());
    table->Group = 7;
    auto row = std::make_unique<THTMLNewRow>();
    row->RepeatCount = 0;
    viewer.Add(std::move(row));
    auto* cell = viewer.Add(std::make_unique<THTMLTextFrame>());
    cell->ColumnSpan = cell->RowSpan = 1;
    Text("x");
    cell->EndIndex = static_cast<int16_t>(viewer.Page.Count());
    // The cell is the last thing in the table, so both end at the same object.
    table->EndIndex = cell->EndIndex;
    return table;
  }

  TTestViewer viewer;
  std::unique_ptr<TTextFrame> root;
  int32_t tableWidth = 100;
};

// First the box has the whole line and stands at 70. Then a box 100 wide takes the left half, so
// the slot starts at 100 and the centre position of 70 gives way to the slot's edge.
TEST_F(TextFloats, ACentredFrameIsCentredButNeverLeftOfItsSlot) {
  THTMLDataFrame* centred = Box(60, 30, 2);
  Layout();
  EXPECT_EQ(Placed(viewer.IndexOf(centred)).Bounds.Left, (200 - 60) / 2);

  viewer.Page.FreeAll();
  viewer.Add(std::make_unique<THTMLFormat>());
  Box(100, 30, 0);
  centred = Box(60, 30, 2);
  Layout();
  EXPECT_EQ(Placed(viewer.IndexOf(centred)).Bounds.Left, 100) << "(200 - 60) div 2 lies left of the slot";
}

// The box is as wide as the page, so the text starts at its bottom, 30. With FrameOption set it is
// no obstacle and the text starts at 0. At width 100 the remaining 100 is half the line, which is
// enough for text beside it.
TEST_F(TextFloats, AFrameFromMarginToMarginPushesTextBelowUnlessTextFlowsOverIt) {
  THTMLDataFrame* wide = Box(200, 30, 0);
  Text("abc");
  EXPECT_EQ(Layout().Lines.front().Top, 30);
  wide->FrameOption = 1;
  EXPECT_EQ(Layout().Lines.front().Top, 0);
  wide->FrameOption = 0;
  wide->OuterWidth = 100;
  TTextFrame& beside = Layout();
  EXPECT_EQ(beside.Lines.front().Top, 0);
  EXPECT_EQ(beside.Lines.front().Runs.front().X, 100) << "text flows beside a narrower frame";
}

// A line takes the room beside a frame, or right of its indent, only when
// that room is no narrower than the minimum slot (the viewer's default: ten
// average character widths, at most half the line). Room of at least half
// the line is settled without asking the viewer for its default.
TEST_F(TextFloats, ALineTakesRoomNoNarrowerThanTheMinimumSlotAskingForItOnlyBelowHalfTheLine) {
  struct Case {
    const char* name;
    int16_t boxWidth;  // 0: no frame, the first line's indent leaves the room
    int32_t averageCharWidth;
    int32_t top, x;
    bool asked;
  };
  // With an average width of 4 the minimum slot is 40, so the 50 left by a box of 150 is taken.
  // With 6 it is 60, so the line drops below the box to 30. With 20 it would be 200 but is capped
  // at 100. Under an indent there is nothing to drop below, so the indent itself is cut back to
  // 200 - 60 = 140.
  const Case cases[] = {
      {"half the line beside a frame", 100, 6, 0, 100, false},
      {"half the line, a larger default capped at it", 100, 20, 0, 100, false},
      {"a gap wider than the minimum", 150, 4, 0, 150, true},
      {"a gap narrower than the minimum", 150, 6, 30, 0, true},
      {"an indent leaving half the line", 0, 20, 0, 100, false},
      {"an indent leaving more than the minimum", 0, 4, 0, 150, true},
      {"an indent leaving less than the minimum", 0, 6, 0, 140, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    viewer.Page.FreeAll();
    viewer.Measurer.Font.AverageCharWidth = c.averageCharWidth;
    // The counter belongs to the viewer, which the cases share, so it has to start at zero for the
    // asked check to be about this case alone.
    viewer.DefaultMinSlotRequests = 0;
    if (c.boxWidth > 0) {
      Box(c.boxWidth, 30, 0);
    } else {
      auto format = std::make_unique<THTMLFormat>();
      // Only the half-line case uses an indent of 100. The other two share an indent of 150 and
      // differ in the character width, which decides whether the line starts at 150 or at 140.
      format->FirstIndent = c.x == 100 ? 100 : 150;  // the first line's indent; the margin stays 0
      viewer.Add(std::move(format));
    }
    Text("abc");
    const TTextLine& line = Layout().Lines.front();
    EXPECT_EQ(line.Top, c.top);
    EXPECT_EQ(line.Runs.front().X, c.x);
    EXPECT_EQ(viewer.DefaultMinSlotRequests > 0, c.asked);
  }
}

// A heading, a table across the page, a heading: each below the one before.
TEST_F(TextFloats, ATableBetweenHeadingsStaysBetweenThem) {
  // Width 200 fills the line, so the second heading has to go below the table. Width 100 leaves
  // half the line free, so the heading stands beside it.
  for (const int32_t width : {200, 100}) {
    SCOPED_TRACE(width);
    tableWidth = width;
    viewer.Page.FreeAll();
    Text("Details");
    ParagraphEnd();
    THTMLTable* table = Table(40);
    ParagraphEnd();
    Text("Money");
    ParagraphEnd();
    TTextFrame& page = Layout();
    const TFrameRect placed = Placed(viewer.IndexOf(table)).Bounds;
    ASSERT_EQ(page.Lines.size(), 2u);
    const TTextLine& first = page.Lines[0];
    const TTextLine& second = page.Lines[1];
    EXPECT_EQ(placed.Top, first.Top + first.Ascent + first.Descent) << "the table starts below the first heading";
    EXPECT_EQ(placed.Height(), 40);
    if (width == 200) {
      EXPECT_GE(second.Top, placed.Bottom) << "the second heading starts below a table across the page";
    } else {
      EXPECT_EQ(second.Runs.front().X, placed.Right) << "text flows beside a narrower table";
    }
  }
}

TEST_F(TextFloats, ALowFrameMovesToTheNextPageATallOneStraddlesBreaks) {
  viewer.PageHeightPixels = 100;
  viewer.Options = voShowPageBreaks | voPrinter;
  Text("a");
  // The line above is 13 high, and 13 + 90 = 103 passes the page's end at 100, although the box
  // would fit on a page of its own.
  THTMLDataFrame* low = Box(200, 90, 0);
  Layout();
  EXPECT_EQ(Placed(viewer.IndexOf(low)).Bounds.Top, 100) << "placed on the next page";
  EXPECT_EQ(root->PageBreaks, std::vector<int32_t>{100});

  // At 250 the box is taller than a page, so moving it would gain nothing. It stays at 13 under
  // the text and crosses the breaks at 100 and 200.
  low->ContentHeight = 250;
  // The comma runs Layout first, so that Placed searches the new root and not the one the layout
  // has just replaced.
  TBasicFrame& tall = (Layout(), Placed(viewer.IndexOf(low)));
  EXPECT_EQ(tall.Bounds.Top, 13);
  EXPECT_EQ(root->PageBreaks, (std::vector<int32_t>{100, 200})) << "its bottom 263 lies on the third page";
}

// A table too tall for what is left of the page moves to the next one with
// the heading above it; a later, smaller table and heading stay below it.
// On screen (no page breaks shown) the page gap takes the place of the break.
TEST_F(TextFloats, ATableMovingToTheNextPageTakesItsHeadingAndIsNotOvertaken) {
  for (const uint32_t options : {uint32_t{0}, uint32_t{voShowPageBreaks}, uint32_t{voShowPageBreaks | voPrinter}}) {
    SCOPED_TRACE(options);
    StartShortPage(options);
    // Four lines of 13 and the heading end at 65, and the table of 40 would reach 105 on a page of
    // 100. The heading on its own would still have fitted, so it moves for the table's sake.
    Paragraphs(4);
    Text("Costs");
    ParagraphEnd();
    THTMLTable* tall = Table(40);
    Text("Later");
    ParagraphEnd();
    // At a height of 5 this table would fit into the room left on the first page, which makes it
    // the one that could overtake the tall table.
    THTMLTable* small = Table(5);
    TTextFrame& page = Layout();
    ASSERT_EQ(page.PageBreaks.size(), 1u);
    const int32_t pageTwo = page.PageBreaks.front();
    const TFrameRect first = Placed(viewer.IndexOf(tall)).Bounds;
    const TFrameRect second = Placed(viewer.IndexOf(small)).Bounds;
    std::vector<const TTextLine*> text;
    // A page gap is itself an entry in Lines. Leaving it out keeps the indices the same for the
    // three options: 0 to 3 are the paragraphs, 4 is the first heading and 5 the second.
    for (const TTextLine& line : page.Lines)
      if (!line.IsPageGap()) text.push_back(&line);
    ASSERT_EQ(text.size(), 6u);
    const TTextLine& costs = *text[4];
    const TTextLine& later = *text[5];
    EXPECT_GE(costs.Top, pageTwo) << "the heading goes with its table";
    EXPECT_EQ(first.Top, costs.Top + costs.Height()) << "the table right below its heading";
    EXPECT_LT(text[3]->Top, pageTwo) << "the paragraphs before stay on the first page";
    EXPECT_GE(later.Top, first.Bottom);
    EXPECT_GE(second.Top, later.Top + later.Height()) << "the smaller table stays in its place";
  }
}

// Tables one after the other under one heading: those that fit stay where
// they are met, and the one that does not fit goes below them, past the
// break, with every later table after it.
TEST_F(TextFloats, TablesInARowKeepTheirOrderAcrossABreak) {
  for (const uint32_t options : {uint32_t{0}, uint32_t{voShowPageBreaks}}) {
    SCOPED_TRACE(options);
    StartShortPage(options);
    // Two paragraphs and the heading take 39. The first table ends at 59, the second would end at
    // 109 and has to move, and the third, only 10 high, would fit at 59 but must not pass the
    // second.
    Paragraphs(2);
    Text("Disposals");
    ParagraphEnd();
    // The elements of a braced list are evaluated from left to right, so the tables enter the page
    // in the order written.
    const std::vector<THTMLTable*> tables = {Table(20), Table(50), Table(10)};
    TTextFrame& page = Layout();
    ASSERT_EQ(page.PageBreaks.size(), 1u);
    const TFrameRect first = Placed(viewer.IndexOf(tables[0])).Bounds;
    const TFrameRect second = Placed(viewer.IndexOf(tables[1])).Bounds;
    const TFrameRect third = Placed(viewer.IndexOf(tables[2])).Bounds;
    EXPECT_LT(first.Bottom, page.PageBreaks.front()) << "the first table stays on the first page";
    EXPECT_GE(second.Top, page.PageBreaks.front()) << "the second starts past the break";
    // A bound is used instead of an exact position because the room between the break and the
    // table may differ between the two options.
    EXPECT_LT(second.Top - page.PageBreaks.front(), 30) << "right past it, not a page further";
    EXPECT_EQ(third.Top, second.Bottom) << "the third follows the second";
    // Moving tables past a break must not leave a line behind one with a greater top. Equal tops
    // pass, since the comparison is strict.
    EXPECT_TRUE(std::is_sorted(page.Lines.begin(), page.Lines.end(), [](const TTextLine& a, const TTextLine& b) {
      return a.Top < b.Top;
    })) << "painting finds the first line in view by the lines' tops";
  }
}

TEST_F(TextFloats, ARowBoundFramePrintsOnePartPerRowTwentyUnitsApart) {
  viewer.Client = true;
  viewer.GroupRows = 3;
  viewer.Options = voPrinter;
  auto* frame = viewer.Add(std::make_unique<THTMLTextFrame>());
  frame->ScrollGroup = 7;
  Text("row");
  frame->EndIndex = static_cast<int16_t>(viewer.Page.Count());
  TTextFrame& page = Layout();
  ASSERT_EQ(page.Children.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // A part is one line of 13 high and the next one starts 20 below it, which gives tops of 0, 33
    // and 66.
    EXPECT_EQ(page.Children[i]->Bounds.Top, i * (13 + 20)) << i;
    EXPECT_EQ(static_cast<TBorderFrame&>(*page.Children[i]).FirstRow, i);
  }
}

TEST_F(TextFloats, AGrowingTableBreaksThePageBetweenParts) {
  viewer.PageHeightPixels = 60;
  viewer.Options = voPrinter | voShowPageBreaks;
  GrowingTable();
  TTextFrame& page = Layout();
  ASSERT_GE(page.Children.size(), 2u);
  EXPECT_FALSE(page.PageBreaks.empty());
  int32_t rows = 0;
  for (std::size_t i = 0; i < page.Children.size(); ++i) {
    const auto& part = static_cast<TTableFrame&>(*page.Children[i]);
    EXPECT_EQ(part.FirstRow, rows) << "each part starts where the last ended";
    // The table has one column, so a part's child count is its number of rows. The running sum is
    // then the row the next part has to start with, and it must reach ten with no row lost or
    // repeated.
    rows += static_cast<int32_t>(part.Children.size());
    if (i > 0) {
      // The first part has no break before it, so part i belongs to break i - 1.
      EXPECT_EQ(part.Bounds.Top, page.PageBreaks[i - 1]) << "each later part starts a page";
    }
  }
  EXPECT_EQ(rows, 10);
}

TEST_F(TextFloats, PrintedPagesHaveTheHeaderAtTheirTopAndTheFooterAtTheirEnd) {
  viewer.PageHeightPixels = 100;
  viewer.Options = voPrinter | voShowPageBreaks;
  const int32_t header = Running(kFrameRoleHeader, "head");
  const int32_t footer = Running(kFrameRoleFooter, "foot");
  // Twelve lines take 156 and would fit on two pages of 100. That three are needed shows that the
  // header and footer take room away from the body.
  Paragraphs(12);
  Layout();
  ASSERT_EQ(root->PageBreaks, (std::vector<int32_t>{100, 200}));
  const std::vector<TBasicFrame*> headers = PlacedAll(header), footers = PlacedAll(footer);
  ASSERT_EQ(headers.size(), 3u);
  ASSERT_EQ(footers.size(), 3u) << "the last page gets its footer when the layout ends";
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(headers[page]->Bounds.Top, page * 100) << page;
    EXPECT_EQ(footers[page]->Bounds.Bottom, page * 100 + 100) << page;
  }
  for (const TTextLine& line : root->Lines) {
    if (line.IsPageGap() || line.Runs.empty()) continue;
    // The pages are exactly 100 high, so whole division of a line's top gives the index of its
    // page, and with it the header and footer to compare with.
    const int32_t page = line.Top / 100;
    EXPECT_GT(line.Top, headers[page]->Bounds.Bottom) << "below the header";
    EXPECT_LE(line.Top + line.Height(), footers[page]->Bounds.Top) << "above the footer";
  }
}

TEST_F(TextFloats, AHeaderBelowAPageTopWaitsForTheNextPageAndAScreenPageHasNoFooter) {
  viewer.PageHeightPixels = 100;
  // This paragraph puts the header and footer objects below the top of the first page, which is
  // what makes the header wait.
  Paragraphs(1);
  const int32_t header = Running(kFrameRoleHeader, "head");
  const int32_t footer = Running(kFrameRoleFooter, "foot");
  Paragraphs(10);
  Layout();
  EXPECT_TRUE(PlacedAll(header).empty()) << "met below the top of the only screen page";
  EXPECT_TRUE(PlacedAll(footer).empty()) << "footers need shown page breaks";

  viewer.Options = voPrinter | voShowPageBreaks;
  Layout();
  ASSERT_FALSE(root->PageBreaks.empty());
  const std::vector<TBasicFrame*> headers = PlacedAll(header);
  // There is one page more than there are breaks. The first page has no header, so the two counts
  // agree.
  ASSERT_EQ(headers.size(), root->PageBreaks.size());
  EXPECT_EQ(headers.front()->Bounds.Top, root->PageBreaks.front()) << "first at the second page's top";
}

TEST_F(TextFloats, AFreshPageTableStartsWithAWholePageBodyAndASinglePartTableStopsAfterOne) {
  viewer.PageHeightPixels = 60;
  viewer.Options = voPrinter | voShowPageBreaks;
  // The two paragraphs leave 60 - 26 = 34 of the first page, enough for a first part of the table
  // but not for a whole page body.
  Paragraphs(2);
  THTMLTable* table = GrowingTable();
  Layout();
  ASSERT_GE(root->Children.size(), 2u);
  EXPECT_LT(root->Children.front()->Bounds.Top, 60) << "the first part takes the rest of the first page";

  table->TableOption = 1;
  Layout();
  EXPECT_EQ(root->Children.front()->Bounds.Top, root->PageBreaks.front()) << "laid out for a page body, it moves on";
  EXPECT_GT(static_cast<TTableFrame&>(*root->Children.front()).Children.size(), 1u);

  // The option of the previous step is cleared again, so that the single part is the effect of
  // NoFrame alone.
  table->TableOption = 0;
  table->NoFrame = 1;
  Layout();
  ASSERT_EQ(root->Children.size(), 1u);
  EXPECT_LT(static_cast<TTableFrame&>(*root->Children.front()).Children.size(), 10u)
      << "the rows after the first part are not printed";
}

// A frame nearly a page high at the top of a page, with a line of text
// beside it that does not fit below it: the line runs past the page's end
// instead of taking the frame to one page after another.
TEST_F(TextFloats, ALineBesideAFrameFillingThePageRunsPastItsEnd) {
  for (const uint32_t options : {uint32_t{0}, uint32_t{voShowPageBreaks}}) {
    SCOPED_TRACE(options);
    StartShortPage(options);
    // The box ends at 95 and a line of 13 would end at 108, past the page's 100. Sending both to
    // the next page would meet the same situation there, hence the limit of one break below.
    THTMLDataFrame* box = Box(200, 95, 0);
    Text("b");
    ParagraphEnd();
    Layout();
    EXPECT_EQ(Placed(viewer.IndexOf(box)).Bounds.Top, 0);
    ASSERT_FALSE(root->Lines.empty());
    EXPECT_EQ(root->Lines.front().Top, 95) << "the line stands right below the frame";
    EXPECT_LE(root->PageBreaks.size(), 1u);
  }
}

}  // namespace
