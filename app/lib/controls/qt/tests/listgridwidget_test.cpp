/*
 * Exercises the grid widget with mouse and keys and checks the outcome in the grid model, in the
 * callbacks and in grabbed pixels. The first fixture puts a row-selecting grid with check boxes
 * next to a button that can take the focus; its tests cover the selection bar, the box tiles, Tab
 * and column sizing. The second fixture is an editing grid whose callbacks read and write a map,
 * with a counter that tells a write of the same text from no write. Its tests follow a text from
 * the cell into the in-place editor and back, or to where it is dropped.
 */
#include "app/lib/controls/qt/listgridwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/lib/controls/qt/inplaceedit.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class ListGridWidgetTest : public ::testing::Test {
 protected:
  ListGridWidgetTest() {
    window.resize(400, 300);
    // The window owns the grid and the button through Qt's parent link, so the raw pointers are
    // not to be deleted here.
    grid = new TKBListGridWidget(&window);
    grid->setGeometry(0, 0, 300, 200);
    other = new QPushButton("other", &window);
    other->setGeometry(310, 0, 80, 30);
    TKBListGrid& g = grid->Grid();
    g.SetColCount(3);
    g.SetRowCount(10);
    // No fixed columns: column 0 is an ordinary one and can hold the check boxes, while row 0
    // stays the header.
    g.SetFixedCols(0);
    g.SetOptions(GridOpt(goFixedVertLine) | GridOpt(goFixedHorzLine) | GridOpt(goRangeSelect) | GridOpt(goRowSelect));
    g.CheckCount = 2;
    // One bit for each box of a cell: bit 0 for box 0, bit 1 for box 1. 0b11 enables both.
    g.CheckEnabled = 0b11;
    g.OnGetCellText = [](std::int32_t col, std::int32_t, TKBGridDrawState, TCellContent& content) {
      content.State = col == 0 ? kCellCheckBoxes : kCellLeft;
    };
    g.OnCheckBox = [this](std::int32_t, std::int32_t row, std::uint32_t toggle) { clicks.push_back({row, toggle}); };
    // Tiles in distinct colours: row r of the strip in grey level 40 * (r + 1).
    QPixmap strip(26, 52);
    QPainter painter(&strip);
    // Tile 2, for example, fills y 26 to 38 with a red part of 120, so a pixel read back names its
    // tile: 120 / 40 - 1 = 2.
    for (int r = 0; r < 4; ++r) painter.fillRect(0, r * 13, 26, 13, QColor(40 * (r + 1), 0, 0));
    // Painting has to be finished before the pixmap is handed to the grid.
    painter.end();
    grid->SetCheckBitmap(strip);
    window.show();
    grid->setFocus();
    QApplication::processEvents();
  }
  // Grabbing renders the widget anew, so a change shows without waiting for a paint event.
  QColor Pixel(QPoint p) { return grid->grab().toImage().pixelColor(p); }

  QApplication& app = TestWidgetApplication();
  QWidget window;
  TKBListGridWidget* grid = nullptr;
  QPushButton* other = nullptr;
  std::vector<std::pair<std::int32_t, std::uint32_t>> clicks;
};

TEST_F(ListGridWidgetTest, SelectedRowIsOneBarInHighlightOrButtonFace) {
  TKBListGrid& g = grid->Grid();
  g.SetCurrentCell(1, 2, true, true);
  const TPixelRect first = g.CellRect(1, 2);
  // Right is the first pixel past the cell. It has the bar's colour when the row is filled in one
  // piece, and not when cells are filled one by one.
  const QPoint gap(first.Right, (first.Top + first.Bottom) / 2);  // the line between two cells
  EXPECT_EQ(Pixel(gap), grid->palette().color(QPalette::Highlight));
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Pixel(gap), grid->palette().color(QPalette::Button)) << "still shown without the focus";
}

TEST_F(ListGridWidgetTest, ClickingABoxReportsItAndPressedTileShows) {
  TKBListGrid& g = grid->Grid();
  const TPixelRect box = CheckBoxRect(g.CellRect(0, 3), 1);
  const QPoint inside(box.Left + 3, box.Top + 3);
  QTest::mousePress(grid, Qt::LeftButton, {}, inside);
  EXPECT_EQ(Pixel(inside), QColor(40 * (kTilePressed + 1), 0, 0));
  QTest::mouseRelease(grid, Qt::LeftButton, {}, inside);
  ASSERT_EQ(clicks.size(), 1u);
  // Row 3, and the toggle as a bit: box 1 gives 1 << 1 = 2.
  EXPECT_EQ(clicks[0], std::make_pair(3, 2u));
  // The handler just records the click and ticks nothing, so the box goes back to its clear tile.
  EXPECT_EQ(Pixel(inside), QColor(40 * (kTileClear + 1), 0, 0));
  // Clears bit 1, the bit of the box under test. This is a plain field, so the repaint is asked
  // for separately.
  g.CheckEnabled = 0b01;
  grid->update();
  EXPECT_EQ(Pixel(inside), QColor(40 * (kTileDisabled + 1), 0, 0));
}

TEST_F(ListGridWidgetTest, TabMovesBetweenRowsOnlyWithGoTabs) {
  TKBListGrid& g = grid->Grid();
  g.SetCurrentCell(0, 2, true, false);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus()) << "without goTabs Tab leaves the grid";
  g.SetOptions(g.Options() | GridOpt(goTabs));
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(g.Current().Y, 3);
  // Going back can arrive as Tab with Shift or as Backtab, and both have to work: row 3 to 2, then
  // 2 to 1.
  QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(g.Current().Y, 1);
  EXPECT_EQ(g.Selection().Bottom, 1);
}

TEST_F(ListGridWidgetTest, HeaderLinesSizeColumnsWithTheMouse) {
  TKBListGrid& g = grid->Grid();
  g.SetOptions(g.Options() | GridOpt(goColSizing));
  const QPoint line(g.CellRect(0, 0).Right, 5);
  QTest::mouseMove(grid, line);
  EXPECT_EQ(grid->cursor().shape(), Qt::SplitHCursor);
  QTest::mousePress(grid, Qt::LeftButton, {}, line);
  QTest::mouseMove(grid, line + QPoint(30, 40));
  QTest::mouseRelease(grid, Qt::LeftButton, {}, line + QPoint(30, 40));
  // The column was 64 wide and the mouse went 30 to the right: 64 + 30 = 94. The 40 pixels down
  // have no effect, though they take the pointer out of the header.
  EXPECT_EQ(g.ColWidth(0), 94);
  EXPECT_EQ(g.Selection().Top, 1) << "sizing selects nothing";
  QTest::mouseMove(grid, QPoint(g.CellRect(1, 0).Left + 20, 5));
  EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
}

// A 4 × 4 editing grid whose cell texts live in a map; column 3 is read-only.
class GridEditorTest : public ::testing::Test {
 protected:
  GridEditorTest() {
    grid.resize(300, 200);
    TKBListGrid& g = grid.Grid();
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetOptions(kDefaultGridOptions | GridOpt(goEditing));
    // Looking up a cell that is not in the map adds an empty text for it, so cells without a text
    // read as empty.
    g.OnGetEditText = [this](std::int32_t col, std::int32_t row) { return texts[{col, row}]; };
    g.OnSetEditText = [this](std::int32_t col, std::int32_t row, const std::string& text) {
      texts[{col, row}] = text;
      ++writes;
    };
    g.OnCanEditModify = [](std::int32_t col, std::int32_t) { return col != 3; };
    texts[{1, 1}] = "abc";
    texts[{3, 1}] = "fixed";
    grid.show();
    grid.setFocus();
    QApplication::processEvents();
  }
  QPoint Middle(std::int32_t col, std::int32_t row) {
    const TPixelRect r = grid.Grid().CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Key(Qt::Key key) {
    // QTest sends a key to the widget it is given, whatever has the focus, so the target is chosen
    // here: the open editor, or else the grid. The cast gives both branches one type.
    QTest::keyClick(grid.Editor()->isVisible() ? static_cast<QWidget*>(grid.Editor()) : &grid, key);
  }

  QApplication& app = TestWidgetApplication();
  TKBListGridWidget grid;
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> texts;
  int writes = 0;
};

TEST_F(GridEditorTest, PressOnTheCurrentCellEditsAndArrowsAtTheEndsLeaveIt) {
  QTest::mouseClick(&grid, Qt::LeftButton, {}, Middle(1, 1));
  ASSERT_TRUE(grid.Editor()->isVisible());
  EXPECT_EQ(grid.Editor()->text(), "abc");
  Key(Qt::Key_End);  // all selected: the right end, so End goes to the grid
  EXPECT_EQ(grid.Grid().Current(), (TGridCoord{3, 1}));
  EXPECT_FALSE(grid.Editor()->isVisible());
  EXPECT_EQ(writes, 0) << "an unchanged text is not written back";

  grid.Grid().SetCurrentCell(1, 1, true, false);
  // Both letters are sent to the grid, the second one when the editor is already open, and both
  // must end up in the text.
  QTest::keyClicks(&grid, "xy");  // typing opens the editor and replaces the text
  ASSERT_TRUE(grid.Editor()->isVisible());
  Key(Qt::Key_Left);  // caret inside the text: stays in the editor
  EXPECT_EQ(grid.Grid().Current(), (TGridCoord{1, 1}));
  Key(Qt::Key_Down);
  EXPECT_EQ(grid.Grid().Current(), (TGridCoord{1, 2}));
  EXPECT_EQ((texts[{1, 1}]), "xy");
  // One write for the whole text, on leaving the cell, not one for each letter.
  EXPECT_EQ(writes, 1);
}

TEST_F(GridEditorTest, TabInTheEditorGoesToTheNextCellWithGoTabs) {
  grid.Grid().SetOptions(grid.Grid().Options() | GridOpt(goTabs));
  grid.Grid().SetCurrentCell(1, 1, true, false);
  QTest::keyClicks(&grid, "new");
  ASSERT_TRUE(grid.Editor()->isVisible());
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid.Grid().Current(), (TGridCoord{2, 1}));
  EXPECT_EQ((texts[{1, 1}]), "new");
  EXPECT_FALSE(grid.Editor()->isVisible());
}

TEST_F(GridEditorTest, EscapeRestoresAndDeleteStaysInTheEditor) {
  grid.Grid().SetCurrentCell(1, 1, true, false);
  Key(Qt::Key_F2);
  Key(Qt::Key_Delete);
  // The editor opens with all its text selected, so a single Delete empties it.
  EXPECT_EQ(grid.Editor()->text(), "");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(grid.Editor()->isVisible());
  EXPECT_EQ((texts[{1, 1}]), "abc");
  // Escape drops the emptied text without calling OnSetEditText, so the map still holds the old
  // one.
  EXPECT_EQ(writes, 0);

  // Column 3 is the one OnCanEditModify refuses: its editor opens to show the text but must not
  // change it.
  grid.Grid().SetCurrentCell(3, 1, true, false);
  Key(Qt::Key_Return);
  ASSERT_TRUE(grid.Editor()->isVisible());
  Key(Qt::Key_Delete);  // a cell that may not change: swallowed
  EXPECT_EQ(grid.Editor()->text(), "fixed");
  EXPECT_EQ(grid.Grid().Current(), (TGridCoord{3, 1}));
}

}  // namespace
