// The main window's layouts: the entry each mode uses with each interview
// page, what applying one shows, and the values kept between starts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shell/layouts/dualdivision.h"
#include "app/shell/layouts/layoutcontroller.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "platform/testing/temphome.h"

namespace {

using P = TInterviewPage;

// The dual layout's divider: the guide as the user left it while the forms
// keep a third of the height; a smaller window takes from the guide down to
// its least height, then from the forms.
TEST(DivideDual, TheGuideGivesWayUntilTheFormsHaveAThird) {
  struct Case {
    const char* what;
    // The values are the height to share, the guide's height as the user left it, the guide's
    // least height and the forms' least height.
    TDualSpace space;
    TDualDivision expected;
  } cases[] = {
      {"room for both", {900, 350, 236, 92}, {350, 550}},
      {"a guide left tall in a large window", {900, 650, 236, 92}, {600, 300}},
      {"that window made 800 by 600", {512, 650, 236, 92}, {341, 171}},
      {"the guide at its least", {600, 650, 450, 92}, {450, 150}},
      {"the forms' least above a third", {300, 650, 100, 150}, {150, 150}},
      {"less than the guide's least", {200, 650, 236, 92}, {200, 0}},
      {"a short guide stays short", {512, 100, 236, 92}, {236, 276}},
  };
  // With 512 to share, a third rounds to 171 for the forms and the guide gets 341. The guide's
  // least outranks that third: at 600 with a least of 450 the forms get 150, not 200. Where the
  // forms' own least exceeds a third, as 150 does against 100, it applies instead. At 200 the
  // guide takes everything and the forms get 0.
  for (const Case& c : cases) {
    const TDualDivision got = DivideDual(c.space);
    EXPECT_EQ(got, c.expected) << c.what << ": " << got.Guide << " + " << got.Forms;
  }
}

TEST(LayoutIndexFor, TheStartAndCheckPagesMayUseAnotherEntryThanTheMode) {
  struct Case {
    std::int32_t mode;
    P page;
    bool file;
    std::int32_t index;
  };
  // Two cases depart from the mode. Without a file the start page uses the interview entry, and
  // the check page turns the interview mode into the dual entry, file or not. On the check page
  // the forms mode keeps its own entry.
  const Case cases[] = {
      {kLayoutInterview, P::Start, true, kLayoutInterview},
      {kLayoutForms, P::Start, true, kLayoutForms},
      {kLayoutDual, P::Start, true, kLayoutDual},
      {kLayoutForms, P::Start, false, kLayoutInterview},
      {kLayoutDual, P::Start, false, kLayoutInterview},
      {kLayoutInterview, P::Check, true, kLayoutDual},
      {kLayoutInterview, P::Check, false, kLayoutDual},
      {kLayoutForms, P::Check, true, kLayoutForms},
      {kLayoutInterview, P::Prepare, true, kLayoutInterview},
      {kLayoutForms, P::Prepare, false, kLayoutForms},
      {kLayoutDual, P::Finish, true, kLayoutDual},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutIndexFor(c.mode, c.page, c.file), c.index)
        << "mode " << c.mode << " page " << static_cast<int>(c.page) << " file " << c.file;
  }
}

// Records what the controller asks of the window.
class RecordingHost : public ILayoutHost {
 public:
  bool FileOpen() override { return file; }
  void ShowInterviewTabs(bool visible) override { tabs = visible; }
  void SetFollowFocusedField(bool on) override { follow = on; }
  void ArrangePanels(std::int32_t index, std::int32_t h) override {
    calls.push_back("arrange " + std::to_string(index));
    height = h;
    // Applies another layout while the controller is still in the middle of one. The controller
    // has to ignore it, or this call would arrange again and recurse without end.
    if (reenter) controller->ApplyLayout(kLayoutForms, P::Prepare);
  }
  void BindInterview() override { calls.push_back("bind"); }
  void InterviewFollowForm() override { calls.push_back("follow form"); }
  // Stores the number of calls made so far, which places the hold between entries of the call list
  // without adding to it.
  void HoldInterviewDisplay(bool hold) override { holds.push_back({hold, calls.size()}); }
  void ShowFocusedFieldForm() override { calls.push_back("field form"); }
  void ShowAuditor(bool visible) override { auditor = visible; }
  void ShowNavigator(bool visible, std::int32_t w) override {
    navigator = visible;
    width = w;
  }
  void CheckLayoutCommand(std::int32_t mode) override { checked = mode; }
  void FocusViewer() override { calls.push_back("focus viewer"); }
  void MinimizeGroups(bool tasks, bool help) override {
    tasksMinimized = tasks;
    helpMinimized = help;
  }
  void SizeGuideposts(std::int32_t w) override { guideposts = w; }

  bool file = true;
  bool reenter = false;
  TLayoutController* controller = nullptr;
  // Start values are chosen to differ from what the tests expect: the auditor starts shown and the
  // numbers at -1, so a call that was not made is noticed.
  bool tabs = false, follow = false, auditor = true, navigator = false, tasksMinimized = false, helpMinimized = false;
  std::int32_t height = -1, width = -1, checked = -1, guideposts = -1;
  std::vector<std::string> calls;
  // Each hold of the interview's display, and how many calls came before it.
  std::vector<std::pair<bool, std::size_t>> holds;
};

class LayoutControllerTest : public ::testing::Test {
 protected:
  RecordingHost host;
  TLayoutController layouts{host};
};

TEST_F(LayoutControllerTest, TheFormsLayoutHidesTheInterviewTabsAndDualShowsThemAtTheStoredHeight) {
  // Changed before the layout is applied, because the height is read from the table at that moment
  // and passed to ArrangePanels.
  layouts.Table()[kLayoutDual].GuidepostHeight = 420;
  layouts.ApplyLayout(kLayoutForms, P::Prepare);
  EXPECT_FALSE(host.tabs);
  EXPECT_FALSE(host.follow);
  EXPECT_TRUE(host.navigator);
  EXPECT_EQ(host.width, InitialLayoutTable()[kLayoutForms].NavigatorWidth);
  EXPECT_EQ(host.checked, kLayoutForms);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"arrange 1", "focus viewer"}));

  host.calls.clear();
  layouts.ApplyLayout(kLayoutDual, P::Prepare);
  EXPECT_TRUE(host.tabs);
  EXPECT_TRUE(host.follow);
  EXPECT_EQ(host.height, 420);
  // The dual layout binds the interview but does not ask it to follow the form, and unlike the
  // forms layout it leaves the focus alone.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"arrange 2", "bind"}));
  EXPECT_TRUE(host.tasksMinimized);
  EXPECT_TRUE(host.helpMinimized);
  EXPECT_EQ(layouts.LayoutMode(), kLayoutDual);
}

TEST_F(LayoutControllerTest, CheckInTheInterviewLayoutUsesTheDualEntryWithoutChangingTheMode) {
  layouts.ApplyLayout(kLayoutInterview, P::Prepare);
  EXPECT_EQ(layouts.LayoutIndex(), kLayoutInterview);
  EXPECT_FALSE(host.auditor);
  EXPECT_FALSE(host.navigator);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"arrange 0", "bind", "follow form"}));
  // The hold starts after one call, the arranging, and ends after three, so it encloses both the
  // binding and the following.
  EXPECT_EQ(host.holds, (std::vector<std::pair<bool, std::size_t>>{{true, 1}, {false, 3}}))
      << "binding and following the form are laid out once";

  layouts.ApplyLayout(layouts.LayoutMode(), P::Check);
  EXPECT_EQ(layouts.LayoutIndex(), kLayoutDual);
  EXPECT_EQ(layouts.LayoutMode(), kLayoutInterview);
  // The command ticked belongs to the mode the user chose, not to the entry in use for this page.
  EXPECT_EQ(host.checked, kLayoutInterview);
  EXPECT_TRUE(host.tabs);
  EXPECT_FALSE(host.follow) << "the pane follows the field only in the dual mode";
}

TEST_F(LayoutControllerTest, WithoutAFileTheStartPageUsesTheInterviewEntry) {
  host.file = false;
  for (std::int32_t mode : {kLayoutForms, kLayoutDual}) {
    layouts.ApplyLayout(mode, P::Start);
    EXPECT_EQ(layouts.LayoutIndex(), kLayoutInterview) << mode;
    // The requested mode is kept although another entry is shown, so it can take effect once a
    // file is open.
    EXPECT_EQ(layouts.LayoutMode(), mode);
  }
}

TEST_F(LayoutControllerTest, FromInterviewToFormsOpensTheFocusedFieldsForm) {
  layouts.ApplyLayout(kLayoutInterview, P::Prepare);
  host.calls.clear();
  layouts.ApplyLayout(kLayoutForms, P::Prepare);
  // The interview filled the window until now, so the form of the focused field is opened after
  // the arranging and before the viewer gets the focus.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"arrange 1", "field form", "focus viewer"}));

  // From the dual layout the form follows already: nothing is opened.
  layouts.ApplyLayout(kLayoutDual, P::Prepare);
  host.calls.clear();
  layouts.ApplyLayout(kLayoutForms, P::Prepare);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"arrange 1", "focus viewer"}));
}

TEST_F(LayoutControllerTest, TheSameEntryArrangesNothingAndANegativeOrNestedApplyIsIgnored) {
  layouts.ApplyLayout(kLayoutDual, P::Prepare);
  host.calls.clear();
  // Another page but the same entry: the panels are left as they are, so what the user changed in
  // them is not undone.
  layouts.ApplyLayout(kLayoutDual, P::Finish);
  EXPECT_TRUE(host.calls.empty());
  layouts.ApplyLayout(-1, P::Prepare);
  EXPECT_EQ(layouts.LayoutMode(), kLayoutDual);

  host.controller = &layouts;
  // From here on ArrangePanels asks for the forms layout in the middle of the interview one. The
  // outer call must win, and Busy must be false again afterwards.
  host.reenter = true;
  layouts.ApplyLayout(kLayoutInterview, P::Prepare);
  EXPECT_EQ(layouts.LayoutIndex(), kLayoutInterview) << "the nested apply from the window changed nothing";
  EXPECT_FALSE(layouts.Busy());
}

// F4: in the dual layout, which shows the forms, the layout stays in use
// (what shows, what Options ticks and what the next start opens agree) with
// its navigator shown; where the interview fills the window the forms
// layout is arranged, or nothing F4 brings up would show.
TEST_F(LayoutControllerTest, TheNavigatorsCommandKeepsTheDualLayoutAndArrangesTheFormsWhereNoFormShows) {
  // Both navigators start hidden, so a flag found set later shows which entry the command wrote
  // to.
  layouts.Table()[kLayoutForms].NavigatorVisible = false;
  layouts.Table()[kLayoutDual].NavigatorVisible = false;
  layouts.ApplyLayout(kLayoutDual, P::Prepare);
  host.calls.clear();
  // In the dual layout this records the navigator as visible in the dual entry and asks the window
  // for none of the logged calls. The mode and the entry in use stay dual.
  layouts.RecordFormsLayout(P::Prepare);
  EXPECT_TRUE(layouts.Table()[kLayoutDual].NavigatorVisible) << "the navigator it brought up";
  EXPECT_FALSE(layouts.Table()[kLayoutForms].NavigatorVisible);
  EXPECT_EQ(layouts.LayoutMode(), kLayoutDual);
  EXPECT_EQ(layouts.LayoutIndex(), kLayoutDual);
  EXPECT_EQ(host.checked, kLayoutDual);
  EXPECT_TRUE(host.calls.empty());
  layouts.ApplyLayout(kLayoutForms, P::Prepare);
  EXPECT_EQ(layouts.LayoutIndex(), kLayoutForms);
  EXPECT_EQ(host.calls.front(), "arrange 1") << "Options > Forms arranges the forms layout";
  EXPECT_FALSE(host.tabs) << "the guide's tabs go with the guide";

  layouts.Table()[kLayoutForms].NavigatorVisible = false;
  layouts.ApplyLayout(kLayoutInterview, P::Prepare);
  host.calls.clear();
  // From the interview layout the same call switches mode and entry to the forms layout and sets
  // its navigator flag, cleared just above. The calls made are those of an ordinary change from
  // interview to forms.
  layouts.RecordFormsLayout(P::Prepare);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"arrange 1", "field form", "focus viewer"}));
  EXPECT_TRUE(host.navigator) << "the forms layout shows its navigator";
  EXPECT_FALSE(host.tabs);
  EXPECT_EQ(layouts.LayoutMode(), kLayoutForms);
  EXPECT_EQ(layouts.LayoutIndex(), kLayoutForms);
  EXPECT_EQ(host.checked, kLayoutForms);
}

TEST_F(LayoutControllerTest, ResizingKeepsTheHeightInTheEntryInUse) {
  // No entry is in use before the first ApplyLayout, so the size has nowhere to go and the table
  // must stay unchanged.
  layouts.InterviewResized(123);  // before any layout: no entry in use
  EXPECT_EQ(layouts.Table(), InitialLayoutTable());
  layouts.ApplyLayout(kLayoutDual, P::Prepare);
  // These four reports write to the dual entry alone. The table is what a later apply reads, which
  // is how a width of 340 comes back after a visit to another layout.
  layouts.InterviewResized(275);
  layouts.InterviewHelpResized(false);
  layouts.NavigatorResized(180);
  layouts.GuidepostsResized(340);
  EXPECT_EQ(layouts.Table()[kLayoutDual].GuidepostHeight, 275);
  EXPECT_EQ(layouts.Table()[kLayoutDual].GuidepostTreeWidth, 340);
  EXPECT_EQ(layouts.Table()[kLayoutDual].NavigatorWidth, 180);
  EXPECT_EQ(layouts.Table()[kLayoutForms].NavigatorWidth, InitialLayoutTable()[kLayoutForms].NavigatorWidth)
      << "the other layouts keep theirs";
  EXPECT_FALSE(layouts.Table()[kLayoutDual].GuidepostHelpMinimized);
  // Each layout gives the guide's tree the width it keeps.
  layouts.ApplyLayout(kLayoutInterview, P::Prepare);
  EXPECT_EQ(host.guideposts, 0) << "none stored for the interview layout";
  layouts.ApplyLayout(kLayoutDual, P::Prepare);
  EXPECT_EQ(host.guideposts, 340);
}

TEST_F(LayoutControllerTest, TheUsersPanelsFollowIntoTheEntryInUseAndComeBackWithIt) {
  layouts.AuditorShown(true);  // before any layout: no entry in use
  EXPECT_EQ(layouts.Table(), InitialLayoutTable());
  layouts.Table()[kLayoutDual].NavigatorVisible = true;
  // Copied after the navigator flag is set and before the user's changes, so the comparison
  // further down shows that nothing leaked into the dual entry.
  const TLayoutEntry dual = layouts.Table()[kLayoutDual];
  layouts.ApplyLayout(kLayoutForms, P::Prepare);
  EXPECT_FALSE(layouts.InterviewFollowsForms());
  // These three changes are made while the forms layout is in use and belong to its entry. They
  // return when that layout is applied again.
  layouts.AuditorShown(true);
  layouts.NavigatorShown(false);
  layouts.NavigatorTasksFolded(true);

  layouts.ApplyLayout(kLayoutDual, P::Prepare);
  EXPECT_TRUE(layouts.InterviewFollowsForms());
  EXPECT_FALSE(host.auditor) << "the dual layout keeps its own";
  EXPECT_TRUE(host.navigator);
  EXPECT_EQ(layouts.Table()[kLayoutDual], dual);

  layouts.ApplyLayout(kLayoutForms, P::Prepare);
  EXPECT_TRUE(host.auditor);
  EXPECT_FALSE(host.navigator);
  EXPECT_TRUE(host.tasksMinimized);
  layouts.ApplyLayout(kLayoutInterview, P::Prepare);
  // The interview follows the forms in the dual and interview layouts, and not in the forms
  // layout.
  EXPECT_TRUE(layouts.InterviewFollowsForms());
}

TEST(LayoutSettings, ANewDualHeightSurvivesARestartAndUnusedLayoutsKeepTheirInitialValues) {
  // Redirects the settings to a temporary home, so it has to exist before the first settings
  // object is opened.
  platform::testing::TempHome home;
  {
    TRegIniFile settings(AppRegistryKey());
    TLayoutTable fresh = InitialLayoutTable();
    // Reading fills in a table that already holds the initial values. With nothing stored they
    // stay, so the caller supplies the defaults.
    ReadLayoutTable(settings, fresh);
    EXPECT_EQ(fresh, InitialLayoutTable()) << "nothing stored yet";
    EXPECT_EQ(ReadLayoutMode(settings), kLayoutInterview);
  }
  {
    TRegIniFile settings(AppRegistryKey());
    TLayoutTable table = InitialLayoutTable();
    table[kLayoutDual].GuidepostHeight = 512;
    table[kLayoutForms].NavigatorVisible = false;
    table[kLayoutInterview].GuidepostTreeWidth = 420;
    WriteLayoutTable(settings, table);
    WriteLayoutMode(settings, kLayoutDual);
  }
  // Opened anew after the writing object has gone, as at a restart, so the values come from the
  // store.
  TRegIniFile settings(AppRegistryKey());
  TLayoutTable read = InitialLayoutTable();
  ReadLayoutTable(settings, read);
  EXPECT_EQ(read[kLayoutDual].GuidepostHeight, 512);
  EXPECT_FALSE(read[kLayoutForms].NavigatorVisible);
  // Compares the whole entry with the initial one plus the one changed width, so a field lost or
  // altered on the way would show.
  TLayoutEntry interview = InitialLayoutTable()[kLayoutInterview];
  interview.GuidepostTreeWidth = 420;
  EXPECT_EQ(read[kLayoutInterview], interview);
  EXPECT_EQ(ReadLayoutMode(settings), kLayoutDual);
  // Fixes the section and value names as stored. Renaming either would orphan the settings users
  // already have.
  EXPECT_EQ(settings.ReadInteger("MainWindow\\Dual", "GuidepostHeight", 0), 512);

  // The number is written as given and judged on reading, where anything but the three known modes
  // gives the interview layout.
  WriteLayoutMode(settings, 7);
  EXPECT_EQ(ReadLayoutMode(settings), kLayoutInterview) << "a mode outside the three layouts";
}

}  // namespace
