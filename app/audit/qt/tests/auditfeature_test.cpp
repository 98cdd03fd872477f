// The audit feature over a host that has only it registered, with a return
// of the real module in front: its commands at the Form menu's place and
// the states they follow, the auditor pane built when first shown, and a
// chosen message followed through the window.
#include "app/audit/qt/auditfeature.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSplitter>
#include <QWidget>
#include <string>
#include <vector>

#include "app/audit/qt/auditlistbox.h"
#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/auditwalkpane.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/audit/testing/auditreturn.h"
#include "app/host/testing/featurehostdouble.h"
#include "framework/module/commandelements.h"
#include "qtshared/testing/widgetapp.h"

namespace {

using namespace audittest;

// A window with places for the audit that records what the feature asks of it.
class OnlyAuditHost : public TFeatureHostDouble, public IAuditWindow {
 public:
  OnlyAuditHost() {
    window.resize(600, 400);
    forms.setParent(&window);
    forms.setOrientation(Qt::Vertical);
    forms.addWidget(new QWidget);  // the form tabs
    Offer<IAuditWindow>(this);
  }
  // The kept audit goes while this window, which it tells so, still lives.
  ~OnlyAuditHost() override { kept.clear(); }

  // IAuditWindow
  void SetAuditEntries(IAuditEntries* set) override { entries = set; }
  QWidget* AuditorPane() override {
    if (auditor == nullptr) {
      auditor = panes.at(kAuditorPane)(forms);
      auditor->hide();
      forms.addWidget(auditor);
    }
    return auditor;
  }
  void RecordAuditorShown(bool visible) override { recorded.push_back(visible); }
  bool InterviewPagesShown() override { return interviewPages; }
  bool FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t) override {
    const std::int32_t target = link.Target;  // read out of the packed record before binding
    followed.push_back({target, copy});
    return true;
  }
  void ShowFinishPage() override {}
  // IFormInFront
  void Focus() override { ++frontFocused; }

  QSplitter forms;
  IAuditEntries* entries = nullptr;
  QWidget* auditor = nullptr;
  bool interviewPages = false;
  std::vector<bool> recorded;
  std::vector<std::pair<std::int32_t, std::int16_t>> followed;
  int frontFocused = 0;
};

class AuditFeatureTest : public AuditReturn {
 protected:
  AuditFeatureTest() {
    host.client = &Client();
    RegisterAuditFeature(host);
    feature = FindAuditFeature(host);
    host.window.show();
  }

  QApplication& app_ = TestWidgetApplication();
  OnlyAuditHost host;
  TAuditFeature* feature = nullptr;
};

TEST_F(AuditFeatureTest, RegistersItsCommandsPanesAndEntriesWithTheWindow) {
  ASSERT_NE(feature, nullptr);
  EXPECT_EQ(host.entries, feature);
  std::vector<std::string> names;
  for (const TFeatureCommand& command : host.commands) {
    EXPECT_EQ(command.Menu, kFormMenu) << command.Name;
    EXPECT_TRUE(command.Run && command.Enabled) << command.Name;
    names.push_back(command.Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"AAuditShow", "AAuditNextAuditMessage", "AAuditPreviousAuditMessage"}));
  EXPECT_EQ(host.Find("AAuditShow")->Shortcut, QKeySequence(Qt::CTRL | Qt::Key_F9));
  EXPECT_EQ(host.Find("AAuditNextAuditMessage")->Shortcut, QKeySequence(Qt::Key_F9));
  EXPECT_EQ(host.Find("AAuditPreviousAuditMessage")->Shortcut, QKeySequence(Qt::SHIFT | Qt::Key_F9));
  EXPECT_TRUE(host.Command("AAuditShow")->isCheckable());
  EXPECT_EQ(host.panes.count(kAuditorPane), 1u);
  EXPECT_EQ(host.panes.count(kCheckPane), 1u);
  EXPECT_EQ(host.auditor, nullptr) << "built when first shown";
}

// A window without places for the audit gets none of its commands or panes.
TEST(AuditFeatureWithoutWindow, RegistersNothing) {
  TestWidgetApplication();
  TFeatureHostDouble host;
  RegisterAuditFeature(host);
  EXPECT_TRUE(host.commands.empty());
  EXPECT_TRUE(host.panes.empty());
  EXPECT_EQ(FindAuditFeature(host), nullptr);
}

// The auditor is offered while the interview's pages are hidden; the walk
// keys too, and also with a return open while the "Check" page shows its walk.
TEST_F(AuditFeatureTest, TheAuditorFollowsTheInterviewPagesAndTheWalkKeysTheCheckPage) {
  struct Case {
    bool auditorElement;
    bool interviewPages;
    bool fileOpen;
    bool walkShown;
    bool auditor;
    bool walk;
  };
  const Case cases[] = {
      {true, false, true, false, true, true},    {true, true, true, false, false, false},
      {true, true, true, true, false, true},     {false, false, true, true, false, true},
      {false, false, true, false, false, false}, {true, true, false, true, false, false},
  };
  QWidget* walk = host.panes.at(kCheckPane)(host.window);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.auditorElement << c.interviewPages << c.fileOpen << c.walkShown);
    TFeatureState state;
    state.Commands.Set(command_element::kAuditor, c.auditorElement);
    state.FileOpen = c.fileOpen;
    host.interviewPages = c.interviewPages;
    walk->setVisible(c.walkShown);
    EXPECT_EQ(host.Find("AAuditShow")->Enabled(state), c.auditor);
    EXPECT_EQ(host.Find("AAuditNextAuditMessage")->Enabled(state), c.walk);
    EXPECT_EQ(host.Find("AAuditPreviousAuditMessage")->Enabled(state), c.walk);
  }
}

// Hiding an auditor never shown builds nothing; showing it builds it in the
// window's place and lists the client's messages; hiding it gives the form
// in front the keyboard. The layout hears of each.
TEST_F(AuditFeatureTest, TheAuditorPaneIsBuiltWhenFirstShownAndHidingItFocusesTheForm) {
  QAction& command = *host.Command("AAuditShow");
  feature->ShowAuditor(false);
  EXPECT_EQ(host.auditor, nullptr);
  feature->ShowAuditor(true);
  ASSERT_NE(host.auditor, nullptr);
  EXPECT_EQ(host.auditor, &feature->Panel());
  EXPECT_TRUE(host.auditor->isVisible());
  EXPECT_TRUE(command.isChecked());
  EXPECT_GT(feature->Panel().AuditBox().Model().Count(), 0);
  feature->ShowAuditor(false);
  EXPECT_FALSE(host.auditor->isVisible());
  EXPECT_FALSE(command.isChecked());
  EXPECT_EQ(host.frontFocused, 1);
  EXPECT_EQ(host.recorded, (std::vector<bool>{false, true, false}));
}

// A chosen message follows its form's link through the window; the message
// stays chosen across a recalculation and is forgotten for another client.
TEST_F(AuditFeatureTest, AChosenMessageFollowsItsFormAndIsForgottenForAnotherClient) {
  const TAuditRef* entry = Message(kFirstNameMissing);
  ASSERT_NE(entry, nullptr);
  feature->SelectEntry(*entry, kFirstApplyingLink);
  ASSERT_EQ(host.followed.size(), 1u);
  EXPECT_EQ(host.followed[0].first, entry->FormNo);
  feature->RefreshAudit(false);
  ASSERT_TRUE(feature->Selected().has_value());
  EXPECT_EQ(feature->Selected()->MessageNo, kFirstNameMissing);
  feature->RefreshAudit(true);
  EXPECT_FALSE(feature->Selected().has_value());
}

}  // namespace
