#include "app/lib/entry/qt/editwidget.h"

#include <gtest/gtest.h>

#include "app/lib/entry/qt/popuplistbox.h"
#include "app/lib/entry/qt/tests/qtapp.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <vector>

namespace {

class EditWidgetTest : public ::testing::Test {
 protected:
  EditWidgetTest() {
    NewComponent<TKBController>(form);
    window.resize(400, 200);
    first = new TEditWidget(form, &window);
    second = new TEditWidget(form, &window);
    first->setGeometry(10, 10, 130, 25);
    second->setGeometry(10, 50, 130, 25);
    first->Model().OnMovementCommand = [this](TKBComponent*, std::uint16_t command) { moves.push_back(command); };
    first->Model().OnError = [this](TKBComponent*, std::uint16_t code, const std::string&) { errors.push_back(code); };
    window.show();
    first->setFocus();
    QApplication::processEvents();
  }

  QApplication& app = TestWidgetApp();  // before any widget
  TKBForm form;
  QWidget window;
  TEditWidget* first = nullptr;
  TEditWidget* second = nullptr;
  std::vector<std::uint16_t> moves;
  std::vector<std::uint16_t> errors;
};

TEST_F(EditWidgetTest, KeysBecomeCommands) {
  QTest::keyClicks(first, "abc");
  EXPECT_EQ(first->Model().GetRawText(), "abc");
  QTest::keyClick(first, Qt::Key_Up);
  QTest::keyClick(first, Qt::Key_Down);
  QTest::keyClick(first, Qt::Key_Right);
  QTest::keyClick(first, Qt::Key_Home);
  QTest::keyClick(first, Qt::Key_Left);
  QApplication::processEvents();
  EXPECT_EQ(moves, (std::vector<std::uint16_t>{73, 15, 55, 46}));
  QTest::keyClick(first, Qt::Key_Delete);
  EXPECT_EQ(first->Model().GetRawText(), "bc");
  second->setFocus();
  first->setFocus();  // entered again with "bc"
  QApplication::processEvents();
  QTest::keyClick(first, Qt::Key_End);
  QTest::keyClicks(first, "de");
  QTest::keyClick(first, Qt::Key_Backspace);
  QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);  // back to the text of entry
  EXPECT_EQ(first->Model().GetRawText(), "bc");
}

TEST_F(EditWidgetTest, RequiredFieldLeftByTabReportsOnce) {
  first->Model().SetOptions(first->Model().Options() | Opt(eoInputRequired));
  QTest::keyClick(first, Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(errors, (std::vector<std::uint16_t>{258}));
  EXPECT_TRUE(first->hasFocus());  // given back to the field
}

TEST_F(EditWidgetTest, NarrowFieldScrollsWithTheCaret) {
  first->resize(60, 25);
  QTest::keyClicks(first, "abcdefghijklmnop");
  EXPECT_GT(first->Model().ScrollOffset(), 0);
  QTest::keyClick(first, Qt::Key_Home);
  EXPECT_EQ(first->Model().ScrollOffset(), 0);
}

TEST_F(EditWidgetTest, ListShowsAtMostDropDownCountRows) {
  TStringList items;
  for (int i = 0; i < 20; ++i) items.Add("Item " + std::to_string(i));
  first->Model().SetItems(items);
  first->Model().SetStyle(csDropDown);
  QTest::keyClick(first, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(first->Model().DroppedDown());
  QListWidget* list = first->List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->height(), 8 * first->fontMetrics().height() + 4);
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(first->hasFocus());  // the keyboard stays with the field
  QTest::keyClick(first, Qt::Key_Down);
  QTest::keyClick(first, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_FALSE(first->Model().DroppedDown());
  EXPECT_EQ(first->Model().GetRawText(), "Item 1");
}

TEST_F(EditWidgetTest, SignKeysAndTheBeep) {
  first->Model().SetInputType(itNumber);
  first->Model().SetText("5");
  first->Model().SetSelStart(1);
  QTest::keyClick(first, Qt::Key_End);
  QTest::keyClicks(first, "-");
  EXPECT_EQ(first->BeepCount(), 1);
  first->Model().SetOptions(first->Model().Options() | Opt(eoAllowNegative));
  QTest::keyClicks(first, "-");
  EXPECT_EQ(first->Model().GetRawText(), "-5");
  QTest::keyClicks(first, "-");
  EXPECT_EQ(first->Model().GetRawText(), "5");
}

}  // namespace
