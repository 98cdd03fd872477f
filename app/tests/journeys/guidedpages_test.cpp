// Supplementary pages filled in through the guide alone (the Guidepost
// layout, no form in sight): a business with full accounts, a let property
// and a capital gains disposal. The saved return, read back through the
// module, holds each figure in the box the guide asked it for, and the
// calculation has worked out the boxes the guide never asks.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "framework/auditlist.h"
#include "framework/auditref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa105otherrentalstable.h"
#include "module/calc/fields/sa108gw.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sachecklist.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA101 = fields::SA101;
namespace SA103 = fields::SA103;
namespace SA105 = fields::SA105;
namespace Rentals = fields::SA105OtherRentalsTable;
namespace Disposals = fields::SA108MasterTable;
namespace Minister = fields::SA101M;
namespace GainsWorking = fields::SA108GW;
namespace PageGains = fields::SA108Page2GainsOnAssetsWithoutMixedUse;
namespace GainsPage = fields::SA108Page2;
namespace GainsSummary = fields::SA108Page8;

// The answers in the order the guide asks them: Next until it asks each.
Steps Answer(const std::vector<TTypedValue>& answers) {
  Steps steps;
  for (const TTypedValue& answer : answers)
    steps = steps + Steps{GuideTo(answer.Box), TypeIntoGuide(answer.Box, answer.Typed)};
  return steps;
}

std::vector<TStoredValue> Stored(const std::vector<TTypedValue>& answers) {
  std::vector<TStoredValue> stored;
  for (const TTypedValue& answer : answers) stored.push_back({answer.Box, answer.Stored});
  return stored;
}

Steps GuideOnANewReturnAnswering(std::int32_t question) {
  const TBox box = ChoiceBox(SA100::kShape, question);
  return {Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(box), TypeIntoGuide(box, "Y")};
}

// A business with turnover over the limit: the guide skips the three-line
// account and asks the full accounts, step by step.
TEST_F(Journey, ABusinessWithFullAccountsIsAnsweredThroughTheGuide) {
  const std::vector<TTypedValue> answers = {
      {TextBox(SA103::kShape, SA103::kBox3_1Text), "Ann's Pots", "Ann's Pots"},
      {NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover), "60000", "60000.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_46), "20000", "20000.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_50), "500", "500.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_51), "8000", "8000.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_55), "2000", "2000.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_37), "400", "400.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_14), "1500", "1500.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_77), "250", "250.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_88), "300", "300.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_97), "120", "120.00"},
      {NumberBox(SA103::kShape, SA103::kBox3_99), "5000", "5000.00"},
  };
  StartWindow();
  Run(GuideOnANewReturnAnswering(SA100::kSelfEmploymentTheGuidesAnswerToChoice) + Answer(answers) +
      Steps{NoFormShown(), SaveAs("Business.S03")});
  // Box 3.29 is the turnover of full accounts; 3.65 is 60,000 less 20,000
  // cost of sales, plus 500 other income, less 10,000 expenses.
  ExpectStored("Business.S03",
               Stored(answers) + std::vector<TStoredValue>{{NumberBox(SA103::kShape, SA103::kBox3_29), "60000.00"},
                                                           {NumberBox(SA103::kShape, SA103::kBox3_65), "30500.00"}});
}

// A let property: no furnished holiday letting (its page passed with Next),
// then the property's rents, expenses and allowances, then the losses.
TEST_F(Journey, ALetPropertyIsAnsweredThroughTheGuide) {
  const std::vector<TTypedValue> answers = {
      {InFirstRow(TextBox(Rentals::kShape, Rentals::kPropertyText)), "12 High Street", "12 High Street"},
      {InFirstRow(NumberBox(Rentals::kShape, Rentals::kRents)), "9000", "9000.00"},
      {InFirstRow(NumberBox(Rentals::kShape, Rentals::kRepairsAndMaintenance)), "1200", "1200.00"},
      {InFirstRow(NumberBox(Rentals::kShape, Rentals::kWearAndTear)), "800", "800.00"},
      {NumberBox(SA105::kShape, SA105::kBox5_42), "300", "300.00"},
  };
  StartWindow();
  Run(GuideOnANewReturnAnswering(SA100::kLandAndPropertyTheGuidesAnswerChoice) + Answer(answers) +
      Steps{NoFormShown(), SaveAs("Property.S03")});
  ExpectStored("Property.S03",
               Stored(answers) + std::vector<TStoredValue>{{NumberBox(SA105::kShape, SA105::kBox5_20), "9000.00"}});
}

// A disposal: what it was, what it fetched, the details and a relief, all
// on the disposal's row.
TEST_F(Journey, ACapitalGainsDisposalIsAnsweredThroughTheGuide) {
  const std::vector<TTypedValue> answers = {
      {InFirstRow(TextBox(Disposals::kShape, Disposals::kDescriptionOfTheAssetText)), "Shares in Acme plc",
       "Shares in Acme plc"},
      {InFirstRow(NumberBox(Disposals::kShape, Disposals::kDisposalProceeds)), "25000", "25000.00"},
      {InFirstRow(TextBox(Disposals::kShape, Disposals::kWhyAnEstimateOrValuationWasText)), "Valued by the broker",
       "Valued by the broker"},
      {InFirstRow(NumberBox(Disposals::kShape, Disposals::kOtherRelief)), "100", "100.00"},
  };
  StartWindow();
  Run(GuideOnANewReturnAnswering(SA100::kOtherChargeableAssetsTheGuidesAnswerChoice) + Answer(answers) +
      Steps{NoFormShown(), SaveAs("Disposal.S03")});
  ExpectStored("Disposal.S03", Stored(answers));
}

// The balance sheet question decides the steps after it: answered No, Next
// leaves the rest of the balance sheet out and goes on to the business's
// further information; answered Yes, it asks the liabilities.
Steps BalanceSheetAnswered(const char* answer) {
  const TBox question = ChoiceBox(SA103::kShape, SA103::kOtherFieldsYouGiveASummaryBalanceSheetChoice);
  return GuideOnANewReturnAnswering(SA100::kSelfEmploymentTheGuidesAnswerToChoice) +
         Steps{GuideTo(question, 60), TypeIntoGuide(question, answer)};
}

TEST_F(Journey, ABusinessWithoutABalanceSheetIsNotAskedTheRestOfIt) {
  StartWindow();
  Run(BalanceSheetAnswered("N") +
      Steps{GuideTo(TextBox(SA103::kShape, SA103::kAnyFurtherInformationAboutThisBusinessText), 1)});
}

TEST_F(Journey, ABusinessWithABalanceSheetIsAskedTheRestOfIt) {
  StartWindow();
  Run(BalanceSheetAnswered("Y") + Steps{GuideTo(NumberBox(SA103::kShape, SA103::kBox3_106), 1)});
}

// A field bought in May 1995 for 10,000 and sold in June 2002 for 30,000,
// answered through the guide: the disposal, then its cost.
std::vector<TTypedValue> FieldSoldIn2002() {
  return {
      {InFirstRow(TextBox(Disposals::kShape, Disposals::kDescriptionOfTheAssetText)), "Field at Upper Farm",
       "Field at Upper Farm"},
      {InFirstRow(NumberBox(Disposals::kShape, Disposals::kDateOfAcquisition)), "15051995", "34834.00"},
      {InFirstRow(NumberBox(Disposals::kShape, Disposals::kDateOfDisposal)), "10062002", "37417.00"},
      {InFirstRow(NumberBox(Disposals::kShape, Disposals::kDisposalProceeds)), "30000", "30000.00"},
      {NumberBox(GainsWorking::kShape, GainsWorking::kInitialValueOrCostOfThe, 1), "10000", "10000.00"},
  };
}

// A disposal's cost is asked after the disposal, on its indexation working
// sheet: bought in May 1995 for 10,000 and sold for 30,000, the gain is
// 20,000 less the indexation allowance of 870 (10,000 at the factor 0.087
// of May 1995), and the page of the return shows it.
TEST_F(Journey, ADisposalsCostIsAskedByTheGuideAndGivesItsGain) {
  const std::vector<TTypedValue> answers = FieldSoldIn2002();
  StartWindow();
  Run(GuideOnANewReturnAnswering(SA100::kOtherChargeableAssetsTheGuidesAnswerChoice) + Answer(answers) +
      Steps{NoFormShown(), SaveAs("Cost.S03")});
  ExpectStored(
      "Cost.S03",
      Stored(answers) +
          std::vector<TStoredValue>{
              {NumberBox(GainsWorking::kShape, GainsWorking::kIndexationAllowanceOnTheInitialValue, 1), "870.00"},
              {InFirstRow(NumberBox(Disposals::kShape, Disposals::kGainOrLoss)), "19130.00"},
              {InFirstRow(NumberBox(PageGains::kShape, PageGains::kChargeableGainAfterReliefs)), "19130.00"}});
}

// Losses brought forward, typed in the guide's step on gains and losses, are
// set against the field's gain of 19,130 (as above), which stays above the
// annual exempt amount: all 5,000 are set off, and the taxable gains come down.
TEST_F(Journey, LossesBroughtForwardTypedInTheGuideLowerTheSavedGain) {
  const std::vector<TTypedValue> answers = FieldSoldIn2002();
  const TTypedValue broughtForward{
      NumberBox(fields::SAChecklist::kShape, fields::SAChecklist::kCapitalLossesBroughtForwardFromEarlier), "5000",
      "5000.00"};
  const TBox taxable = NumberBox(GainsPage::kShape, GainsPage::kTotalTaxableGainsAfterAllowableLosses);
  StartWindow();
  Run(GuideOnANewReturnAnswering(SA100::kOtherChargeableAssetsTheGuidesAnswerChoice) + Answer(answers) +
      Steps{NoFormShown(), SaveAs("Without.S03")} + Answer({broughtForward}) + Steps{SaveAs("Losses.S03")});
  const std::string without = StoredValue("Without.S03", taxable);
  ExpectStored("Losses.S03",
               {{broughtForward.Box, "5000.00"},
                {InFirstRow(NumberBox(PageGains::kShape, PageGains::kLossesBroughtForwardSetOff)), "5000.00"}});
  EXPECT_LT(std::stod(StoredValue("Losses.S03", taxable)), std::stod(without));
}

// A minister of religion answers the employment question and the minister's
// one, and the guide walks the minister's page: the post, its income (the
// salary before its tax, which the page takes only once there is a salary)
// and its expenses, which the page adds up as the form would.
TEST_F(Journey, AMinistersPageIsAnsweredThroughTheGuide) {
  const std::vector<TTypedValue> answers = {
      {ChoiceBox(SA100::kShape, SA100::kMinisterOfReligionDuringTheYearChoice), "Y", "2"},
      {TextBox(Minister::kShape, Minister::kNameOfTheChurchOrCongregationText, 1), "St Anne's, Lower Marsh",
       "St Anne's, Lower Marsh"},
      {NumberBox(Minister::kShape, Minister::kBox1M_2, 1), "15000", "15000.00"},
      {NumberBox(Minister::kShape, Minister::kBox1M_1, 1), "2500", "2500.00"},
      {NumberBox(Minister::kShape, Minister::kBox1M_3, 1), "600", "600.00"},
      {NumberBox(Minister::kShape, Minister::kBox1M_24, 1), "400", "400.00"},
  };
  StartWindow();
  Run(GuideOnANewReturnAnswering(SA100::kEmploymentTheGuidesAnswerToQuestionChoice) + Answer(answers) +
      Steps{NoFormShown(), SaveAs("Minister.S03")});
  // 1M.14 is the tax of boxes 1M.1 to 1M.13, 1M.15 their gross income and
  // 1M.32 the expenses paid out.
  ExpectStored("Minister.S03", Stored(answers) + std::vector<TStoredValue>{
                                                     {NumberBox(Minister::kShape, Minister::kBox1M_14, 1), "2500.00"},
                                                     {NumberBox(Minister::kShape, Minister::kBox1M_15, 1), "15600.00"},
                                                     {NumberBox(Minister::kShape, Minister::kBox1M_32, 1), "400.00"}});
}

// A minister of religion whose return has no ordinary employment: the guide
// asks which kind of employment before walking its page. Left unanswered
// beside the minister's Yes, or answered Yes and then walked past without a
// figure, no employment page is kept: none is saved, and the audit says
// nothing of an employer that does not exist.
Steps MinisterThroughTheGuide(const char* alsoEmployed) {
  const TBox kind = ChoiceBox(SA100::kShape, SA100::kEmploymentOtherThanThosePostsDuringChoice);
  Steps steps = GuideOnANewReturnAnswering(SA100::kEmploymentTheGuidesAnswerToQuestionChoice) +
                Answer({{ChoiceBox(SA100::kShape, SA100::kMinisterOfReligionDuringTheYearChoice), "Y", "2"}});
  if (alsoEmployed != nullptr) steps = steps + Steps{GuideTo(kind), TypeIntoGuide(kind, alsoEmployed)};
  return steps +
         Answer({{TextBox(Minister::kShape, Minister::kNameOfTheChurchOrCongregationText, 1), "St Anne's", "St Anne's"},
                 {NumberBox(Minister::kShape, Minister::kBox1M_2, 1), "15000", "15000.00"}});
}

TStep NoAuditMessageOnAnEmployment() {
  return Check("no audit message concerns an employment", [](Journey& journey) {
    IKBClient* client = journey.Window().File()->GetClient();
    ASSERT_NE(client, nullptr);
    const TAuditList& messages = *client->GetAuditList();
    for (std::int32_t i = 0; i < messages.Count(); ++i)
      EXPECT_NE(messages.Entry(i)->FormNo, SA101::kForm) << "message " << messages.Entry(i)->MessageNo;
  });
}

TEST_F(Journey, AMinisterAnsweredThroughTheGuideLeavesNoEmploymentPage) {
  for (const char* alsoEmployed : {static_cast<const char*>(nullptr), "Y"}) {
    SCOPED_TRACE(alsoEmployed == nullptr ? "the kind left unanswered" : "an employment walked past");
    const std::string saved = alsoEmployed == nullptr ? "MinisterOnly.S03" : "MinisterWalked.S03";
    StartWindow();
    Run(MinisterThroughTheGuide(alsoEmployed) + Steps{NoAuditMessageOnAnEmployment(), NoFormShown(), SaveAs(saved)});
    ExpectStored(saved, {{NumberBox(Minister::kShape, Minister::kBox1M_2, 1), "15000.00"},
                         {TextBox(SA101::kShape, SA101::kBox1_2Text, 1), "<no group>"}});
  }
}

}  // namespace
}  // namespace journeys
