// Supplementary pages filled in through the guide alone (the Guidepost
// layout, no form in sight): a business with full accounts, a let property
// and a capital gains disposal. The saved return, read back through the
// module, holds each figure in the box the guide asked it for, and the
// calculation has worked out the boxes the guide never asks.
#include <gtest/gtest.h>

#include "app/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa105otherrentalstable.h"
#include "module/calc/fields/sa108mastertable.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA103 = fields::SA103;
namespace SA105 = fields::SA105;
namespace Rentals = fields::SA105OtherRentalsTable;
namespace Disposals = fields::SA108MasterTable;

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
  Run(GuideOnANewReturnAnswering(SA100::kWereYouSelfEmployedOrAChoice) + Answer(answers) +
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
  Run(GuideOnANewReturnAnswering(SA100::kDidYouReceiveAnyRentOrChoice) + Answer(answers) +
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
  Run(GuideOnANewReturnAnswering(SA100::kDidYouDisposeOfOtherChargeableChoice) + Answer(answers) +
      Steps{NoFormShown(), SaveAs("Disposal.S03")});
  ExpectStored("Disposal.S03", Stored(answers));
}

}  // namespace
}  // namespace journeys
