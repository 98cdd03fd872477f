/*
 * Types into an adding tape and drags its column border, then checks the rows, the formatted
 * values and the layout. The fixture fixes the locale, shows the tape and gives it the focus,
 * which passes to the editor over the current cell; the tests therefore send keys to that editor.
 * From there a key reaches the model, whose data the tests read back. The remaining tests cover
 * the line drawn during a border drag and the entries of the row menu.
 */
#include "app/lib/controls/qt/spreadcalcwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "base/language.h"
#include "base/localefmt.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class TapeWidgetTest : public ::testing::Test {
 protected:
  TapeWidgetTest() {
    // The expected texts, such as 30.00, depend on the number format, so it is set here instead of
    // being taken from the machine.
    SetModuleLocaleID(2057);
    SetUserLocaleFormats(LocaleFormatsFor(2057));
    tape.resize(320, 240);
    // Without scoAutoDecimal the typed digits count as whole units: 10 is 10.00.
    tape.SetOptions(TKBSpreadCalc::kDefaultOptions & ~ScOpt(scoAutoDecimal));
    tape.show();
    tape.setFocus();
    QApplication::processEvents();
  }

  TKBSpreadCalcData& data() { return tape.Model().Data(); }
  QWidget* editor() { return &tape.CellEditor(); }

  QApplication& app = TestWidgetApplication();
  TKBSpreadCalcWidget tape;
};

TEST_F(TapeWidgetTest, KeysReachTheTapeThroughTheCellEditor) {
  // With descriptions hidden the first key goes straight into the value column.
  tape.SetShowDescription(false);
  ASSERT_TRUE(editor()->hasFocus());
  QTest::keyClicks(editor(), "10+20=");
  // Three rows: 10, 20 and the result in row 2, which gets its description by itself.
  ASSERT_EQ(data().Count(), 3);
  EXPECT_EQ(data().FormatValue(2, false), "30.00");
  EXPECT_EQ(data().GetDescription(2), "Total");

  tape.Model().Clear();
  QTest::keyClicks(editor(), "4+5");
  QTest::keyClick(editor(), Qt::Key_Enter, Qt::KeypadModifier);  // keypad Enter: "="
  // An operator belongs to the row whose value it ends: 4 is row 0, 5 is row 1, and the keypad's
  // Enter leaves its = there.
  EXPECT_EQ(data().GetOperatorChar(1), '=');
  EXPECT_EQ(data().FormatValue(2, false), "9.00");
  QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);  // a cell back, the focus stays
  EXPECT_EQ(tape.Model().CurrentRow(), 1);
  EXPECT_TRUE(editor()->hasFocus());
}

TEST_F(TapeWidgetTest, EditorSitsOverTheCurrentCell) {
  QTest::keyClicks(editor(), "note");
  QTest::keyClick(editor(), Qt::Key_Return);  // description to value
  EXPECT_EQ(data().GetDescription(0), "note");
  EXPECT_EQ(tape.Model().CurrentColumn(), TKBSpreadCalc::kValueColumn);
  EXPECT_EQ(editor()->geometry(), tape.CellRect(0, TKBSpreadCalc::kValueColumn));
}

TEST_F(TapeWidgetTest, DescriptionBorderDragStopsAtTheMaximumAndDrawsAnOverlayLine) {
  const QRect strip = tape.ResizeStrip();
  ASSERT_FALSE(strip.isEmpty());
  const QPoint start = strip.center();
  QTest::mousePress(&tape, Qt::LeftButton, {}, start);
  // Built by hand to state exactly what a drag step looks like: no button changes, but the left
  // one is held.
  QMouseEvent move(QEvent::MouseMove, QPointF(start.x() - 20, start.y()),
                   tape.mapToGlobal(QPointF(start.x() - 20, start.y())), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tape, &move);
  EXPECT_EQ(tape.ResizeLine(), start.x() - 20);
  const QImage during = tape.grab().toImage();
  EXPECT_EQ(during.pixelColor(start.x() - 20, start.y() + 5), QColor(Qt::gray));
  // Let go at x = 315 of 320, far beyond the widest allowed place, so the width has to be limited.
  QTest::mouseRelease(&tape, Qt::LeftButton, {}, QPoint(tape.width() - 5, start.y()));
  EXPECT_EQ(tape.ResizeLine(), -1);
  EXPECT_EQ(data().DescriptionWidthSet, 1);
  const int widest = tape.Layout().ColumnWidths[tcDescription];
  EXPECT_LT(widest, tape.width() - 40) << "held at the maximum, leaving the value room";
  EXPECT_GT(tape.Layout().ColumnWidths[tcValue], 0);

  // Dragged to the left edge: no width, the value column is entered.
  QTest::mousePress(&tape, Qt::LeftButton, {}, tape.ResizeStrip().center());
  QTest::mouseRelease(&tape, Qt::LeftButton, {}, QPoint(0, start.y()));
  EXPECT_FALSE(tape.Model().DescriptionHasWidth());
  EXPECT_EQ(tape.Model().CurrentColumn(), TKBSpreadCalc::kValueColumn);
}

TEST_F(TapeWidgetTest, RowMenuEnablesFollowTheRow) {
  tape.SetShowDescription(false);
  QTest::keyClicks(editor(), "1+2=");
  tape.OpenPopup(tape.mapToGlobal(QPoint(10, 10)), 2);  // the result row
  QMenu* menu = tape.PopupMenu();
  ASSERT_NE(menu, nullptr);
  const auto actions = menu->actions();
  // Guards the three indexed entries below.
  ASSERT_GE(actions.size(), 3);
  EXPECT_FALSE(actions[0]->isEnabled()) << "nothing goes before a result row";
  EXPECT_TRUE(actions[1]->isEnabled()) << "a new row after the last result";
  EXPECT_FALSE(actions[2]->isEnabled()) << "a result row is not deleted";
  EXPECT_TRUE(actions.last()->isChecked()) << "descriptions are hidden";
  menu->hide();
}

}  // namespace
