// Self-employment pages in a new return: the first copy opened from the
// navigator, further copies from Form > New form and the Tasks; what is
// typed on each lands on its own copy of the saved return.
#include <gtest/gtest.h>

#include "app/journeys/journey.h"
#include "app/shell/mainwindow.h"
#include "app/shell/window/statusmonitors.h"
#include "module/calc/fields/sa103.h"

namespace journeys {
namespace {

namespace SA103 = fields::SA103;

// A business typed on the page in front: its name in 3.1, its turnover,
// and 3.9 (special arrangements) answered Yes.
Steps TypeBusiness(const char* name, const char* turnover) {
  return {TypeInto(TextBox(SA103::kShape, SA103::kBox3_1Text), name),
          TypeInto(NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover), turnover),
          TypeInto(ChoiceBox(SA103::kShape, SA103::kBox3_9Choice), "Y")};
}

std::vector<TStoredValue> Business(std::uint8_t copy, const char* name, const char* turnover) {
  return {{TextBox(SA103::kShape, SA103::kBox3_1Text, copy), name},
          {NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover, copy), turnover},
          {ChoiceBox(SA103::kShape, SA103::kBox3_9Choice, copy), "1"}};
}

TStep ShowsModified() {
  return Check("the status bar shows Modified", [](Journey& journey) {
    EXPECT_EQ(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
  });
}

TEST_F(Journey, ASelfEmploymentPageOfANewReturnKeepsItsEntries) {
  StartWindow();
  Run(Steps{Menu({"File", "New"}), Navigate("Self-employment (SA103#)")} + TypeBusiness("Acme Plumbing", "45000") +
      Steps{ShowsModified(), SaveAs("Business.S03")});
  ExpectStored("Business.S03", Business(1, "Acme Plumbing", "45000.00"));
}

TEST_F(Journey, NewFormAndTheNewSelfEmploymentTaskEachAddACopyThatKeepsItsEntries) {
  StartWindow();
  Run(Steps{Menu({"File", "New"}), Navigate("Self-employment (SA103#)"), InFront("SA103#1")} +
      TypeBusiness("First Ltd", "1000") + Steps{Menu({"Form", "New form"}), InFront("SA103#2")} +
      TypeBusiness("Second Ltd", "2000") + Steps{ClickTask("New Self-employment"), InFront("SA103#3")} +
      TypeBusiness("Third Ltd", "3000") + Steps{SaveAs("Three.S03")});
  ExpectStored("Three.S03", Business(1, "First Ltd", "1000.00") + Business(2, "Second Ltd", "2000.00") +
                                Business(3, "Third Ltd", "3000.00"));
}

}  // namespace
}  // namespace journeys
