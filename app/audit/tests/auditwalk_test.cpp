// The audit walk over the real module's audit of a return.
#include "app/audit/auditwalk.h"

#include <algorithm>

#include "app/audit/testing/auditreturn.h"

namespace {

using namespace audittest;

// Drives a TAuditWalk as its window would and records its callbacks: shown_ takes the number of
// each message shown, and cleared_ counts the requests to clear highlights.
class AuditWalkTest : public AuditReturn {
 protected:
  // The callbacks are set before the first load, so that anything a load triggers is recorded too.
  AuditWalkTest() {
    walk_.SetClient(&Client());
    walk_.OnShowAuditMessage = [this](const TAuditRef& entry) { shown_.push_back(entry.MessageNo); };
    // Any other client adds 100, so a request naming the wrong one fails the tests that expect a
    // count of 0 or 1.
    walk_.OnClearMarks = [this](IKBClient* client) { cleared_ += client == &Client() ? 1 : 100; };
    Reload();
  }
  // What the main window does after each recalculation.
  void Reload() { walk_.LoadAuditMessages(kWindowSignOffSet, kWindowAuditKinds, kWindowRedKinds); }
  std::int32_t Current() const { return walk_.Current().MessageNo; }
  std::vector<std::int32_t> Listed() const {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < walk_.Entries().Count(); ++i) numbers.push_back(walk_.Entries().Entry(i).MessageNo);
    return numbers;
  }

  TAuditWalk walk_;
  std::vector<std::int32_t> shown_;
  int cleared_ = 0;
};

TEST_F(AuditWalkTest, StartsWithNoMessageWhichCannotBeSignedOff) {
  EXPECT_TRUE(IsNoAuditMessage(walk_.Current()));
  EXPECT_EQ(walk_.View().Caption, kWalkComplete);
  EXPECT_FALSE(walk_.View().SignOffEnabled);
  EXPECT_TRUE(walk_.View().NextEnabled);
  EXPECT_TRUE(walk_.View().PreviousEnabled);
  EXPECT_FALSE(walk_.View().FinishEnabled) << "the return still has messages";
  // Without a current message this must change nothing: the field's mark stays 0 and no highlights
  // are cleared.
  walk_.SignOff();
  EXPECT_EQ(Client().GetReviewMark(PersonalField(kFirstNameField)), 0);
  EXPECT_EQ(cleared_, 0);
}

TEST_F(AuditWalkTest, NextOnTheLastWrapsToTheFirstAndPreviousOnTheFirstToTheLast) {
  const std::vector<std::int32_t> listed = Listed();
  ASSERT_EQ(listed.size(), 7u);
  // With no message current yet, this shows the first one.
  walk_.ShowCurrentMessage();
  EXPECT_EQ(Current(), listed.front());
  EXPECT_EQ(walk_.View().Caption, "Paper Warning");
  EXPECT_EQ(walk_.View().Description, "Please enter the taxpayer's first name(s).");
  EXPECT_EQ(walk_.View().Form, Client().GetFormCaption(4, walk_.Current().FormNo, 0, 0, 0));
  walk_.Previous();
  EXPECT_EQ(Current(), listed.back());
  walk_.Next();
  EXPECT_EQ(Current(), listed.front());
  for (std::size_t i = 1; i < listed.size(); ++i) walk_.Next();
  EXPECT_EQ(Current(), listed.back());
  walk_.Next();
  EXPECT_EQ(Current(), listed.front());
  // The walk shows ten messages: one by ShowCurrentMessage, one by Previous, one by Next, six in
  // the loop and one by the last Next, which is 7 + 3.
  EXPECT_EQ(shown_.size(), listed.size() + 3);
}

TEST_F(AuditWalkTest, ACorrectedMessageSaysSoAndNextGoesToTheOneInItsPlace) {
  // Three steps from no message pass 14 and 20 and reach 10.
  walk_.Next();
  walk_.Next();
  walk_.Next();
  ASSERT_EQ(Current(), kInvalidUtr);
  Set(kUtrField, "1234567890");
  Reload();
  EXPECT_EQ(walk_.View().Caption, std::string("Paper Warning") + kWalkCorrected);
  EXPECT_EQ(cleared_, 1) << "the corrected message's highlights go";
  // The corrected message stays current after the reload though it is no longer listed. Its old
  // place, row 2, now holds 27, so Next must land there and not one row further.
  walk_.Next();
  EXPECT_EQ(Current(), 27);
  EXPECT_EQ(walk_.View().Caption, "Paper Warning");
}

TEST_F(AuditWalkTest, SignOffMarksTheFieldAndTheBoxDecidesWhetherSignedOffMessagesShow) {
  walk_.Next();
  ASSERT_EQ(Current(), kFirstNameMissing);
  walk_.SignOff();
  EXPECT_EQ(Client().GetReviewMark(PersonalField(kFirstNameField)), 1);
  EXPECT_EQ(cleared_, 1);
  // The reload drops the signed-off message from the list but keeps it as the current one, with
  // the suffix on its caption.
  Reload();
  EXPECT_EQ(walk_.View().Caption, std::string("Paper Warning") + kWalkSignedOff);
  EXPECT_EQ(Listed().front(), kLastNameMissing) << "hidden while the box is ticked";
  walk_.HideSignedOffClicked(false);
  EXPECT_EQ(Listed().front(), kFirstNameMissing);
  EXPECT_EQ(Current(), kFirstNameMissing);
  // Ticking the box while a signed-off message is current moves the walk on, here from 14 to 20.
  walk_.HideSignedOffClicked(true);
  EXPECT_EQ(Current(), kLastNameMissing) << "the signed-off message is left for the next";
}

// "Form:" names a form for every message, those about the whole return
// included.
TEST_F(AuditWalkTest, EveryMessageShowsItsForm) {
  // Starting from no message, as many Next steps as there are entries visit each entry once.
  for (std::int32_t i = 0; i < walk_.Entries().Count(); ++i) {
    walk_.Next();
    EXPECT_FALSE(walk_.View().Form.empty()) << Current();
  }
}

// Two self-employments each give the note on overlap profit, both placed
// on the first business: two entries equal in every respect. Next steps
// from one to the other and on round the list, never back and forth.
TEST_F(AuditWalkTest, EqualMessagesAreWalkedOneByOne) {
  const std::int32_t business = Client().FindFormIndex("SA103", 0, false);
  ASSERT_GE(business, 0);
  // Copies 0 and 1 are the two businesses, and the recalculation that follows lets the module
  // produce both notes.
  ret_.EnsureCopy(static_cast<std::int16_t>(business), 0);
  ret_.EnsureCopy(static_cast<std::int16_t>(business), 1);
  Client().GetFile()->Recalculate();
  Reload();
  const std::vector<std::int32_t> listed = Listed();
  // Equal messages stand next to each other in the list, so a pair of neighbouring equal numbers
  // is enough to find them.
  const auto twice = std::adjacent_find(listed.begin(), listed.end());
  ASSERT_NE(twice, listed.end()) << "the return gives one message twice";
  std::vector<std::int32_t> walked;
  // One step more than the list is long, so the last one wraps and the first number is expected
  // again at the end. A walk that looked up its place by comparing entries could stick at the
  // equal pair.
  for (std::size_t i = 0; i <= listed.size(); ++i) {
    walk_.Next();
    walked.push_back(Current());
  }
  std::vector<std::int32_t> expected = listed;
  expected.push_back(listed.front());
  EXPECT_EQ(walked, expected);
  walk_.Previous();
  walk_.Previous();
  EXPECT_EQ(Current(), listed[listed.size() - 2]) << "Previous from the first wraps to the last, then steps back";
}

// Loading and showing must both work with a null client, leaving an empty list and the text for a
// correct return.
TEST_F(AuditWalkTest, WithoutClientTheWalkShowsTheReturnCorrectAndOffersNothing) {
  TAuditWalk empty;
  empty.LoadAuditMessages(kWindowSignOffSet, 0, kWindowRedKinds);
  empty.ShowCurrentMessage();
  EXPECT_EQ(empty.View().Description, kWalkReturnCorrect);
  EXPECT_FALSE(empty.View().NextEnabled);
  EXPECT_FALSE(empty.View().PreviousEnabled);
  EXPECT_FALSE(empty.View().FinishEnabled) << "no client";
}

}  // namespace
