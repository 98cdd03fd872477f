// The form tabs: eviction of the least recently used tab, accelerators,
// closing the last tab, deleted copies and the back-track history.
#include "app/shell/forms/formtabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/tests/fakeformtabs.h"
#include "framework/pageformat/pagetypes.h"

namespace formtabs_test {

using shelltest::FakeHost;

// Builds the reference that the tests pass to OpenForm. Slip is the copy number, 0 unless given,
// and kNewFormCopy in its place asks for a new copy. Kind and Value keep the defaults of
// TPagePosition, so a test about pages sets them itself.
TPagePosition Form(std::int16_t formNo, std::uint16_t slip = 0) {
  TPagePosition position;
  position.FormNo = formNo;
  position.Slip = slip;
  return position;
}

// Returns the captions in the order of the places, so one comparison checks the number of tabs,
// their order and their digits together.
std::vector<std::string> Captions(const TFormTabs& tabs) {
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < tabs.Count(); ++i) captions.push_back(tabs.Tab(i).Caption);
  return captions;
}

// Reads the form from the view rather than from the caption, so a tab whose view and text disagree
// shows up. The index must be below Count().
std::int16_t FormOf(const TFormTabs& tabs, std::size_t index) { return tabs.Tab(index).View->GetPosition().FormNo; }

// The host is declared before the tabs because they are built on it, and members are destroyed in
// reverse order, so it outlives them. Its logs are keyed by form number times 100 plus copy:
// logs[100] is form 1 copy 0, logs[601] is form 6 copy 1.
struct FormTabs : ::testing::Test {
  FakeHost host;
  TFormTabs tabs{host};
};

TEST_F(FormTabs, SixteenFormsKeepFifteenTabsDroppingTheLeastRecentlyUsed) {
  // The sixteenth open passes the limit of fifteen. Form 1 was used longest ago, so its tab goes
  // and forms 2 to 16 stay.
  for (std::int16_t form = 1; form <= 16; ++form) ASSERT_TRUE(tabs.OpenForm(Form(form), kOpenToFront));
  ASSERT_EQ(tabs.Count(), kMaxFormTabs);
  for (std::size_t i = 0; i < tabs.Count(); ++i) EXPECT_NE(FormOf(tabs, i), 1);
  EXPECT_EQ(FormOf(tabs, tabs.FrontIndex()), 16);

  // Using form 2 again makes form 3 the one to go next.
  tabs.OpenForm(Form(2), 0);
  tabs.OpenForm(Form(17), kOpenToFront);
  std::vector<std::int16_t> shown;
  for (std::size_t i = 0; i < tabs.Count(); ++i) shown.push_back(FormOf(tabs, i));
  EXPECT_NE(std::find(shown.begin(), shown.end(), 2), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), 3), shown.end());
}

TEST_F(FormTabs, KeepingTabsAtTheEndEvictsNothing) {
  // The same sixteen forms as in the eviction test, but with kOpenAtEnd alone: the limit is not
  // applied, and the last form opened is at the last place, index 15.
  for (std::int16_t form = 1; form <= 16; ++form) tabs.OpenForm(Form(form), kOpenAtEnd);
  EXPECT_EQ(tabs.Count(), 16u);
  EXPECT_EQ(FormOf(tabs, 15), 16);
}

TEST_F(FormTabs, AnOpenFormsTabComesForwardWithoutANewTabOrMovingInTheControl) {
  tabs.OpenForm(Form(1), kOpenToFront);
  tabs.OpenForm(Form(2), kOpenToFront);
  tabs.OpenForm(Form(3), kOpenToFront);
  // Taken before form 1 is opened again. Equal captions afterwards prove that no tab was added,
  // moved or renumbered.
  const auto before = Captions(tabs);
  ASSERT_TRUE(tabs.OpenForm(Form(1), kOpenToFront));
  EXPECT_EQ(Captions(tabs), before);
  EXPECT_EQ(FormOf(tabs, tabs.FrontIndex()), 1);
  // The existing view of form 1 is reused and refreshed once. The count covers the whole test, so
  // the first opening added no refresh.
  EXPECT_EQ(host.logs[100].refreshes, 1);
  // UsageOrder holds tab indexes with the most recently used first, so coming forward must also
  // move the tab to the head of that list.
  EXPECT_EQ(tabs.UsageOrder().front(), tabs.FrontIndex());
}

TEST_F(FormTabs, ANewTabGoesRightAfterTheTabInFront) {
  tabs.OpenForm(Form(1), kOpenToFront);
  tabs.OpenForm(Form(2), kOpenToFront);
  tabs.OpenForm(Form(1), kOpenToFront);
  // Form 1 is in front at index 0, so form 3 goes in at index 1 and pushes form 2 to index 2.
  // Without kOpenToFront the new tab stays behind form 1.
  tabs.OpenForm(Form(3), 0);
  EXPECT_EQ(FormOf(tabs, 1), 3);
  EXPECT_EQ(FormOf(tabs, tabs.FrontIndex()), 1);
}

TEST_F(FormTabs, TheTenthTabHasNoAcceleratorAndClosingATabRenumbersTheRest) {
  // The digit after the ampersand is the index plus one, and it stops at 9. The tab at index 9
  // would need two digits, so its caption has neither number nor ampersand.
  for (std::int16_t form = 1; form <= 10; ++form) tabs.OpenForm(Form(form), kOpenAtEnd);
  EXPECT_EQ(tabs.Tab(0).Caption, "  &1. F1/0");
  EXPECT_EQ(tabs.Tab(8).Caption, "  &9. F9/0");
  EXPECT_EQ(tabs.Tab(9).Caption, "  F10/0");

  // Removing form 3 at index 2 shifts the later tabs down by one. Form 4 takes digit 3, and form
  // 10 moves from index 9 to 8 and so gains the accelerator it lacked.
  tabs.CloseTab(2);
  EXPECT_EQ(tabs.Tab(2).Caption, "  &3. F4/0");
  EXPECT_EQ(tabs.Tab(8).Caption, "  &9. F10/0");
}

// A couple's client renamed (the name typed on the personal details): the
// tabs take the new name.
TEST_F(FormTabs, TheTabsOfARenamedClientTakeTheNewName) {
  host.clientName = "<NoName>";
  tabs.OpenForm(Form(1), kOpenAtEnd);
  tabs.OpenForm(Form(2, 1), kOpenAtEnd);
  // The name changes under tabs that are already open. RefreshTexts must rebuild both captions
  // from the host's current name and keep their digits and copy numbers.
  host.clientName = "Couple, Beth";
  tabs.RefreshTexts();
  EXPECT_EQ(Captions(tabs), (std::vector<std::string>{"  &1. Couple, Beth: F1/0", "  &2. Couple, Beth: F2/1"}));
}

// Tabs open beside the one in front, so the order of opening is not the
// order of the places: each caption's digit is still its place.
TEST_F(FormTabs, TabsOpenedBesideTheFrontKeepTheirPlaceAsTheirDigit) {
  tabs.OpenForm(Form(1), kOpenToFront);
  tabs.OpenForm(Form(2), kOpenToFront);
  tabs.OpenForm(Form(1), kOpenToFront);
  tabs.OpenForm(Form(3), kOpenToFront);  // lands between 1 and 2
  tabs.OpenForm(Form(4), 0);             // lands between 3 and 2
  EXPECT_EQ(Captions(tabs), (std::vector<std::string>{"  &1. F1/0", "  &2. F3/0", "  &3. F4/0", "  &4. F2/0"}));
}

TEST_F(FormTabs, ADraggedTabMovesAndTheDigitsFollowThePlaces) {
  for (std::int16_t form = 1; form <= 4; ++form) tabs.OpenForm(Form(form), kOpenAtEnd);
  // Form 4 is brought to the front first, so the move has to carry the front along with the tab:
  // its index goes from 3 to 0 while the form in front stays 4.
  tabs.SelectTab(3);
  tabs.MoveTab(3, 0);
  EXPECT_EQ(Captions(tabs), (std::vector<std::string>{"  &1. F4/0", "  &2. F1/0", "  &3. F2/0", "  &4. F3/0"}));
  EXPECT_EQ(FormOf(tabs, tabs.FrontIndex()), 4) << "the dragged tab stays in front";
  // The second argument is the index at which the tab ends up. Form 1 goes from 1 to 2 and form 2
  // closes the gap at 1.
  tabs.MoveTab(1, 2);
  EXPECT_EQ(Captions(tabs), (std::vector<std::string>{"  &1. F4/0", "  &2. F2/0", "  &3. F1/0", "  &4. F3/0"}));
  tabs.MoveTab(2, 9);  // beyond the tabs: nothing moves
  EXPECT_EQ(FormOf(tabs, 2), 1);
}

TEST_F(FormTabs, AFormTheMaskExcludesIsNotOpened) {
  // The refusal is reported by the return value and must leave no empty tab behind.
  EXPECT_FALSE(tabs.OpenForm(Form(FakeHost::kExcludedForm), kOpenToFront));
  EXPECT_EQ(tabs.Count(), 0u);
}

TEST_F(FormTabs, CopyMinusOneAddsACopyAndOpensItsTab) {
  tabs.OpenForm(Form(5, 1), kOpenToFront);
  // kNewFormCopy is a request, not a copy number. The view has to end up with the number of the
  // copy the host added, or later lookups by copy would miss this tab.
  tabs.OpenForm(Form(5, kNewFormCopy), kOpenToFront);
  ASSERT_EQ(tabs.Count(), 2u);
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, FakeHost::kAddedCopy);
}

TEST_F(FormTabs, APageSetOpensItsLowestPage) {
  TPagePosition ref = Form(1);
  ref.Kind = kPositionPageSet;
  // For a page set, Value is a bit mask. Here bits 2 and 4 are set, so the lowest page is 2, and
  // the position must come out as a single page instead of a set.
  ref.Value = 0b10100;
  tabs.OpenForm(ref, kOpenToFront);
  tabs.OpenForm(ref, kOpenToFront);  // the existing tab is positioned
  EXPECT_EQ(tabs.FrontView()->GetPosition().Kind, kPositionPage);
  // The unary plus hands the macro a plain integer value instead of a reference to the member.
  EXPECT_EQ(+tabs.FrontView()->GetPosition().Value, 2);
}

TEST_F(FormTabs, TheOnlyTabOnTheDefaultFormStaysAndFocusesItsFirstField) {
  tabs.OpenForm(Form(1), kOpenToFront);
  // Closing the only tab does not remove it when it already shows form 1. The same view is kept,
  // and the focus goes to its first field.
  tabs.CloseTab(0);
  ASSERT_EQ(tabs.Count(), 1u);
  EXPECT_EQ(host.logs[100].firstFields, 1);
  EXPECT_GE(host.logs[100].focuses, 1);
}

TEST_F(FormTabs, TheOnlyTabOnAnotherFormIsReplacedByTheDefaultForm) {
  tabs.OpenForm(Form(4), kOpenToFront);
  // Form 4 gives way to form 1, so the window is not left without a tab and the front index still
  // names an existing one.
  tabs.CloseTab(0);
  ASSERT_EQ(tabs.Count(), 1u);
  EXPECT_EQ(FormOf(tabs, 0), 1);
  EXPECT_EQ(tabs.FrontIndex(), 0u);
}

TEST_F(FormTabs, ClosingATabBringsTheOneBeforeItToTheFront) {
  for (std::int16_t form = 1; form <= 3; ++form) tabs.OpenForm(Form(form), kOpenAtEnd | kOpenToFront);
  // Index 2 was in front and no longer exists after the close. The front moves to index 1, which
  // is form 2, and the host is told of that form last.
  tabs.CloseTab(2);
  EXPECT_EQ(FormOf(tabs, tabs.FrontIndex()), 2);
  EXPECT_EQ(host.fronts.back(), 2);
}

// The tab control reports another tab current while a closed tab's page
// goes: the tabs are whole then, and the report moves nothing.
TEST_F(FormTabs, ATabReportedCurrentWhileAViewGoesChangesNothing) {
  for (std::int16_t form = 1; form <= 3; ++form) tabs.OpenForm(Form(form), kOpenToFront);
  std::size_t countSeen = 0;
  // Runs from inside CloseTab while the view of form 2 is being destroyed. It captures a local by
  // reference, so the tab has to be closed within this test body.
  host.logs[200].onDestroy = [&] {
    countSeen = tabs.Count();
    // The nested change is accepted without an effect of its own, and the list must hold no tab
    // with a null view at this moment.
    EXPECT_TRUE(tabs.ChangeTab(0));
    for (std::size_t i = 0; i < tabs.Count(); ++i) EXPECT_NE(tabs.Tab(i).View, nullptr);
  };
  tabs.SelectTab(1);
  tabs.CloseTab(1);
  // Two tabs seen from the callback means that the closed tab left the list before its view was
  // destroyed. The other order would expose a half-removed tab to the tab control.
  EXPECT_EQ(countSeen, 2u);
  ASSERT_EQ(tabs.Count(), 2u);
  EXPECT_EQ(FormOf(tabs, tabs.FrontIndex()), 1) << "the tab before the closed one comes forward";
}

TEST_F(FormTabs, AClickOnATabIsRefusedWhileTheFieldInFrontRefusesItsValue) {
  for (std::int16_t form = 1; form <= 2; ++form) tabs.OpenForm(Form(form), kOpenAtEnd | kOpenToFront);
  // Form 2 is in front, so its view decides. While its field refuses the value, ChangeTab returns
  // false and the front stays at index 1; once the field accepts, the same call succeeds.
  host.logs[200].fieldAccepts = false;
  EXPECT_FALSE(tabs.ChangeTab(0));
  EXPECT_EQ(tabs.FrontIndex(), 1u);
  host.logs[200].fieldAccepts = true;
  EXPECT_TRUE(tabs.ChangeTab(0));
  EXPECT_EQ(tabs.FrontIndex(), 0u);
}

TEST_F(FormTabs, SelectingTabsWrapsRound) {
  for (std::int16_t form = 1; form <= 3; ++form) tabs.OpenForm(Form(form), kOpenAtEnd | kOpenToFront);
  // Index 2 is the last tab, so a step forward gives 0, and a step back from 0 gives 2.
  tabs.SelectNextTab(true);
  EXPECT_EQ(tabs.FrontIndex(), 0u);
  tabs.SelectNextTab(false);
  EXPECT_EQ(tabs.FrontIndex(), 2u);
}

// The interview follows the user's change of tab and a form opened for it;
// a form opened otherwise, or a click on the tab already in front, is not
// followed.
TEST_F(FormTabs, TheInterviewFollowsTheUsersTabAndAFormOpenedForIt) {
  tabs.OpenForm(Form(1), kOpenAtEnd | kOpenToFront);
  tabs.OpenForm(Form(2), kOpenAtEnd | kOpenToFront | kOpenFocus);
  EXPECT_TRUE(host.follows.empty());
  tabs.OpenForm(Form(3), kOpenAtEnd | kOpenToFront | kOpenFocus | kOpenInterviewFollows);
  EXPECT_EQ(host.follows, (std::vector<std::int16_t>{3}));
  // The first call moves the front from index 2 to 0 and the interview follows to form 1. The
  // second finds that tab already in front and adds nothing.
  EXPECT_TRUE(tabs.ChangeTab(0));
  EXPECT_TRUE(tabs.ChangeTab(0));
  tabs.SelectNextTab(true);
  // SelectTab brings form 3 forward without the interview following. The refused click after it
  // adds nothing either, so the list ends as 3 from the open, 1 from the click and 2 from the step
  // forward.
  tabs.SelectTab(2);
  host.logs[300].fieldAccepts = false;
  EXPECT_FALSE(tabs.ChangeTab(0));
  EXPECT_EQ(host.follows, (std::vector<std::int16_t>{3, 1, 2}));
}

TEST_F(FormTabs, DeletingTheCopyOfTheOnlyTabLeavesTheFirstFormOfTheOrder) {
  host.firstForm = 2;
  tabs.OpenForm(Form(6, 1), kOpenToFront);
  // The deleted copy had the only tab, so a replacement is needed: the form the host names as
  // first, 2 here. The old view is told to leave exactly once.
  tabs.FormCopyDeleted(6, 1);
  ASSERT_EQ(tabs.Count(), 1u);
  EXPECT_EQ(FormOf(tabs, 0), 2);
  EXPECT_EQ(host.logs[601].leaves, 1);
}

TEST_F(FormTabs, DeletingCopyTwoRenamesTheTabOfCopyThree) {
  for (std::uint16_t copy = 1; copy <= 3; ++copy) tabs.OpenForm(Form(6, copy), kOpenAtEnd | kOpenToFront);
  // The copies after a deleted one move down by one. Copy 3 becomes copy 2, and both the caption
  // and the position in the view must say so, or the tab would point at a copy that is gone.
  tabs.FormCopyDeleted(6, 2);
  ASSERT_EQ(tabs.Count(), 2u);
  EXPECT_EQ(tabs.Tab(0).Caption, "  &1. F6/1");
  EXPECT_EQ(tabs.Tab(1).Caption, "  &2. F6/2");
  EXPECT_EQ(tabs.Tab(1).View->GetPosition().Slip, 2);
}

// Above 2000 the width follows the page alone, 1024 times the page over 2000, which gives 1025 for
// 2001 and 2048 for 4000. At 2000 and below it follows the screen, less the third argument and a
// margin: 768 on a screen of 800 and 1048 on one of 1280.
TEST(PageScale, WidePagesScaleToTheirWidthWhateverTheScreen) {
  struct Case {
    std::int32_t page, screen, expected;
  };
  const Case cases[] = {
      {2001, 800, 1024 * 2001 / 2000 + 1},  // 1024.512 rounds up
      {4000, 1280, 2048},
      {2000, 800, 800 - 17 - 15},
      {1500, 1280, 1280 - 17 - 215},
  };
  for (const auto& c : cases) EXPECT_EQ(PageScaleWidth(c.page, c.screen, 17), c.expected) << c.page << " " << c.screen;
}

TEST_F(FormTabs, AFormLinkRemembersThePlaceLeftAndOpensItsCopy) {
  tabs.OpenForm(Form(1), kOpenToFront);
  TXRefAndFlags link;
  link.Kind = kLinkForm;
  link.Target = 4;
  // The second argument is the copy to open. The position left, form 1, goes into the history
  // before the linked form takes the front.
  ASSERT_TRUE(tabs.FollowFormLink(link, 2, 5));
  EXPECT_EQ(tabs.FrontView()->GetPosition().FormNo, 4);
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, 2);
  ASSERT_EQ(tabs.BackTrack().size(), 1u);
  EXPECT_EQ(tabs.BackTrack().front().FormNo, 1);

  link.Flags = 0x40;  // a link the window does not follow
  EXPECT_FALSE(tabs.FollowFormLink(link, 0, 0));
  link.Flags = 0;
  link.Kind = kLinkForm + 2;  // a help link
  EXPECT_FALSE(tabs.FollowFormLink(link, 0, 0));
  // A refused link must not record a place, or Back would lead to the form the user is already on.
  EXPECT_EQ(tabs.BackTrack().size(), 1u);
}

TEST_F(FormTabs, NewFormAddsACopyOfTheFormInFront) {
  tabs.OpenForm(Form(5, 1), kOpenToFront);
  tabs.NewFormCopy();
  EXPECT_EQ(tabs.Count(), 2u);
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, FakeHost::kAddedCopy);
}

TEST_F(FormTabs, TheNextAndPreviousCopyOpenWhileTheFormHasThem) {
  tabs.OpenForm(Form(5, 1), kOpenToFront);
  tabs.NextFormCopy(true);
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, 2);
  tabs.NextFormCopy(true);  // no copy 3
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, 2);
  tabs.NextFormCopy(false);
  tabs.NextFormCopy(false);
  tabs.NextFormCopy(false);  // none before copy 0
  EXPECT_EQ(tabs.FrontView()->GetPosition().Slip, 0);
  // Copies 1, 2 and 0 were shown, one tab for each. Stepping back to copy 1 used its existing tab,
  // and the refused steps opened none.
  EXPECT_EQ(tabs.Count(), 3u);
}

TEST_F(FormTabs, BackTrackKeepsTwentyAndGoingBackToTheThirdDropsThree) {
  tabs.OpenForm(Form(1), kOpenToFront);
  for (std::int32_t i = 0; i < 25; ++i) {
    TPagePosition at = Form(static_cast<std::int16_t>(1 + i % 4));
    at.Kind = kPositionPage;
    at.Value = i;
    // PushBackTrack records the position in front, so the form has to be opened first. Forms cycle
    // through 1 to 4, and the page number i tells the entries apart.
    tabs.OpenForm(at, kOpenToFront);
    tabs.PushBackTrack();
  }
  ASSERT_EQ(tabs.BackTrack().size(), kMaxBackTrack);
  // The newest entry is at the front. Of the 25 pushed, pages 0 to 24, the oldest five were
  // dropped, so the last one kept is page 5.
  EXPECT_EQ(+tabs.BackTrack().front().Value, 24);
  EXPECT_EQ(+tabs.BackTrack().back().Value, 5);

  // Copied, because GoBack changes the history. Index 2 holds page 22, which is form 1 + 22 % 4 =
  // 3. Going there removes that entry and the two newer ones, leaving 17.
  const TPagePosition third = tabs.BackTrack()[2];
  tabs.GoBack(2);
  EXPECT_EQ(tabs.BackTrack().size(), kMaxBackTrack - 3);
  EXPECT_EQ(tabs.FrontView()->GetPosition().FormNo, third.FormNo);
  EXPECT_EQ(+tabs.FrontView()->GetPosition().Value, +third.Value);

  tabs.GoBack(tabs.BackTrack().size());  // beyond the history: nothing
  EXPECT_EQ(tabs.BackTrack().size(), kMaxBackTrack - 3);
}

// The tabs all go when a return closes (or the other client is shown): so
// do the places to go back to, and the next return starts with none.
TEST_F(FormTabs, RemovingAllTabsLeavesNoPlaceToGoBackTo) {
  tabs.OpenForm(Form(1), kOpenToFront);
  tabs.PushBackTrack();
  tabs.OpenForm(Form(2), kOpenToFront);
  ASSERT_EQ(tabs.BackTrack().size(), 1u);
  tabs.RemoveAllTabs();
  EXPECT_TRUE(tabs.BackTrack().empty());
  tabs.OpenForm(Form(3), kOpenToFront);
  // The history is empty, so index 0 is already beyond it and the call must leave form 3 in front.
  tabs.GoBack(0);
  EXPECT_EQ(tabs.FrontView()->GetPosition().FormNo, 3) << "Back went to a form of the tabs removed";
}

// The back button's tip names the newest entry whose form still has a
// caption; the entries before it are dropped.
TEST_F(FormTabs, TheBackTipDropsEntriesWithoutACaptionFirst) {
  EXPECT_EQ(tabs.NewestBackTrackCaption(), "");
  for (const std::int16_t form : {5, 6, 7}) {
    tabs.OpenForm(Form(form), kOpenToFront);
    tabs.PushBackTrack();
  }
  // The history is now 7, 6, 5 from the newest. One form is unknown to the host and the other has
  // no caption, so both ways of lacking a text are met before form 5.
  host.unknownForm = 6;
  host.uncaptionedForm = 7;
  ASSERT_EQ(tabs.BackTrack().size(), 3u);
  EXPECT_EQ(tabs.NewestBackTrackCaption(), "F5/0");
  // Asking for the tip changes the history: entries 7 and 6 are removed, so the button goes where
  // its tip says.
  ASSERT_EQ(tabs.BackTrack().size(), 1u);
  EXPECT_EQ(tabs.BackTrack().front().FormNo, 5);
}

}  // namespace formtabs_test
