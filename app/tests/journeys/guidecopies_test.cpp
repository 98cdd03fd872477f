// The guide's record of the steps it walked over a copy goes with the copy:
// an employment deleted on the forms leaves nothing of its steps behind, so
// the next employment's steps read as never walked.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA101 = fields::SA101;

// The employment's steps up to its benefits: "Employment details",
// "Employer", its directorship, "Pay and tax" and "Benefits".
const std::vector<std::int32_t> kWalkedSteps = {134, 135, 144, 136, 137};
// The steps walked past the pay: never walked again below.
const std::vector<std::int32_t> kStepsAfterPay = {136, 137};

TEST_F(Journey, ADeletedEmploymentTakesTheGuidesRecordsOfItsStepsWithIt) {
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kWereYouAnEmployeeOfficeHolderChoice);
  const TBox pay = NumberBox(SA101::kShape, SA101::kBox1_8);
  StartWindow();
  Run({Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(employee), TypeIntoGuide(employee, "Y"),
       GuideTo(pay), TypeIntoGuide(pay, "21500"), GuideNext(), GuideNext(), SaveAs("Walked.S03"),
       Menu({"Options", "Dual"}), Navigate("Employment"), InFront("SA101#1"), AnswerDialog("Yes"),
       Menu({"Form", "Delete form"}), SaveAs("Deleted.S03"), Menu({"Options", "Guidepost"}),
       ClickGuidepost("Supplementary pages"), GuideTo(pay), SaveAs("Again.S03")});
  EXPECT_EQ(StoredRecords("Walked.S03", kWalkedSteps, 0), kWalkedSteps) << "the steps walked are recorded";
  EXPECT_EQ(StoredRecords("Deleted.S03", kWalkedSteps, 0), std::vector<std::int32_t>{})
      << "the deleted employment's steps are not";
  EXPECT_EQ(StoredRecords("Again.S03", kStepsAfterPay, 0), std::vector<std::int32_t>{})
      << "the new employment's steps past its pay were never walked";
  ExpectStored("Again.S03", {{NumberBox(SA101::kShape, SA101::kBox1_8, 1), "0.00"}});
}

}  // namespace
}  // namespace journeys
