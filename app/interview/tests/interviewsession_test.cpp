// The interview's moves over a small interview: the cases over copies, rows
// and conditions, page actions, history, new rows, a page that needs a file,
// evaluator failures and the busy flag.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/interview/interviewsession.h"
#include "app/interview/testing/fakeinterview.h"
#include "framework/auditref.h"
#include "framework/module/fieldflags.h"
#include "framework/moduledef/datastructure.h"

namespace {

using interview_testing::FakeInterview;

// Drives an interview session over a small fake interview and checks where each move lands and
// what it leaves in the history, the tree and the return. The fixture fills the fake with
// sections, pages and two field groups, then hands it to the session as its source. A test bends
// the fake (a condition that holds, an expression that raises, a replaced page), shows a page and
// moves on from there. It then compares the session's location with the one expected, and often
// the fake's own counters and group sizes too. A replaced page has to be in the fake before it is
// shown.
constexpr std::int32_t kList = 100, kWelcome = 101, kEmployment = 102, kGains = 103, kAction = 104, kDone = 105,
                       kRefused = 106;
constexpr std::int32_t kEmploymentGroup = 7, kGainsGroup = 8;

// Welcome -> Employment (once per copy) -> Gains (once per row) -> Action
// -> Done (the action succeeded) or Refused (it failed).
class InterviewSessionTest : public ::testing::Test {
 protected:
  InterviewSessionTest() {
    // Two copies, so numbers 0 and 1 exist and 2 would be the next one made.
    fake.Groups[kEmploymentGroup] = {.Flags = kGroupHasCopies, .Copies = 2, .Rows = {}};
    // Rows maps a copy to its row count: copy 0 has three rows, 0 to 2.
    fake.Groups[kGainsGroup] = {.Flags = kGroupHasRows, .Copies = 1, .Rows = {{0, 3}}};
    fake.AddSection(kList, -1, "Guidepost");
    fake.AddSection(kWelcome, kList, "Welcome");
    fake.AddSection(kEmployment, kList, "Employment", kEmploymentGroup).CopyNoun = "employment";
    TTutorialSection& gains = fake.AddSection(kGains, kList, "Gains", kGainsGroup);
    gains.RowNoun = "asset";
    gains.Title = "'Shares'";
    fake.AddSection(kAction, kList, "Action");
    fake.AddSection(kDone, kList, "Done");
    fake.AddSection(kRefused, kList, "Refused");
    fake.AddPage(kWelcome, {{0, "", kEmployment}});
    // The first number of a case tells its sort: 1 repeats the target for the next copy, 2 for the
    // next row, and 0 is a plain case. Order matters, since the plain case is reached only when
    // the repeating one has nothing left.
    fake.AddPage(kEmployment, {{1, "", kEmployment}, {0, "", kGains}}, kEmploymentGroup, true);
    fake.AddPage(kGains, {{2, "", kGains}, {0, "", kAction}}, kGainsGroup, true);
    fake.AddPage(kAction, {{0, "", kDone}, {0, "", kRefused}}).PageOption = pakNewReturn;
    fake.AddPage(kDone, {});
    fake.AddPage(kRefused, {});
    session.SetSource(&fake);
    session.SetInterviewFile(true);
    session.OnFinish = [this] { ++finished; };
  }

  // An ASSERT in a helper returns from the helper only, so a page that fails to show marks the
  // test failed but lets it run on.
  void Show(std::int32_t page, std::int16_t copy = 0, std::int16_t row = 0) {
    ASSERT_TRUE(session.ShowPage(kLinkInterviewPage, page, copy, true, THistoryMode::Record, 0, row));
  }
  TInterviewLocation At(std::int32_t page, std::int16_t copy = 0, std::int16_t row = 0) { return {page, copy, row}; }

  FakeInterview fake;
  TInterviewSession session;
  int finished = 0;
};

TEST_F(InterviewSessionTest, APageWithoutCasesEndsTheInterview) {
  Show(kDone);
  EXPECT_EQ(session.NextCaption(), "Finish");
  session.FinishCaption = "Check";
  EXPECT_EQ(session.NextCaption(), "Check");
  session.NextButtonClick();
  EXPECT_EQ(finished, 1);
  // Finishing calls the handler and leaves the last page in front.
  EXPECT_EQ(session.Location(), At(kDone));

  // Without an OnFinish the pane closes.
  int closed = 0;
  session.OnFinish = nullptr;
  session.OnClose = [&] { ++closed; };
  session.NextButtonClick();
  EXPECT_EQ(closed, 1);
}

// With two copies, Next goes from copy 0 to copy 1. There is no copy 2, so the second Next takes
// the plain case to Gains.
TEST_F(InterviewSessionTest, ACopiesCaseRepeatsItsTargetForTheNextCopyThenFallsThrough) {
  Show(kEmployment, 0);
  EXPECT_EQ(session.NextCaption(), "Next");
  session.NextButtonClick();
  EXPECT_EQ(session.Location(), At(kEmployment, 1));
  session.NextButtonClick();
  EXPECT_EQ(session.Location(), At(kGains, 0, 0)) << "another copy family starts at copy 0";
}

TEST_F(InterviewSessionTest, ARowsCaseVisitsTheFollowingRowsThenFallsThrough) {
  Show(kGains, 0, 0);
  std::vector<std::int16_t> rows;
  while (session.Location().Page == kGains) {
    rows.push_back(session.Location().Row);
    session.NextButtonClick();
    // Bounds the loop: a rows case that never fell through would otherwise keep the test running
    // for ever.
    ASSERT_LT(rows.size(), 5u);
  }
  EXPECT_EQ(rows, (std::vector<std::int16_t>{0, 1, 2}));
  EXPECT_EQ(session.Location(), At(kAction));
}

TEST_F(InterviewSessionTest, ANewRowShowsOneMoreRowNodeUntilNextLeavesTheTable) {
  Show(kWelcome);
  auto rowNodes = [&] {
    int count = 0;
    // Adds the comparison as 0 or 1, and walks the tree afresh on each call, so the count follows
    // the tree as it changes.
    for (const auto& node : session.Tree().Nodes()) count += node->Section->Number == kGains;
    return count;
  };
  EXPECT_EQ(rowNodes(), 3);
  // The table has rows 0 to 2, so the new one is row 3 and the tree shows four nodes for it until
  // the guide leaves.
  Show(kGains, 0, -1);
  EXPECT_EQ(session.Location(), At(kGains, 0, 3)) << "row -1 is the row after the last";
  EXPECT_EQ(session.NewRow().Section, kGains);
  EXPECT_EQ(rowNodes(), 4);
  ASSERT_NE(session.Tree().Find(At(kGains, 0, 3)), nullptr);

  session.NextButtonClick();  // row 3 is the last: on to the action page
  EXPECT_EQ(session.Location(), At(kAction));
  // A section of -1 means that no new row is under way.
  EXPECT_EQ(session.NewRow().Section, -1);
  EXPECT_EQ(rowNodes(), 3);
}

TEST_F(InterviewSessionTest, AnActionGoesToTheFirstCaseWhenItSucceedsAndToTheLastWhenRefused) {
  for (bool proceed : {true, false}) {
    session.OnPageAction = [&](std::uint8_t kind, bool& go) {
      EXPECT_EQ(kind, pakNewReturn);
      go = proceed;
    };
    // Restart also forgets that the action was done. Without it the second round would skip the
    // action, which succeeded in the first, and never reach Refused.
    ASSERT_TRUE(session.ShowPage(kLinkInterviewPage, kAction, 0, true, THistoryMode::Restart, 0, 0));
    session.NextButtonClick();
    EXPECT_EQ(session.Location().Page, proceed ? kDone : kRefused) << proceed;
    EXPECT_EQ(session.ActionDone(), proceed);
  }
}

// Each kind is run twice: the first pass succeeds, and the second comes back to the page in Record
// mode, which keeps the success. A once action then fires 1 time in all, the others 2 times, and
// both passes end on Done.
TEST_F(InterviewSessionTest, OnlyTheOnceActionsAreNotRepeatedAfterTheySucceeded) {
  struct Case {
    std::uint8_t kind;
    int firesOnSecondPass;
  };
  for (const Case c : {Case{pakNeedFile, 0}, Case{pakOpen, 0}, Case{pakNewReturn, 0}, Case{pakBringForward, 1},
                       Case{pakImport, 1}, Case{pakSave, 1}}) {
    fake.AddPage(kAction, {{0, "", kDone}, {0, "", kRefused}}).PageOption = c.kind;
    int fired = 0;
    // The handler leaves its flag alone and the page still counts as succeeded, so the flag comes
    // in true and a handler has to clear it to refuse.
    session.OnPageAction = [&](std::uint8_t, bool&) { ++fired; };
    ASSERT_TRUE(session.ShowPage(kLinkInterviewPage, kAction, 0, true, THistoryMode::Restart, 0, 0));
    session.NextButtonClick();
    Show(kAction);
    session.NextButtonClick();
    EXPECT_EQ(fired, 1 + c.firesOnSecondPass) << "kind " << int{c.kind};
    EXPECT_EQ(session.Location().Page, kDone);
  }
}

TEST_F(InterviewSessionTest, PreviousWalksBackThroughTheHistoryAndNotBeforeTheFirstPage) {
  ASSERT_TRUE(session.ShowPage(kLinkInterviewPage, kWelcome, 0, true, THistoryMode::Restart, 0, 0));
  EXPECT_FALSE(session.CanGoBack());
  // With nothing behind the first page, Previous is harmless and the page stays.
  session.PreviousButtonClick();
  EXPECT_EQ(session.Location(), At(kWelcome));

  session.NextButtonClick();
  session.NextButtonClick();
  EXPECT_EQ(session.Location(), At(kEmployment, 1));
  // Count covers the pages behind the one shown: Welcome and employment copy 0. The page in front,
  // copy 1, is held apart in CurrentTopic.
  EXPECT_EQ(fake.Stack.Count(), 2) << "the history is the return's own stack";
  EXPECT_EQ(fake.Stack.CurrentTopic.FormNo, kEmployment);
  session.PreviousButtonClick();
  EXPECT_EQ(session.Location(), At(kEmployment, 0));
  session.PreviousButtonClick();
  EXPECT_EQ(session.Location(), At(kWelcome));
  EXPECT_FALSE(session.CanGoBack());
}

TEST_F(InterviewSessionTest, AFailingValidationKeepsThePage) {
  Show(kWelcome);
  session.ValidateEntries = [] { return false; };
  session.NextButtonClick();
  EXPECT_EQ(session.Location(), At(kWelcome));
}

TEST_F(InterviewSessionTest, ConditionsAreTriedInOrderAndAFailingOneIsNotTaken) {
  // Tried in turn: "broken" raises and counts as not met, "no" is not among the true conditions,
  // and "yes" holds, so Done is chosen and the last case is not reached.
  fake.AddPage(kWelcome, {{0, "broken", kAction}, {0, "no", kGains}, {0, "yes", kDone}, {0, "", kRefused}});
  fake.FailingExpressions = {"broken"};
  fake.TrueConditions = {"yes"};
  Show(kWelcome);
  EXPECT_EQ(session.GetNextPage().Location.Page, kDone);

  // Without a file only the last case counts, and only without a condition.
  fake.File = false;
  session.SetInterviewFile(false);
  // The same page now gives another answer: "yes" is no longer considered, and the last case has
  // no condition. Asking for the next page does not move the session, which is still on Welcome.
  EXPECT_EQ(session.GetNextPage().Location.Page, kRefused);
  fake.AddPage(kWelcome, {{0, "", kDone}, {0, "yes", kRefused}});
  Show(kWelcome);
  // The last case has a condition, so it is not taken, and the free case before it does not count.
  // A page of -1 means there is nowhere to go.
  EXPECT_EQ(session.GetNextPage().Location.Page, -1);
}

TEST_F(InterviewSessionTest, APageThatNeedsAFileWithoutOneChangesNothing) {
  Show(kWelcome);
  fake.File = false;
  session.SetInterviewFile(false);
  std::vector<std::string> shown;
  session.ShowInformation = [&](const std::string& text) { shown.push_back(text); };
  EXPECT_FALSE(session.ShowPage(kLinkInterviewPage, kGains, 0, true, THistoryMode::Record, 0, 0));
  EXPECT_EQ(shown, std::vector<std::string>{"You must have a file open to continue."});
  EXPECT_EQ(session.Location(), At(kWelcome));
  // The refused page is not recorded: Welcome is still the current topic, with nothing behind it.
  EXPECT_EQ(session.Stack().Count(), 0);
}

TEST_F(InterviewSessionTest, ANodeChosenWhileAPageIsShownIsIgnored) {
  Show(kWelcome);
  // The node is used again after Employment is shown, so the test relies on the tree keeping it in
  // place meanwhile.
  TSectionNode* done = session.Tree().Find(At(kDone));
  ASSERT_NE(done, nullptr);
  int loads = 0;
  session.OnPageShown = [&](bool) {
    // Taken before the focus change, so that a page loaded by it would make the later count
    // differ.
    loads = fake.PagesLoaded;
    session.NodeFocused(*done);  // the tree's focus change while the page is shown
  };
  Show(kEmployment);
  EXPECT_EQ(fake.PagesLoaded, loads);
  EXPECT_EQ(session.Location(), At(kEmployment));

  // With the handler gone the next focus comes from outside a page being shown, and is followed.
  session.OnPageShown = nullptr;
  session.NodeFocused(*done);
  EXPECT_EQ(session.Location(), At(kDone));
  EXPECT_EQ(fake.Records.count({kEmployment, 0, 0}), 1u) << "the section left is marked visited";
}

TEST_F(InterviewSessionTest, ANewCopyIsMadeAtOnceAndStatementsThatWriteRecalculate) {
  Show(kWelcome);
  session.NewFormCopy();  // the Welcome page has no form kind
  EXPECT_EQ(session.Location(), At(kWelcome));

  fake.AddPage(kEmployment, {{0, "", kGains}}, kEmploymentGroup, true).OnEnter = "SA100.B[3] := 1";
  // Marks the statements as having written something, which is what brings on a recalculation.
  fake.StatementFlags = ffEnteredSinceStart;
  Show(kEmployment, 0);
  EXPECT_EQ(fake.Executed, std::vector<std::string>{"SA100.B[3] := 1"});
  // Copy 0 is already there, so this one recalculation comes from the statements alone.
  EXPECT_EQ(fake.Recalculations, 1);
  EXPECT_EQ(session.FormKindCaption(), "employment");
  session.NewFormCopy();
  EXPECT_EQ(session.Location(), At(kEmployment, 2));
  EXPECT_EQ(fake.Groups[kEmploymentGroup].Copies, 3);
  EXPECT_EQ(fake.Recalculations, 3) << "the new copy, then the statements";
}

// Statements that fail as a page opens leave the pane on the page it
// showed, with its place, history and the page the window holds intact.
TEST_F(InterviewSessionTest, FailingStatementsLeaveThePageShownAsItWas) {
  Show(kWelcome);
  Show(kEmployment, 1);
  // Kept as a pointer to check that the very same page object survives, not just a page with the
  // same number.
  THTMLData* shown = session.Page();
  int changes = 0;
  session.OnChanged = [&] { ++changes; };
  fake.AddPage(kGains, {{0, "", kAction}}, kGainsGroup, true).OnEnter = "broken";
  fake.FailingExpressions = {"broken"};
  // Row -1 would start a new row and the statements raise while the page opens, so the new row has
  // to be undone along with the page.
  EXPECT_THROW(Show(kGains, 0, -1), std::runtime_error);
  EXPECT_EQ(session.Page(), shown) << "the page the window shows is still the pane's";
  EXPECT_EQ(session.Location(), At(kEmployment, 1));
  EXPECT_EQ(session.NewRow().Section, -1) << "no new row was started";
  EXPECT_EQ(session.Stack().Count(), 1) << "only Welcome is in the history";
  EXPECT_EQ(session.Stack().CurrentTopic.FormNo, kEmployment);
  EXPECT_EQ(changes, 0);
  // A busy flag left set by the exception would make the pane ignore later moves.
  EXPECT_FALSE(session.Busy());
  fake.FailingExpressions.clear();
  Show(kGains, 0, 0);
  EXPECT_EQ(session.Location(), At(kGains));
}

TEST_F(InterviewSessionTest, EvaluatorErrorsGiveAnEmptyTitleAndTheEntryKindForTheName) {
  Show(kGains, 0, 1);
  EXPECT_EQ(session.Title(), "Page 103");
  EXPECT_EQ(session.EntryKindCaption(), "asset");
  EXPECT_EQ(session.EntryName(), "Shares");
  // The fake matches whole expressions, quotes included, so these are the sources of the title and
  // the name and not their values.
  fake.FailingExpressions = {"'Page 103'", "'Shares'"};
  EXPECT_EQ(session.Title(), "");
  EXPECT_EQ(session.EntryName(), "asset");
}

// Before an entry or a copy goes, the question names it by its kind, its
// number and, when its title gives one, its name.
TEST_F(InterviewSessionTest, TheDeleteQuestionsNameTheEntryOrCopyByNumberAndName) {
  Show(kGains, 0, 2);
  // Rows count from 0 and the question from 1, so row 2 is asset 3.
  EXPECT_EQ(session.DeleteEntryQuestion(), "Delete asset 3 (Shares)?");
  // Differs from the noun "asset" only in its capital, so the comparison ignores case.
  fake.Section(kGains)->Title = "'Asset'";
  EXPECT_EQ(session.DeleteEntryQuestion(), "Delete asset 3?") << "a name that repeats the kind";
  EXPECT_EQ(session.DeleteFormQuestion(), "") << "the gains have no copies";
  Show(kEmployment, 1);
  EXPECT_EQ(session.DeleteFormQuestion(), "Delete employment 2?") << "a copy without a title";
  EXPECT_EQ(session.DeleteEntryQuestion(), "") << "the employment has no rows";
  fake.Section(kEmployment)->Title = "'Acme Ltd'";
  EXPECT_EQ(session.DeleteFormQuestion(), "Delete employment 2 (Acme Ltd)?");
  fake.FailingExpressions = {"'Acme Ltd'"};
  EXPECT_EQ(session.DeleteFormQuestion(), "Delete employment 2?") << "a title that fails names nothing";
}

// Three rows: deleting row 2 leaves rows 0 and 1, so the pane steps back to row 1. The next
// deletion leaves row 0 alone, and the last leaves none.
TEST_F(InterviewSessionTest, DeletingAnEntryClampsTheRowAndTheLastOneGoesToTheParent) {
  // The fixture gives the parent section no page, and the test needs one to land on.
  fake.AddPage(kList, {});
  Show(kGains, 0, 2);
  session.DeleteEntry();
  EXPECT_EQ(session.Location(), At(kGains, 0, 1));
  session.DeleteEntry();
  session.DeleteEntry();
  EXPECT_EQ(session.Location(), At(kList)) << "no rows left: the parent section's page";
}

TEST_F(InterviewSessionTest, ADeletedCopyMovesThePaneOffIt) {
  fake.AddPage(kList, {});
  Show(kEmployment, 1);
  session.FormCopyDeleted(kGainsGroup, 1, 2);  // another family: nothing
  EXPECT_EQ(session.Location(), At(kEmployment, 1));
  // The last argument is the number of copies before the deletion. The session goes by it: the
  // fake still holds two copies throughout this test.
  session.FormCopyDeleted(kEmploymentGroup, 1, 2);  // the last copy went
  EXPECT_EQ(session.Location(), At(kEmployment, 0));
  session.FormCopyDeleted(kEmploymentGroup, 0, 1);  // no copy left: the parent's page
  EXPECT_EQ(session.Location(), At(kList));
}

// A copy deleted before the one in front renumbers it: the step follows its
// copy, as do the pages of the history, so that neither shows nor makes a
// copy that is gone.
TEST_F(InterviewSessionTest, AStepFollowsItsCopyWhenAnEarlierOneIsDeleted) {
  fake.Groups[kEmploymentGroup].Copies = 3;
  Show(kEmployment, 1);
  Show(kEmployment, 2);
  // Copy 2 in front becomes copy 1, and copy 1 in the history becomes copy 0.
  session.FormCopyDeleted(kEmploymentGroup, 0, 3);
  fake.Groups[kEmploymentGroup].Copies = 2;
  EXPECT_EQ(session.Location(), At(kEmployment, 1));
  session.PreviousButtonClick();
  EXPECT_EQ(session.Location(), At(kEmployment, 0)) << "the history's copy 1 is copy 0 now";
  EXPECT_EQ(fake.Groups[kEmploymentGroup].Copies, 2) << "no copy is made";
  session.FormCopyDeleted(kEmploymentGroup, 1, 2);  // a later copy: the step keeps its own
  EXPECT_EQ(session.Location(), At(kEmployment, 0));
}

// Walking past a page leaves nothing in the return: the copy the guide made
// for it goes once the guide moves on, unless the user typed into it; a copy
// the return already had stays however empty.
TEST_F(InterviewSessionTest, ACopyTheGuideMadeGoesWhenWalkedPastEmpty) {
  using Copies = std::vector<std::pair<std::int32_t, std::int16_t>>;
  fake.Groups[kEmploymentGroup].Copies = 0;
  Show(kWelcome);
  session.NextButtonClick();
  EXPECT_EQ(session.Location(), At(kEmployment, 0));
  EXPECT_EQ(fake.Groups[kEmploymentGroup].Copies, 1) << "the page's copy is made as it shows";
  EXPECT_TRUE(fake.DeletedCopies.empty()) << "kept while the guide stands on it";
  session.NextButtonClick();
  EXPECT_EQ(session.Location(), At(kGains));
  EXPECT_EQ(fake.DeletedCopies, (Copies{{kEmploymentGroup, 0}}));
  EXPECT_EQ(fake.Groups[kEmploymentGroup].Copies, 0);

  // Going back shows employment copy 0 again, which makes the copy anew.
  session.PreviousButtonClick();
  fake.Entered.insert({kEmploymentGroup, 0});
  session.NextButtonClick();
  EXPECT_EQ(fake.Groups[kEmploymentGroup].Copies, 1) << "the copy typed into stays";
  session.PreviousButtonClick();
  // The copy is empty again, but once kept it belongs to the return, and coming back to it did not
  // make it.
  fake.Entered.clear();
  session.NextButtonClick();
  EXPECT_EQ(fake.Groups[kEmploymentGroup].Copies, 1) << "a copy the guide did not make stays";
}

// A copy added while an empty one is in front: both go when the guide
// leaves them, the later first, so that neither renumbers the other; the
// copies are followed when the forms delete one.
TEST_F(InterviewSessionTest, CopiesTheGuideMadeGoLatestFirstAndFollowADeletion) {
  using Copies = std::vector<std::pair<std::int32_t, std::int16_t>>;
  fake.Groups[kEmploymentGroup].Copies = 1;
  // The return has copy 0 only, so showing copy 1 makes it.
  Show(kEmployment, 1);
  session.NewFormCopy();
  EXPECT_EQ(session.Location(), At(kEmployment, 2));
  EXPECT_TRUE(fake.DeletedCopies.empty()) << "copy 1 is not the last: it stays while copy 2 does";
  // The copies the guide made were 1 and 2 and are now 0 and 1, which is how they are named when
  // they go.
  session.FormCopyDeleted(kEmploymentGroup, 0, 3);  // the forms delete the copy the return had
  fake.Groups[kEmploymentGroup].Copies = 2;
  Show(kGains);
  EXPECT_EQ(fake.DeletedCopies, (Copies{{kEmploymentGroup, 1}, {kEmploymentGroup, 0}}));
}

TEST_F(InterviewSessionTest, OnlyTheEmptyStopAdvances) {
  Show(kWelcome);
  EXPECT_EQ(session.AdvanceAtStop(kDone, true), 0);
  EXPECT_EQ(session.AdvanceAtStop(0, true), 0);
  EXPECT_EQ(session.Location(), At(kWelcome));
  // The one call that moves takes the same way as Next, from Welcome to Employment.
  EXPECT_EQ(session.AdvanceAtStop(0, false), kAdvancedAtStop);
  EXPECT_EQ(session.Location(), At(kEmployment));
}

TEST_F(InterviewSessionTest, AHeldPageIsLaidOutWhenAskedForAndDroppedWithTheInterview) {
  int laidOut = 0;
  session.OnChanged = [&] { ++laidOut; };
  session.HoldDisplay();
  Show(kWelcome);
  Show(kEmployment);
  EXPECT_EQ(laidOut, 0);
  // Two pages were shown while held, but only the last is laid out, once. The hold itself stays
  // on, which is why the Gains page below is not laid out either.
  session.FlushDisplay();
  EXPECT_EQ(laidOut, 1);
  EXPECT_FALSE(session.Busy());
  Show(kGains);
  session.ResetInterview();
  session.ReleaseDisplay();
  EXPECT_EQ(laidOut, 1) << "the page went with the interview";
  Show(kWelcome);
  EXPECT_EQ(laidOut, 2);
}

}  // namespace
