// The audit list box over the real module's audit of a return: rows, the
// top message kept in view across a reload, and the look of a row.
#include "app/audit/qt/auditlistbox.h"

#include <QTest>

#include "app/audit/testing/auditreturn.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/postedevents.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

using namespace audittest;

class AuditListBoxTest : public AuditReturn {
 protected:
  AuditListBoxTest() {
    box_.resize(700, 130);
    box_.SetClient(&Client());
  }
  void Show() {
    box_.show();
    ASSERT_TRUE(qttesting::WaitForWindowExposed(&box_));
  }
  void Load() { box_.LoadAuditList(WindowAuditFilter(Client().GetAuditCategories())); }
  int RowHeight(int row) { return box_.visualRect(box_.model()->index(row, 0)).height(); }
  std::int32_t MessageAt(int row) { return box_.Model().Entries().Entry(row).MessageNo; }

  QApplication& app_ = TestWidgetApplication();
  TAuditListBox box_;
};

TEST_F(AuditListBoxTest, AHiddenBoxOrOneWithoutClientListsNothing) {
  Load();
  EXPECT_EQ(box_.model()->rowCount(), 0) << "hidden";
  Show();
  Load();
  EXPECT_EQ(box_.model()->rowCount(), 7);
  box_.SetClient(nullptr);
  Load();
  EXPECT_EQ(box_.model()->rowCount(), 0);
}

// A top message that went stays scrolled to where it would have been.
TEST_F(AuditListBoxTest, TheTopMessageStaysInViewAcrossAReload) {
  box_.resize(700, 50);  // a few rows in view
  Show();
  Load();
  box_.scrollTo(box_.model()->index(2, 0), QAbstractItemView::PositionAtTop);
  ASSERT_EQ(box_.TopRow(), 2);
  ASSERT_EQ(MessageAt(2), kInvalidUtr);
  Set(kFirstNameField, "Ann");
  Load();
  EXPECT_EQ(box_.TopRow(), 1) << "the first name's message went above it";
  EXPECT_EQ(MessageAt(1), kInvalidUtr);
  Set(kUtrField, "1234567890");
  Load();
  EXPECT_EQ(box_.TopRow(), 1);
  EXPECT_EQ(MessageAt(1), 27) << "the message that follows the corrected one";
}

TEST_F(AuditListBoxTest, AMessageWithAnEmptyTextStillGetsALine) {
  Client().AddAuditText("", PersonalField(kUtrField), acWarning);
  Show();
  Load();
  int empty = -1;
  for (int row = 0; row < box_.model()->rowCount(); ++row)
    if (box_.Model().Row(row).Texts.Text.empty()) empty = row;
  ASSERT_GE(empty, 0);
  EXPECT_GT(RowHeight(empty), 2);
  EXPECT_EQ(RowHeight(empty), RowHeight(empty == 0 ? 1 : 0));
}

// Narrowed, a long text wraps onto more lines and its row grows.
TEST_F(AuditListBoxTest, ALongTextWrapsInANarrowBox) {
  Show();
  Load();
  const int wide = RowHeight(2);
  box_.resize(330, 130);
  // The view lays its rows out again once it has taken the new width.
  EXPECT_TRUE(qttesting::WaitUntil([&] { return RowHeight(2) > wide; })) << "the row stays " << RowHeight(2) << " high";
}

// A signed-off warning shows its mark and black text; the others red.
TEST_F(AuditListBoxTest, LooksLikeItsReference) {
  Client().SetReviewMark(PersonalField(kFirstNameField), 1);
  ret_.File()->Recalculate();
  Show();
  Load();
  box_.SelectRow(2);
  ExpectLooksLikeReference(box_, "app/audit/qt/tests/auditlistbox.png");
}

}  // namespace
