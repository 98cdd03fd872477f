// The module's own interview through the module's interfaces: a new return
// walked from the first section to the end, with its history and tree.
#include <gtest/gtest.h>

#include <set>

#include "app/interview/clientinterviewsource.h"
#include "app/interview/interviewsession.h"
#include "app/interview/tests/moduleinterviewpages.h"
#include "app/viewer/shot/shotreturn.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/tutorialsection.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sainfo.h"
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

  ret.File()->Set_ModifiedSinceSave(kWordFalse);
  std::set<std::int32_t> visited;
  ASSERT_TRUE(WalkToTheEnd(session, visited)) << "the walk ends";
  EXPECT_FALSE(ret.File()->Get_ModifiedSinceSave()) << "walking with Next changes nothing of the return";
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

// What a caption showed when every caption was evaluated: its value, or the
// caption as it stands when the evaluation raised.
std::string EvaluatedCaption(IInterviewSource& source, const TSectionNode& node) {
  try {
    if (source.HasFile()) {
      bool readMissing = false;
      return source.EvaluateText(node.Section->Caption(), node.Copy, node.Row, &readMissing);
    }
    return source.EvaluateFormText(node.Section->Caption());
  } catch (const std::exception&) {
    return node.Section->Caption();
  }
}

// A plain caption is taken as it stands without evaluating it; a caption
// that is an expression, or whose first name is known, is evaluated as
// before; with a return and without one the tree shows what it showed.
TEST(ModuleInterview, APlainCaptionStandsWithoutBeingEvaluatedAndEveryCaptionShowsAsBefore) {
  platform::testing::TempHome home{"interview"};
  TShotReturn ret{ModuleLibraryPath()};
  ret.Open("");
  ret.Client()->GetFieldGroup(TQReference{fields::SAInfo::kShape.Index, 0, 0, 1, kQRefText}, true)->SetText(1, "Ann");
  TClientInterviewSource withFile(ret.FormSet(), ret.File());
  TClientInterviewSource withoutFile(ret.FormSet(), nullptr);

  struct Case {
    const char* caption;
    bool plain;
    const char* shown;  // with the return
  };
  const Case cases[] = {
      {"Welcome", true, "Welcome"},
      {"Personal information", true, "Personal information"},
      {"Lloyd's underwriters", true, "Lloyd's underwriters"},
      {"  Self-employment", true, "  Self-employment"},
      {"NoSuchName:1.1", false, "NoSuchName:1.1"},  // a box code of no form: the evaluation says so
      {"Date of birth", false, "Date of birth"},    // a function without its brackets
      {"'Forenames: ' + SAInfo.S[1]", false, "Forenames: Ann"},
      {"If(1=1,'Yes','No')", false, "Yes"},
      {"'Lloyd''s'", false, "Lloyd's"},
      {"SA999.S[1]", true, "SA999.S[1]"},           // a group the return has not
      {"Not applicable", false, "Not applicable"},  // an operator word is read as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TTutorialSection section;
    section.SetCaption(c.caption);
    TSectionNode node;
    node.Section = &section;
    EXPECT_EQ(withFile.StartsWithUnknownName(c.caption), c.plain);
    EXPECT_EQ(TSectionTree::Text(&withFile, node), c.shown);
    EXPECT_EQ(TSectionTree::Text(&withFile, node), EvaluatedCaption(withFile, node));
    EXPECT_EQ(TSectionTree::Text(&withoutFile, node), EvaluatedCaption(withoutFile, node));
  }

  // Every section of the module, with the return and without.
  int sections = 0;
  for (std::int32_t number = 0; number < 1000; ++number) {
    TTutorialSection* section = withFile.Section(number);
    if (section == nullptr) continue;
    ++sections;
    TSectionNode node;
    node.Section = section;
    if (section->GroupIndex >= 0 && !section->GetTitleExpression().empty()) continue;  // named by its title, below
    EXPECT_EQ(TSectionTree::Text(&withFile, node), EvaluatedCaption(withFile, node)) << number;
    EXPECT_EQ(TSectionTree::Text(&withoutFile, node), EvaluatedCaption(withoutFile, node)) << number;
  }
  EXPECT_GT(sections, 40);
}

// The copies of a repeated section are told apart in the tree by their
// titles: a business or an employment by its name, else by its number.
TEST(ModuleInterview, EachCopyOfARepeatedSectionIsNamedByItsTitle) {
  constexpr std::int32_t kEmploymentDetails = 134;
  constexpr std::int32_t kSelfEmployment = 241;
  platform::testing::TempHome home{"interview"};
  TShotReturn ret{ModuleLibraryPath()};
  ret.Open("");
  TClientInterviewSource source(ret.FormSet(), ret.File());
  for (std::int16_t copy = 0; copy < 2; ++copy) {
    source.EnsureCopy(fields::SA103::kShape.Index, copy);
    source.EnsureCopy(fields::SA101::kShape.Index, copy);
  }
  const auto name = [&](const TGroupShape& shape, std::int32_t field, std::uint8_t copy, const char* text) {
    const TQReference box{static_cast<std::int16_t>(shape.Index), copy, 0, static_cast<std::int16_t>(field), kQRefText};
    ret.Client()->GetFieldGroup(box, true)->SetText(static_cast<std::int16_t>(field), text);
  };
  name(fields::SA103::kShape, fields::SA103::kBox3_1Text, 0, "First Ltd");
  name(fields::SA101::kShape, fields::SA101::kBox1_2Text, 1, "Brick Co");

  struct Case {
    std::int32_t section;
    std::int16_t copy;
    const char* shown;
  };
  const Case cases[] = {
      {kSelfEmployment, 0, "Self-employment: First Ltd"},
      {kSelfEmployment, 1, "Self-employment: business 2"},
      {kEmploymentDetails, 0, "Employment details for employment 1"},
      {kEmploymentDetails, 1, "Employment details for Brick Co"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TSectionNode node;
    node.Section = source.Section(c.section);
    ASSERT_NE(node.Section, nullptr);
    node.Copy = c.copy;
    EXPECT_EQ(TSectionTree::Text(&source, node), c.shown);
  }
}

}  // namespace moduleinterview_test
