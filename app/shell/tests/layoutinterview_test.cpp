// The window's layouts over the interview's own session: opening a return in
// the interview layout binds the return and follows the form in front under
// one hold of the interview's display, so the pane lays out only the page it
// ends on, also when following fails on the way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/interview/interviewsession.h"
#include "app/interview/testing/fakeinterview.h"
#include "app/shell/layouts/layoutcontroller.h"
#include "framework/auditref.h"

namespace {

using interview_testing::FakeInterview;
using P = TInterviewPage;

constexpr std::int32_t kList = 100, kWelcome = 101, kEmployment = 102, kGains = 103;

// The window of a return opened in the interview layout: binding the return
// shows its first section, following the form in front shows the page that
// asks for the focused field.
class OpeningWindow : public ILayoutHost {
 public:
  explicit OpeningWindow(TInterviewSession& session) : session_(session) {}
  bool FileOpen() override { return true; }
  void ShowInterviewTabs(bool) override {}
  void SetFollowFocusedField(bool) override {}
  void ArrangePanels(std::int32_t, std::int32_t) override {}
  void BindInterview() override { session_.InterviewFirstSection(true); }
  void InterviewFollowForm() override {
    session_.ShowPage(kLinkInterviewPage, FollowedPage, 0, false, THistoryMode::Record, 0, 0);
    if (FailFollowing) throw std::runtime_error("the form's page cannot be read");
  }
  void HoldInterviewDisplay(bool hold) override {
    if (hold) session_.HoldDisplay();
    else session_.ReleaseDisplay();
  }
  void ShowFocusedFieldForm() override {}
  void ShowAuditor(bool) override {}
  void ShowNavigator(bool, std::int32_t) override {}
  void CheckLayoutCommand(std::int32_t) override {}
  void FocusViewer() override {}
  void MinimizeGroups(bool, bool) override {}
  void SizeGuideposts(std::int32_t) override {}

  std::int32_t FollowedPage = -1;
  bool FailFollowing = false;

 private:
  TInterviewSession& session_;
};

// Welcome -> Employment -> Gains.
class LayoutInterviewTest : public ::testing::Test {
 protected:
  LayoutInterviewTest() {
    fake.AddSection(kList, -1, "Guidepost");
    fake.AddSection(kWelcome, kList, "Welcome");
    fake.AddSection(kEmployment, kList, "Employment");
    fake.AddSection(kGains, kList, "Gains");
    fake.AddPage(kWelcome, {{0, "", kEmployment}});
    fake.AddPage(kEmployment, {{0, "", kGains}});
    fake.AddPage(kGains, {});
    fake.FirstTitle = kWelcome;
    session.SetSource(&fake);
    session.SetInterviewFile(true);
  }

  void Show(std::int32_t page) {
    ASSERT_TRUE(session.ShowPage(kLinkInterviewPage, page, 0, true, THistoryMode::Record, 0, 0));
  }
  TInterviewLocation At(std::int32_t page) { return {page, 0, 0}; }

  FakeInterview fake;
  TInterviewSession session;
};

TEST_F(LayoutInterviewTest, OpeningAReturnLaysOutOnlyThePageFollowedAndBackReturnsToTheFirstSection) {
  std::vector<TInterviewLocation> laidOut;
  std::vector<TInterviewLocation> shownWithFocus;
  session.OnChanged = [&] {
    EXPECT_TRUE(session.Busy()) << "the tree filled then does not move the pane";
    laidOut.push_back(session.Location());
  };
  session.OnPageShown = [&](bool) { shownWithFocus.push_back(session.Location()); };
  OpeningWindow window(session);
  TLayoutController layouts(window);

  window.FollowedPage = kGains;
  layouts.ApplyLayout(kLayoutInterview, P::Prepare);
  EXPECT_EQ(laidOut, (std::vector<TInterviewLocation>{At(kGains)}));
  EXPECT_EQ(shownWithFocus, (std::vector<TInterviewLocation>{At(kWelcome)})) << "the first section's own follow-up";
  EXPECT_FALSE(session.DisplayPending());
  session.PreviousButtonClick();
  EXPECT_EQ(session.Location(), At(kWelcome));
  EXPECT_EQ(laidOut.back(), At(kWelcome));
  EXPECT_FALSE(session.CanGoBack());

  // Nothing to follow: the first section is laid out, once; after the hold
  // a page is laid out as it is shown.
  laidOut.clear();
  window.FollowedPage = -1;
  layouts.Rearrange(P::Prepare);
  EXPECT_EQ(laidOut, (std::vector<TInterviewLocation>{At(kWelcome)}));
  Show(kEmployment);
  EXPECT_EQ(laidOut.back(), At(kEmployment));

  // A failure on the way still lays out where the pane got to.
  laidOut.clear();
  window.FollowedPage = kGains;
  window.FailFollowing = true;
  EXPECT_THROW(layouts.Rearrange(P::Prepare), std::runtime_error);
  EXPECT_EQ(laidOut, (std::vector<TInterviewLocation>{At(kGains)}));
  EXPECT_FALSE(session.DisplayPending());
}

}  // namespace
