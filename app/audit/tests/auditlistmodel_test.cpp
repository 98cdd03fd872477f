// The list box's rows over the real module's audit of a return.
#include "app/audit/auditlistmodel.h"

#include "app/audit/auditselection.h"
#include "app/audit/audittarget.h"
#include "app/audit/testing/auditreturn.h"

namespace {

using namespace audittest;

// The constructor loads nothing, so a test can change the return before its first Load(), as the
// signed-off case does. Changes made later reach list_ only through another Load().
class AuditListModelTest : public AuditReturn {
 protected:
  TAuditFilter Filter() { return WindowAuditFilter(Client().GetAuditCategories()); }
  // Answers the row at which the top entry is found again, or -1 when there is none.
  std::int32_t Load(const std::optional<TAuditRef>& top = std::nullopt, bool visible = true) {
    return list_.LoadAuditList(&Client(), visible, Filter(), top);
  }
  std::vector<std::int32_t> Numbers() {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < list_.Count(); ++i) numbers.push_back(list_.Entries().Entry(i).MessageNo);
    return numbers;
  }

  TAuditListModel list_;
};

// The list is filled first, so that a count of 0 afterwards shows the load emptied it. The top
// entry passed in was listed, so -1 comes from the hidden list or the null client and not from an
// unknown message.
TEST_F(AuditListModelTest, AHiddenListOrOneWithoutClientEndsEmptyWithNoTopEntry) {
  Load();
  ASSERT_GT(list_.Count(), 0);
  // Held by value, because the next load replaces the entries it was read from.
  const TAuditRef top = list_.Entries().Entry(1);
  EXPECT_EQ(Load(top, false), -1);
  EXPECT_EQ(list_.Count(), 0);
  Load();
  EXPECT_EQ(list_.LoadAuditList(nullptr, true, Filter(), top), -1);
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(AuditListModelTest, ListsTheReturnsMessagesInTheAuditOrderAsCopies) {
  Load();
  EXPECT_EQ(Numbers(), (std::vector<std::int32_t>{kFirstNameMissing, kLastNameMissing, kInvalidUtr, 27, 40, 51, 52}));
  const TAuditRef* live = Message(kInvalidUtr);
  ASSERT_NE(live, nullptr);
  // A different address shows that the model holds its own entry and not the client's.
  EXPECT_NE(&list_.Entries().Entry(2), live);
  const TAuditRowLook row = list_.Row(2);
  EXPECT_EQ(row.Texts.Heading, "Paper Warning");
  EXPECT_EQ(row.Texts.Text, "The Unique Tax Reference (UTR) must be 10 digits.");
  EXPECT_TRUE(row.Red);
  // An unmarked message has overlay -1; mark 1 gives overlay 0.
  EXPECT_EQ(row.Overlay, -1);
}

// Every row names the form choosing it opens, also a message the module
// ties to no form of its own.
TEST_F(AuditListModelTest, EveryRowNamesTheFormItsMessageOpens) {
  Load();
  ASSERT_GT(list_.Count(), 0);
  // Records that a message with a negative form number really came up, as the loop would otherwise
  // pass without testing that case.
  bool formless = false;
  for (std::int32_t i = 0; i < list_.Count(); ++i) {
    const TAuditRef& entry = list_.Entries().Entry(i);
    formless = formless || entry.FormNo < 0;
    const TAuditTarget target = AuditTarget(Client(), entry, kFirstApplyingLink);
    ASSERT_TRUE(target.Link.has_value()) << entry.MessageNo;
    EXPECT_EQ(list_.Row(i).Texts.Location, Client().GetFormCaption(1, target.Link->Target, 0, 0, target.Copy))
        << entry.MessageNo;
    EXPECT_FALSE(list_.Row(i).Texts.Location.empty()) << entry.MessageNo;
  }
  EXPECT_TRUE(formless) << "the return lists a message without a form of its own";
}

// A signed-off warning stays listed in the window, with the mark's overlay,
// and is no longer red.
TEST_F(AuditListModelTest, ASignedOffWarningStaysListedButNotRed) {
  Client().SetReviewMark(PersonalField(kFirstNameField), 1);
  ret_.File()->Recalculate();
  Load();
  ASSERT_EQ(list_.Entries().Entry(0).MessageNo, kFirstNameMissing);
  const TAuditRowLook row = list_.Row(0);
  EXPECT_FALSE(row.Red);
  EXPECT_EQ(row.Overlay, 0);
  // The mark belongs to the first-name field alone, so the last-name message in the next row stays
  // red.
  EXPECT_TRUE(list_.Row(1).Red);
}

TEST_F(AuditListModelTest, TheTopEntryIsFoundAgainOrWhereItWouldBe) {
  Load();
  const TAuditRef utr = list_.Entries().Entry(2);
  EXPECT_EQ(Load(utr), 2);
  // Ten digits satisfy the check, so message 10 goes and the rows become 14, 20, 27 and so on,
  // which puts 27 in row 2.
  Set(kUtrField, "1234567890");
  EXPECT_EQ(Load(utr), 2) << "the message after the corrected one now stands there";
  EXPECT_EQ(list_.Entries().Entry(2).MessageNo, 27);
  EXPECT_EQ(Load(NoAuditMessage()), -1);
}

// The panel's walk: Next goes on from the chosen message's place, Previous
// on the first keeps it, nothing chosen starts at the first.
TEST_F(AuditListModelTest, TheWalkCommandsSelectFromTheChosenMessage) {
  Load();
  // A reference, so the calls after each reload below see the new rows.
  TAuditEntries& entries = list_.Entries();
  const TAuditRef first = entries.Entry(0);
  const TAuditRef utr = entries.Entry(2);
  const TAuditRef last = entries.Entry(entries.Count() - 1);
  EXPECT_EQ(AuditWalkRow(entries, std::nullopt, -1, true), 0);
  // With nothing chosen, a given row is itself the answer: 3 gives 3, not 4.
  EXPECT_EQ(AuditWalkRow(entries, std::nullopt, 3, true), 3);
  EXPECT_EQ(AuditWalkRow(entries, utr, 2, true), 3);
  EXPECT_EQ(AuditWalkRow(entries, utr, 2, false), 1);
  EXPECT_EQ(AuditWalkRow(entries, first, 0, false), 0);
  // Next on the last row stays there, unlike TAuditWalk, which wraps to the first.
  EXPECT_EQ(AuditWalkRow(entries, last, entries.Count() - 1, true), entries.Count() - 1);
  Set(kUtrField, "1234567890");
  Load();
  // The chosen message is gone and no row is given, so its former place decides. Row 2 already
  // holds the following message, and stepping on to 3 would skip it.
  EXPECT_EQ(AuditWalkRow(entries, utr, -1, true), 2) << "the message that took the corrected one's place";
  list_.LoadAuditList(&Client(), false, Filter(), std::nullopt);
  EXPECT_EQ(AuditWalkRow(entries, utr, -1, true), -1);
}

TEST_F(AuditListModelTest, AReloadKeepsTheChosenMessageOnlyWhileListed) {
  Load();
  std::optional<TAuditRef> chosen = list_.Entries().Entry(2);
  TAuditReselection kept = ReselectAudit(list_, chosen);
  EXPECT_EQ(kept.Row, 2);
  EXPECT_FALSE(kept.ClearMarks);
  Set(kUtrField, "1234567890");
  Load();
  // ReselectAudit also resets the caller's chosen message once it is no longer listed, so the
  // repeated call below starts with nothing chosen and finds no row.
  const TAuditReselection gone = ReselectAudit(list_, chosen);
  EXPECT_EQ(gone.Row, -1);
  EXPECT_TRUE(gone.ClearMarks);
  EXPECT_FALSE(chosen.has_value());
  EXPECT_EQ(ReselectAudit(list_, chosen).Row, -1);
}

}  // namespace
