/*
 * Checks the pick list's keyword filter, its sorting by heading and the answer PickFromListDialog
 * gives. The filter and sorting tests show a dialog directly and read the listed codes. The others
 * go through PickFromListDialog, with a handler ready to act once the dialog is up, and look at
 * both the returned bool and the code passed by reference.
 */
#include "app/fields/qt/dlgpicklist.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <cstdint>

#include "base/stringlist.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class PickListDialog : public ::testing::Test {
 protected:
  PickListDialog() {
    TestWidgetApplication();
    // The codes travel as integers in the list's object pointers; there is no memory behind them
    // and nothing to free.
    for (const auto& [text, code] : std::vector<std::pair<const char*, std::intptr_t>>{
             {"Basic rate tax", 10}, {"Higher RATE TAX band", 2}, {"Tax credit", 5}, {"Rate of interest", 7}})
      items.AddObject(text, reinterpret_cast<void*>(code));
  }
  TStringList items;
};

TEST_F(PickListDialog, KeywordsListOnlyDescriptionsHoldingEveryWord) {
  TDlgPickList dialog;
  dialog.SetItems(items);
  dialog.show();
  EXPECT_EQ(dialog.ListedCaptions().size(), 4u);
  // The leading space in the second text must make no difference to the result.
  for (const char* keywords : {"tax, rate", " tax, rate"}) {
    dialog.KeywordEdit()->clear();
    QTest::keyClicks(dialog.KeywordEdit(), keywords);
    // Rows 10 and 2 hold both words, whatever their order or case. "Tax credit" lacks "rate" and
    // "Rate of interest" lacks "tax".
    EXPECT_EQ(dialog.ListedCaptions(), (std::vector<std::string>{"10", "2"})) << '"' << keywords << '"';
  }
  dialog.KeywordEdit()->clear();
  EXPECT_EQ(dialog.ListedCaptions().size(), 4u);
}

TEST_F(PickListDialog, ClickingTheCodeHeadingSortsTwoBeforeTenAndAgainReverses) {
  TDlgPickList dialog;
  dialog.SetItems(items);
  dialog.show();
  EXPECT_EQ(dialog.ListedCaptions(), (std::vector<std::string>{"10", "2", "7", "5"}));  // by description
  QHeaderView* header = dialog.ListView1()->header();
  const auto clickHeading = [&](int column) {
    // Item views take mouse events on their viewport, so the click goes there, 5 pixels inside the
    // column's left edge.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  clickHeading(0);
  // Codes sort as numbers; as text, "10" would come before "2".
  EXPECT_EQ(dialog.ListedCaptions(), (std::vector<std::string>{"2", "5", "7", "10"}));
  clickHeading(0);
  EXPECT_TRUE(dialog.SortDescending());
  EXPECT_EQ(dialog.ListedCaptions(), (std::vector<std::string>{"10", "7", "5", "2"}));
  clickHeading(1);
  EXPECT_FALSE(dialog.SortDescending());
  // Choosing another column starts ascending again, so "Basic rate tax" with code 10 leads.
  EXPECT_EQ(dialog.ListedCaptions().front(), "10");
}

TEST_F(PickListDialog, ACodeNotListedPreselectsNothingAndOkThenKeepsTheCode) {
  std::string code = "99";
  qttesting::WhenShown<TDlgPickList>([](TDlgPickList& dialog) {
    EXPECT_TRUE(dialog.ListView1()->selectedItems().isEmpty());
    dialog.accept();
  });
  // Even after OK the answer is false when no row is selected and several are listed, and the
  // caller's code stays as it was.
  EXPECT_FALSE(PickFromListDialog(nullptr, items, code));
  EXPECT_EQ(code, "99");
}

TEST_F(PickListDialog, OkAnswersThePreselectedCodeOrTheOnlyRowListed) {
  std::string code = "5";
  qttesting::WhenShown<TDlgPickList>([](TDlgPickList& dialog) {
    // The incoming code 5 selects its row, so OK without a click gives the same code back, this
    // time with true.
    ASSERT_EQ(dialog.ListView1()->selectedItems().size(), 1);
    EXPECT_EQ(dialog.ListView1()->selectedItems().front()->text(1), "Tax credit");
    dialog.accept();
  });
  EXPECT_TRUE(PickFromListDialog(nullptr, items, code));
  EXPECT_EQ(code, "5");

  code = "";
  qttesting::WhenShown<TDlgPickList>([](TDlgPickList& dialog) {
    // Only "Rate of interest" holds this word. The handler selects nothing, as a single remaining
    // row is enough for OK to answer 7.
    QTest::keyClicks(dialog.KeywordEdit(), "interest");
    dialog.accept();
  });
  EXPECT_TRUE(PickFromListDialog(nullptr, items, code));
  EXPECT_EQ(code, "7");
}

TEST_F(PickListDialog, CancelKeepsTheCodeAndDoubleClickChooses) {
  std::string code = "5";
  // Cancel answers false although the row for code 5 was there to be preselected.
  qttesting::WhenShown<TDlgPickList>([](TDlgPickList& dialog) { dialog.reject(); });
  EXPECT_FALSE(PickFromListDialog(nullptr, items, code));
  EXPECT_EQ(code, "5");

  qttesting::WhenShown<TDlgPickList>([](TDlgPickList& dialog) {
    QTreeWidget* list = dialog.ListView1();
    // The top row is "Basic rate tax", since the list opens sorted by description. Its code 10
    // differs from the incoming 5, which shows that the double click made the choice.
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  });
  EXPECT_TRUE(PickFromListDialog(nullptr, items, code));
  EXPECT_EQ(code, "10");
}

}  // namespace
