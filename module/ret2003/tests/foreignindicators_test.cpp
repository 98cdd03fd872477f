// The SA100 foreign indicators and the supplementary-pages indicator, set
// from a return's foreign pages, its income worksheet and its page
// questions.
#include <gtest/gtest.h>

#include <functional>

#include "framework/fieldref.h"
#include "framework/module/fieldflags.h"
#include "framework/moduledef/formdef.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/foreignindicators.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// SA100 choices.
constexpr std::int32_t kIncome = 12, kTrust = 13, kRelief = 14, kForeign = 15, kPages = 24, kFilledIn = 70;

// Builds a new calculation over the client's own forms and constants for each run, so the same
// helper serves the fixture's client, the new client of each table case and the client with its
// own definitions. BeginCalculation comes first in each of them.
void RunOn(TRet2003Client& client) {
  TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
  SetForeignIndicators(calculation);
}

// SA100 choices 12, 13, 14, 15, 24 and 70.
std::vector<int> IndicatorsOf(TRet2003Client& client) {
  // The order of this list is the order of the expected vectors: {2, 0, 0, 1, 1, 1} reads income
  // 2, trust 0, relief 0, foreign 1, pages 1, filled in 1.
  std::vector<int> values;
  for (std::int32_t field : {kIncome, kTrust, kRelief, kForeign, kPages, kFilledIn}) {
    values.push_back(client.Forms().SA100->GetChoice(field));
  }
  return values;
}

class ForeignIndicatorsTest : public ::testing::Test {
 protected:
  ForeignIndicatorsTest() { client.BeginCalculation(); }

  TSingleGroup& SA100() { return *client.Forms().SA100; }
  void Run() { RunOn(client); }

  // The fixture owns the client and the reference below binds to it, so this member has to stay
  // declared first.
  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

TEST_F(ForeignIndicatorsTest, EachForeignSourceAnswersItsQuestionAndMarksTheForeignPages) {
  struct Case {
    const char* source;
    std::function<void(const TRet2003Forms&)> enter;
    std::vector<int> indicators;
  };
  const Case cases[] = {
      {"nothing", [](const TRet2003Forms&) {}, {0, 0, 0, 0, 0, 0}},
      {"worksheet income", [](const TRet2003Forms& f) { f.SA150Income->SetNumber(12, kPound); }, {2, 0, 0, 1, 1, 1}},
      {"page 2 box 6.4A", [](const TRet2003Forms& f) { f.SA106Page2->SetNumber(3, kPound); }, {0, 2, 0, 1, 1, 1}},
      {"income cannot be remitted", [](const TRet2003Forms& f) { f.SA106Page2->SetChoice(0, 1); }, {0, 2, 0, 1, 1, 1}},
      {"trust table amount chargeable",
       [](const TRet2003Forms& f) {
         TExpandingGroup& table = *f.SA106ForeignTrustInterestTable;
         table.GetRow(table.AddRow())->SetNumber(3, kPound);
       },
       {0, 2, 0, 1, 1, 1}},
      {"tax credit relief", [](const TRet2003Forms& f) { f.SA106Page3->SetNumber(0, kPound); }, {0, 0, 2, 1, 1, 1}},
      {"relief and income",
       [](const TRet2003Forms& f) {
         f.SA106Page3->SetNumber(1, kPound);
         f.SA150Income->SetNumber(10, kPound);
       },
       {2, 0, 2, 1, 1, 1}},
      // Amounts that add up to nothing answer no.
      {"a net nothing",
       [](const TRet2003Forms& f) {
         // 1.00 and −1.00 cancel, so a step that looked for one nonzero field instead of the sum
         // would answer 2 for relief here.
         f.SA106Page3->SetNumber(0, kPound);
         f.SA106Page3->SetNumber(1, -kPound);
       },
       {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // A new return for each case: answers left from the case before would otherwise show up in its
    // indicators.
    ret2003test::ReturnClient fresh;
    fresh.client->BeginCalculation();
    c.enter(fresh.client->Forms());
    RunOn(*fresh.client);
    EXPECT_EQ(IndicatorsOf(*fresh.client), c.indicators);
  }
}

TEST_F(ForeignIndicatorsTest, OnePageQuestionAnsweredMarksTheSupplementaryPages) {
  for (std::int32_t question : {3, 5, 7, 9, 11, 17, 21, 23}) {
    SCOPED_TRACE(question);
    // Clearing the eight questions first leaves one answer to carry the mark. Choice 24 itself is
    // not reset, so the run after the loop, which expects 0, is the one that shows the mark being
    // taken back.
    for (std::int32_t other : {3, 5, 7, 9, 11, 17, 21, 23}) SA100().SetChoice(other, 0);
    SA100().SetChoice(question, 1);
    Run();
    EXPECT_EQ(SA100().GetChoice(kPages), 1);
  }
  // The last pass left question 23 at 1, which would keep the mark on.
  for (std::int32_t other : {3, 5, 7, 9, 11, 17, 21, 23}) SA100().SetChoice(other, 0);
  SA100().SetChoice(3, 2);  // not the page's mark
  Run();
  EXPECT_EQ(SA100().GetChoice(kPages), 0);
}

TEST_F(ForeignIndicatorsTest, AnOverriddenAnswerCountsWithTheUsersValue) {
  // The value and its override flag go in as the user's entry; the source is set back before the
  // run so that the step writes as the calculation. No income is entered, yet 15, 24 and 70 follow
  // the overridden 2.
  client.SetChangeSource(kSourceEntry);
  SA100().SetChoice(kIncome, 2);
  SA100().SetChoiceFlagBits(kIncome, -1, ofaOverride);
  client.SetChangeSource(kSourceCalculation);
  Run();
  EXPECT_EQ(IndicatorsOf(client), (std::vector<int>{2, 0, 0, 1, 1, 1}));
}

// Definitions that know the foreign page of each income source (form 46)
// as a form without a use expression: a copy is in use once included.
class ForeignPageDefinitions : public ret2003test::NoDefinitions {
 public:
  ForeignPageDefinitions() { page.Number = kForeignPageForm; }
  TFormInformationAbstract* GetFormInfo(std::int32_t number) override {
    // Hands out a pointer to its own member, so the definitions must outlive the client that asks.
    return number == kForeignPageForm ? &page : nullptr;
  }
  static constexpr std::int32_t kForeignPageForm = 46;
  TFormInformation page;
};

TEST(ForeignIndicators, AForeignPageInUseAnswersTheIncomeQuestion) {
  ForeignPageDefinitions definitions;
  TClientInformation information{nullptr};
  TRet2003Client client(definitions, &information, nullptr);
  client.Initialize();
  client.BeginCalculation();
  RunOn(client);
  EXPECT_EQ(IndicatorsOf(client), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  // No amount is entered between the two runs: including the copy is the only change, and it alone
  // turns choice 12 from 0 to 2.
  client.SetFormIncluded(MakeFormRef(ForeignPageDefinitions::kForeignPageForm, 0, 0), true);
  RunOn(client);
  EXPECT_EQ(IndicatorsOf(client), (std::vector<int>{2, 0, 0, 1, 1, 1}));
}

}  // namespace
