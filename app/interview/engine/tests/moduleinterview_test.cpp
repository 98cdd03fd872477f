// The module's own interview through the module's interfaces: a new return
// walked from the first section to the end, with its history and tree.
#include <gtest/gtest.h>

#include <set>

#include "app/interview/engine/clientinterviewsource.h"
#include "app/interview/engine/interviewsession.h"
#include "app/interview/engine/tests/moduleinterviewpages.h"
#include "app/viewer/shot/shotreturn.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"

namespace moduleinterview_test {

using moduleinterview_pages::kWelcome, moduleinterview_pages::kPersonal, moduleinterview_pages::kNameAndReference,
    moduleinterview_pages::kFinish;

TEST(ModuleInterview, ANewReturnIsWalkedFromTheWelcomeToTheFinishWithItsHistory) {
  platform::testing::TempHome home{"interview"};
  TShotReturn ret{ModuleLibraryPath()};
  ret.Open("");
  TClientInterviewSource source(ret.FormSet(), ret.File());
  TInterviewSession session;
  session.SetSource(&source);
  session.SetInterviewFile(true);
  EXPECT_EQ(&session.Stack(), ret.Client()->GetTopicStack()) << "the history is the return's";

  ASSERT_TRUE(session.InterviewFirstSection(true));
  EXPECT_EQ(session.Location().Page, kWelcome);
  EXPECT_FALSE(session.CanGoBack());
  EXPECT_FALSE(session.Tree().Nodes().empty());
  ASSERT_NE(session.Tree().Find({kWelcome, 0, 0}), nullptr);
  EXPECT_EQ(TSectionTree::Text(&source, *session.Tree().Find({kWelcome, 0, 0})), "Welcome");

  bool finished = false;
  session.OnFinish = [&] { finished = true; };
  std::set<std::int32_t> visited;
  for (int step = 0; step < 400 && !finished; ++step) {
    visited.insert(session.Location().Page);
    session.NextButtonClick();
  }
  ASSERT_TRUE(finished) << "the walk ends";
  EXPECT_EQ(session.Location().Page, kFinish);
  EXPECT_EQ(session.NextCaption(), "Finish");
  EXPECT_TRUE(visited.count(kPersonal) && visited.count(kNameAndReference));
  EXPECT_EQ(session.Tree().Find({kWelcome, 0, 0})->State, ssComplete) << "Next marked the section visited";

  const std::int32_t steps = session.Stack().Count();
  session.PreviousButtonClick();
  EXPECT_EQ(session.Stack().Count(), steps - 1);
  EXPECT_NE(session.Location().Page, kFinish);
}

}  // namespace moduleinterview_test
