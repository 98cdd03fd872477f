/*
 * Drives a real up-down widget beside a real edit widget with synthetic clicks and keys, then
 * reads the outcome from the field's text and the model's position. Each test sets the UK formats
 * before building the form, gives the field a type and a range, binds it with SetEdit, and only
 * then shows the window and lets events run. One test covers a vertical up-down on a measurement,
 * the other a horizontal one on a plain number.
 */
#include "app/lib/entry/qt/updownwidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/lib/entry/qt/editwidget.h"
#include "base/language.h"
#include "base/localefmt.h"
#include "base/measure.h"
#include "qtshared/testing/widgetapp.h"

namespace {

TEST(UpDownWidget, StepsACentimetreFieldAndStandsAtItsRightEdge) {
  TestWidgetApplication();
  SetModuleLocaleID(kLocaleEnglishUK);
  SetUserLocaleFormats(LocaleFormatsFor(kLocaleEnglishUK));
  ASSERT_TRUE(MeasureIsMetric());
  TKBForm form;
  NewComponent<TKBController>(form);
  QWidget window;
  window.resize(300, 100);
  auto* field = new TEditWidget(form, &window);
  field->setGeometry(10, 10, 100, 25);
  auto* other = new TEditWidget(form, &window);
  other->setGeometry(10, 50, 100, 25);
  field->Model().SetInputType(itMeasure);
  field->Model().SetRangeLow(0);
  field->Model().SetRangeHigh(2000);
  // SetEdit makes this stack object a child of the window. Being declared after the window, it is
  // destroyed first and leaves the child list; in the other order the window would delete it.
  TUpDownWidget upDown(form);
  upDown.SetEdit(field);
  window.show();
  // Focus starts on the other field, so the later hasFocus check can only pass if the click moved
  // it.
  other->setFocus();
  QApplication::processEvents();

  EXPECT_EQ(upDown.parentWidget(), &window);
  // The field covers x 10 to 109, so its right edge puts the up-down at 10 + 100 = 110.
  EXPECT_EQ(upDown.geometry().left(), 110);
  EXPECT_EQ(upDown.y(), 10);
  EXPECT_EQ(upDown.height(), 25);
  EXPECT_EQ(upDown.Model().Max(), 2000);

  field->Model().SetMeasure(140);  // 1.4 cm in tenths of a millimetre
  EXPECT_EQ(upDown.Model().Position(), 140);
  // On a height of 25 the halves meet at 12.5: y 3 steps up, from 140 to 150, and y 22 steps down,
  // twice, to 130.
  QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(5, 3));  // the upper arrow
  EXPECT_EQ(field->Model().GetRawText(), "1.5 cm");
  EXPECT_TRUE(field->hasFocus());  // the field takes the focus, its caret at 0
  EXPECT_EQ(field->Model().CaretPos(), 0);
  EXPECT_EQ(field->Model().GetSelLength(), 0);
  QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(5, 22));  // the lower arrow
  QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(5, 22));
  EXPECT_EQ(field->Model().GetRawText(), "1.3 cm");

  delete field;  // the up-down forgets a field that goes
  EXPECT_EQ(upDown.Edit(), nullptr);
  EXPECT_EQ(upDown.Model().Edit(), nullptr);
  // The press still calls the model's Step, now with no field bound, and has to run through.
  QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(5, 3));
}

// A number field with a horizontal up-down on its left: the left arrow
// steps down, the right one up; the field's Up and Down keys step while
// ArrowKeys is on.
TEST(UpDownWidget, HorizontalOnTheLeftWithArrowKeys) {
  TestWidgetApplication();
  SetUserLocaleFormats(LocaleFormatsFor(kLocaleEnglishUK));
  TKBForm form;
  NewComponent<TKBController>(form);
  QWidget window;
  window.resize(300, 100);
  auto* field = new TEditWidget(form, &window);
  field->setGeometry(40, 10, 100, 25);
  field->Model().SetInputType(itNumber);
  field->Model().SetRangeLow(0);
  field->Model().SetRangeHigh(5000);
  TUpDownWidget upDown(form);
  TKBUpDown& model = upDown.Model();
  model.SetOrientation(TUpDownOrientation::udHorizontal);
  // Set before SetEdit, which places the widget; a later change would need a call to Align.
  model.SetAlignButton(TUpDownAlignButton::udLeft);
  model.SetIncrement(500);
  upDown.SetEdit(field);
  window.show();
  QApplication::processEvents();
  // QRect::right() is left + width - 1, here 39, hence the + 1.
  EXPECT_EQ(upDown.geometry().right() + 1, 40) << "it stands at the field's left edge";

  field->setFocus();
  QTest::keyClicks(field, "1200");
  EXPECT_EQ(model.Position(), 1200) << field->Model().GetRawText();
  // With a width of 16, x 13 lies in the right half: 1200 + 500 = 1700. Two clicks at x 2 then
  // take off 1000.
  QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(upDown.width() - 3, 12));  // right arrow
  EXPECT_EQ(field->Model().GetRawText(), "1700");
  QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(2, 12));  // left arrow
  QTest::mouseClick(&upDown, Qt::LeftButton, {}, QPoint(2, 12));
  EXPECT_EQ(field->Model().GetRawText(), "700");

  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(field->Model().GetRawText(), "1200");
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(field->Model().GetRawText(), "1700");
  model.SetArrowKeys(false);
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(model.Position(), 1700) << "without ArrowKeys the key is the field's own";
  EXPECT_EQ(field->Model().GetRawText(), "1700");
}

}  // namespace
