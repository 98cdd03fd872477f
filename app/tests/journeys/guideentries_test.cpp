// Entries made in the guided interview (the Guidepost layout, no form in
// sight) are entries of the forms: an answer is kept as the form keeps it,
// and each entry recalculates the return, so the status bar's monitors show
// what the saved return holds.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sasummary.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA101 = fields::SA101;
namespace SA103 = fields::SA103;
namespace SASummary = fields::SASummary;

// The code a question's list stores for No.
constexpr char kStoredNo[] = "1";

// An answer in the guide is kept in the guide's own field, and a
// recalculation (here the one of opening the return again) leaves it; the
// return's own questions, which the calculation answers from the pages the
// return holds, are not typed over. Typed on the forms, the same No stands
// as the user's override of the return's box.
TEST_F(Journey, AnswersOfNoGivenInTheGuideAreKept) {
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kWereYouAnEmployeeOfficeHolderChoice);
  const TBox shareSchemes = ChoiceBox(SA100::kShape, SA100::kDidYouHaveAnyTaxableIncomeChoice);
  const TBox guideEmployee = ChoiceBox(SA100::kShape, SA100::kEmploymentTheGuidesAnswerToQuestionChoice);
  const TBox guideShareSchemes = ChoiceBox(SA100::kShape, SA100::kShareSchemesTheGuidesAnswerToChoice);
  StartWindow({}, TStartChoices{kLayoutInterview});
  Run({Menu({"File", "New"}),
       ClickGuidepost("Supplementary pages"),
       GuideNext(),
       Type("N"),
       Press(Qt::Key_Return),
       GuideNext(),
       Type("N"),
       Press(Qt::Key_Return),
       SaveNewWithCtrlS("Guided.S03"),
       AnswerDialog("OK"),
       Menu({"File", "Close"}),
       OpenFile("Guided.S03"),
       SaveAs("Reopened.S03"),
       AnswerDialog("OK"),
       Menu({"File", "Close"}),
       Menu({"Options", "Forms"}),
       Menu({"File", "New"}),
       Navigate("Tax return (SA100)"),
       TypeInto(employee, "N"),
       TypeInto(shareSchemes, "N"),
       SaveAs("Typed.S03")});
  const std::vector<TStoredValue> guided = {{guideEmployee, kStoredNo},
                                            {guideShareSchemes, kStoredNo},
                                            {OverrideOf(employee), "not overridden"},
                                            {OverrideOf(shareSchemes), "not overridden"}};
  ExpectStored("Guided.S03", guided);
  ExpectStored("Reopened.S03", guided);
  ExpectStored("Typed.S03", {{employee, kStoredNo},
                             {shareSchemes, kStoredNo},
                             {OverrideOf(employee), "overridden"},
                             {OverrideOf(shareSchemes), "overridden"}});
}

// The return's monitors by their captions, and the totals they show.
struct TMonitoredTotal {
  const char* Caption;
  std::int32_t Field;
};
constexpr TMonitoredTotal kMonitoredTotals[] = {
    {"Total income", SASummary::kYourTaxCalculationTotalIncome},
    {"Taxable income", SASummary::kIncomeAfterDeductionsAndAllowances},
    {"Tax owing", SASummary::kTotalTaxClass4NICAnd},
};

// A monitor's value in pence: "21,500" is 2150000, "(12)" is -1200; an
// empty panel is nought.
long long ShownPence(QString shown) {
  shown.remove(QLatin1Char(','));
  const bool bracketed = shown.startsWith(QLatin1Char('('));
  if (bracketed) shown = QLatin1Char('-') + shown.mid(1).chopped(1);
  return std::llround(shown.toDouble() * 100);
}

// A stored amount ("-405.70") in pence, rounded to whole pounds as the
// monitors show it (half away from nought).
long long StoredPoundsInPence(const std::string& stored) { return std::llround(std::stod(stored)) * 100; }

QString PanelValueOf(TStatusMonitors& monitors, const char* caption) {
  for (std::size_t panel = 1; panel < monitors.PanelCount(); ++panel)
    if (monitors.PanelText(panel).startsWith(QLatin1String(caption))) return monitors.PanelValue(panel);
  ADD_FAILURE() << "no monitor " << caption;
  return {};
}

// After a step in the guide: the monitors as they stand, then the return
// saved; each monitor showed the total the saved return holds, and that
// total is the return's own (its total income the sum entered so far).
Steps MonitorsShowTheSavedTotals(const std::string& name, const char* totalIncome) {
  auto shown = std::make_shared<std::vector<long long>>();
  return {Check("the monitors after the step",
                [shown](Journey& journey) {
                  shown->clear();
                  for (const TMonitoredTotal& total : kMonitoredTotals)
                    shown->push_back(ShownPence(PanelValueOf(journey.Window().StatusMonitors(), total.Caption)));
                }),
          SaveAs(name), Check("the monitors showed the saved totals", [shown, name, totalIncome](Journey& journey) {
            ASSERT_EQ(shown->size(), std::size(kMonitoredTotals));
            for (std::size_t n = 0; n < shown->size(); ++n)
              EXPECT_EQ((*shown)[n], StoredPoundsInPence(journey.StoredValue(
                                         name, NumberBox(SASummary::kShape, kMonitoredTotals[n].Field))))
                  << kMonitoredTotals[n].Caption << " after the step saved in " << name;
            EXPECT_EQ(
                journey.StoredValue(name, NumberBox(SASummary::kShape, SASummary::kYourTaxCalculationTotalIncome)),
                totalIncome)
                << name;
          })};
}

TEST_F(Journey, EachEntryInTheGuideRefreshesTheMonitors) {
  StartWindow();
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kEmploymentTheGuidesAnswerToQuestionChoice);
  const TBox selfEmployed = ChoiceBox(SA100::kShape, SA100::kSelfEmploymentTheGuidesAnswerToChoice);
  const TBox interestQuestion = ChoiceBox(SA100::kShape, SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice);
  const TBox pay = NumberBox(SA101::kShape, SA101::kBox1_8);
  const TBox tax = NumberBox(SA101::kShape, SA101::kBox1_11);
  const TBox turnover = NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover);
  const TBox interest = InFirstRow(NumberBox(fields::SA100WSNotTaxedBankInterestTable::kShape,
                                             fields::SA100WSNotTaxedBankInterestTable::kInterestReceived));
  Run(Steps{Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(employee), TypeIntoGuide(employee, "Y"),
            GuideTo(selfEmployed), TypeIntoGuide(selfEmployed, "Y"), GuideTo(pay), TypeIntoGuide(pay, "21500")} +
      MonitorsShowTheSavedTotals("Pay.S03", "21500.00") + Steps{TypeIntoGuide(tax, "3890")} +
      MonitorsShowTheSavedTotals("Tax.S03", "21500.00") + Steps{GuideTo(turnover), TypeIntoGuide(turnover, "18250")} +
      MonitorsShowTheSavedTotals("Turnover.S03", "39750.00") +
      Steps{GuideTo(interestQuestion), TypeIntoGuide(interestQuestion, "Y"), GuideTo(interest),
            TypeIntoGuide(interest, "140")} +
      MonitorsShowTheSavedTotals("Interest.S03", "39890.00"));
}

}  // namespace
}  // namespace journeys
