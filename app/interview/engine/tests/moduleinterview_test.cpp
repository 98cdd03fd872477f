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
#include "framework/module/isinglegroup.h"
#include "module/calc/fields/sa100.h"
#include "module/testing/modulepath.h"
#include "platform/testing/temphome.h"

namespace moduleinterview_test {

using moduleinterview_pages::kWelcome, moduleinterview_pages::kPersonal, moduleinterview_pages::kNameAndReference,
    moduleinterview_pages::kFinish;

// Next, page after page, until the interview finishes; answers whether it
// did, with the pages it showed on the way.
bool WalkToTheEnd(TInterviewSession& session, std::set<std::int32_t>& visited) {
  bool finished = false;
  session.OnFinish = [&] { finished = true; };
  for (int step = 0; step < 400 && !finished; ++step) {
    visited.insert(session.Location().Page);
    session.NextButtonClick();
  }
  session.OnFinish = nullptr;
  return finished;
}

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

  std::set<std::int32_t> visited;
  ASSERT_TRUE(WalkToTheEnd(session, visited)) << "the walk ends";
  EXPECT_EQ(session.Location().Page, kFinish);
  EXPECT_EQ(session.NextCaption(), "Finish");
  EXPECT_TRUE(visited.count(kPersonal) && visited.count(kNameAndReference));
  EXPECT_EQ(session.Tree().Find({kWelcome, 0, 0})->State, ssComplete) << "Next marked the section visited";

  const std::int32_t steps = session.Stack().Count();
  session.PreviousButtonClick();
  EXPECT_EQ(session.Stack().Count(), steps - 1);
  EXPECT_NE(session.Location().Page, kFinish);
}

// Question 1 of the return is stored 2 for Yes and 1 for No, answered by the
// user over the calculation's answer: the interview offers the employment
// pages for the answer Yes only.
TEST(ModuleInterview, TheEmploymentPagesAreOfferedForTheAnswerYesToQuestion1) {
  constexpr std::int32_t kEmploymentDetails = 134;
  const TQReference q1{fields::SA100::kShape.Index, 0, 0, fields::SA100::kWereYouAnEmployeeOfficeHolderChoice,
                       kQRefChoice};
  for (const auto& [code, offered] : {std::pair{2, true}, std::pair{1, false}}) {
    platform::testing::TempHome home{"interview"};
    TShotReturn ret{ModuleLibraryPath()};
    ret.Open("");
    ISingleGroup* sa100 = ret.Client()->GetFieldGroup(q1, true);
    ASSERT_NE(sa100, nullptr);
    sa100->SetChoice(q1.Field, static_cast<std::uint8_t>(code));
    sa100->SetChoiceFlags(q1.Field, sa100->GetChoiceFlags(q1.Field) | ofaOverride);
    TClientInterviewSource source(ret.FormSet(), ret.File());
    TInterviewSession session;
    session.SetSource(&source);
    session.SetInterviewFile(true);
    ASSERT_TRUE(session.InterviewFirstSection(true));
    std::set<std::int32_t> visited;
    ASSERT_TRUE(WalkToTheEnd(session, visited)) << "stored " << code;
    EXPECT_EQ(visited.count(kEmploymentDetails) == 1, offered) << "stored " << code;
  }
}

}  // namespace moduleinterview_test
