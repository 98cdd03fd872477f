#include "app/lib/controls/qt/listgridwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/lib/entry/qt/tests/qtapp.h"

namespace {

class ListGridWidgetTest : public ::testing::Test {
 protected:
  ListGridWidgetTest() {
    window.resize(400, 300);
    grid = new TKBListGridWidget(&window);
    grid->setGeometry(0, 0, 300, 200);
    other = new QPushButton("other", &window);
    other->setGeometry(310, 0, 80, 30);
    TKBListGrid& g = grid->Grid();
    g.SetColCount(3);
    g.SetRowCount(10);
    g.SetFixedCols(0);
    g.SetOptions(GridOpt(goFixedVertLine) | GridOpt(goFixedHorzLine) | GridOpt(goRangeSelect) | GridOpt(goRowSelect));
    g.CheckCount = 2;
    g.CheckEnabled = 0b11;
    g.OnGetCellText = [](std::int32_t col, std::int32_t, TKBGridDrawState, TCellContent& content) {
      content.State = col == 0 ? kCellCheckBoxes : kCellLeft;
    };
    g.OnCheckBox = [this](std::int32_t, std::int32_t row, std::uint32_t toggle) { clicks.push_back({row, toggle}); };
    // Tiles in distinct colours: row r of the strip in grey level 40 * (r + 1).
    QPixmap strip(26, 52);
    QPainter painter(&strip);
    for (int r = 0; r < 4; ++r) painter.fillRect(0, r * 13, 26, 13, QColor(40 * (r + 1), 0, 0));
    painter.end();
    grid->SetCheckBitmap(strip);
    window.show();
    grid->setFocus();
    QApplication::processEvents();
  }
  QColor Pixel(QPoint p) { return grid->grab().toImage().pixelColor(p); }

  QApplication& app = TestWidgetApp();
  QWidget window;
  TKBListGridWidget* grid = nullptr;
  QPushButton* other = nullptr;
  std::vector<std::pair<std::int32_t, std::uint32_t>> clicks;
};

TEST_F(ListGridWidgetTest, SelectedRowIsOneBarInHighlightOrButtonFace) {
  TKBListGrid& g = grid->Grid();
  g.SetCurrentCell(1, 2, true, true);
  const TPixelRect first = g.CellRect(1, 2);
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
  EXPECT_EQ(clicks[0], std::make_pair(3, 2u));
  EXPECT_EQ(Pixel(inside), QColor(40 * (kTileClear + 1), 0, 0));
  g.CheckEnabled = 0b01;
  grid->update();
  EXPECT_EQ(Pixel(inside), QColor(40 * (kTileDisabled + 1), 0, 0));
}

}  // namespace
