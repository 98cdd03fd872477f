/*
 * Lays out small tables and checks column widths, repeated rows, headers and row spans. Row and
 * Cell append objects to the page in reading order after the table itself, so the order of the
 * calls is the shape of the table. Layout then closes the table's object range, builds a frame
 * over it and runs the layout, during which the frame asks the viewer's builder for its cells.
 */
#include "app/viewer/frames/tableframe.h"

#include <gtest/gtest.h>

#include "app/viewer/frames/testing/testviewer.h"
#include "app/viewer/frames/textframe.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pageframes.h"

namespace {

// Tables of text-frame cells; every character 6 pixels wide, lines 13 high.
class TableFrame : public ::testing::Test {
 protected:
  TableFrame() {
    viewer.Builder = [this](const TFrameRequest& request, TBorderFrame* parent) -> std::unique_ptr<TBasicFrame> {
      const auto* object = dynamic_cast<const THTMLTextFrame*>(viewer.Page.Object(request.ObjectIndex));
      // Objects other than text frames get no frame of their own.
      if (!object) return nullptr;
      auto made = std::make_unique<TTextFrame>(&viewer, request.Pass, request.ObjectIndex, parent);
      made->CopyGeometry();
      // The content starts right after the cell's own object and ends before EndIndex.
      made->StartPos = MakePos(request.ObjectIndex + 1, 0);
      made->EndPos = MakePos(object->EndIndex, 0);
      return made;
    };
    table = viewer.Add(std::make_unique<THTMLTable>());
    table->Group = 7;
  }
  void Row(int16_t repeat = -1, bool header = false) {
    auto row = std::make_unique<THTMLNewRow>();
    row->RepeatCount = repeat;
    row->IsHeader = header;
    lastRow = viewer.Add(std::move(row));
  }
  void Cell(uint8_t column, const std::string& text, uint8_t rowSpan = 1) {
    auto* cell = viewer.Add(std::make_unique<THTMLTextFrame>());
    cell->Column = column;
    cell->ColumnSpan = 1;
    cell->RowSpan = rowSpan;
    auto content = std::make_unique<THTMLText>();
    content->Text = text;
    viewer.Add(std::move(content));
    // Set after the text is added, so the end lies one past the cell's last object and the text
    // belongs to the cell.
    cell->EndIndex = static_cast<int16_t>(viewer.Page.Count());
  }
  // Each call replaces the frame, so a reference from an earlier call must not be used afterwards.
  // Rows and cells have to be added before it, because the table's end is taken from the page
  // count here.
  TTableFrame& Layout(std::vector<int32_t> widths, int32_t width, int16_t firstRow = 0) {
    table->EndIndex = static_cast<int16_t>(viewer.Page.Count());
    frame = std::make_unique<TTableFrame>(&viewer, 0, viewer.IndexOf(table), nullptr);
    frame->CopyGeometry();
    frame->ColumnCount = static_cast<int16_t>(widths.size());
    frame->DefinedWidths = std::move(widths);
    frame->FirstRow = firstRow;
    frame->StartPos = MakePos(viewer.IndexOf(table) + 1, 0);
    frame->EndPos = MakePos(table->EndIndex, 0);
    frame->Layout(width, 0);
    return *frame;
  }

  TTestViewer viewer;
  THTMLTable* table = nullptr;
  THTMLNewRow* lastRow = nullptr;
  std::unique_ptr<TTableFrame> frame;
};

TEST_F(TableFrame, FixedColumnsMakeTheTableAsWideAsColumnsSpacingsAndBevels) {
  table->CellSpacingX = 2;
  table->BevelWidth = 1;
  Row();
  Cell(0, "a");
  // Flat: (3 x 1 - 1) x 1 + 2 x 4 + 180.
  EXPECT_EQ(Layout({50, 60, 70}, 500).ClientRect.Width(), 190);
  EXPECT_EQ(Layout({50, 60, 70}, 100).ClientRect.Width(), 190);
  table->BorderStyle = TBorderFrame::kRaised;
  // Raised: (3 x 2) x 1 + 2 x 4 + 180, inside bevelled borders of 1 on each side.
  TTableFrame& raised = Layout({50, 60, 70}, 500);
  EXPECT_EQ(raised.ClientRect.Width(), 194);
  EXPECT_EQ(raised.Bounds.Width(), 196);
}

TEST_F(TableFrame, AFillingColumnTakesTheRestOrTheTableIsInvalid) {
  Row();
  Cell(0, "a");
  // A defined width of 0 marks the filling column: 200 - 50 = 150. With 40 offered the rest would
  // be -10, which raises instead of giving a negative width.
  EXPECT_EQ(Layout({50, 0}, 200).ColumnWidths, (std::vector<int32_t>{50, 150}));
  try {
    Layout({50, 0}, 40);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid table: negative column width");
  }
}

TEST_F(TableFrame, RepeatCountZeroShowsTheGroupsRowsFromTheFirstRow) {
  viewer.Client = true;
  viewer.GroupRows = 5;
  Row(0);
  Cell(0, "x");
  // The group has five rows and the part starts at row 2, so 5 - 2 = 3 rows are made, and NextRow
  // stands at 5, past the last one.
  TTableFrame& t = Layout({40}, 0, 2);
  EXPECT_EQ(t.Children.size(), 3u) << "rows 2, 3 and 4";
  EXPECT_EQ(t.RowHeights, (std::vector<int32_t>{13, 13, 13}));
  EXPECT_EQ(t.NextRow, 5);
}

TEST_F(TableFrame, AHeaderRowIsLaidOutInTheFirstPartOnly) {
  Row(-1, true);
  Cell(0, "H");
  // Index of the last object in the header, the text of its cell, so it is set before the body row
  // is added.
  lastRow->HeaderEnd = viewer.Page.Count() - 1;
  Row();
  Cell(0, "B");
  EXPECT_EQ(Layout({40}, 0, 0).Children.size(), 2u);
  TTableFrame& continued = Layout({40}, 0, 1);
  ASSERT_EQ(continued.Children.size(), 1u);
  // A cell is followed by its text, so the last cell stands two before the page count.
  EXPECT_EQ(continued.Children[0]->ObjectIndex, viewer.Page.Count() - 2) << "the body cell";
}

TEST_F(TableFrame, ACellSpanningTwoRowsRaisesNeitherRow) {
  table->CellSpacingY = 3;
  Row();
  // Three lines need 39 pixels, more than the 13 + 3 + 13 = 29 the two rows offer, yet neither row
  // grows.
  Cell(0, "aaa bbb ccc", 2);  // three lines in a column of 30
  Cell(1, "b");
  Row();
  Cell(1, "c");
  TTableFrame& t = Layout({30, 30}, 0);
  EXPECT_EQ(t.RowHeights, (std::vector<int32_t>{13, 13}));
  int32_t w = 0, h = 0;
  t.CellSize(0, 0, false, w, h);
  EXPECT_EQ(h, 13 + 13 + 3);
  EXPECT_TRUE(t.IsCellOrigin(0, 0));
  // Column comes first, then row: the lower half of the spanning cell is covered but is not where
  // a cell begins.
  EXPECT_FALSE(t.IsCellOrigin(0, 1));
  EXPECT_EQ(t.Cell(1, 1)->Bounds.Top, 3 + 13 + 3) << "the second row's cell stands below the first row";
}

}  // namespace
