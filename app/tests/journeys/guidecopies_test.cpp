// The guide's record of the steps it walked over a copy goes with the copy:
// an employment deleted on the forms leaves nothing of its steps behind, so
// the next employment's steps read as never walked.
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <vector>

#include "app/interview/qt/interviewpane.h"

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
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kEmploymentTheGuidesAnswerToQuestionChoice);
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

// Next until the guide's title reads Title (at most MostPages pages).
TStep GuideNextUntilTitle(const QString& title, int mostPages) {
  return {"Next until the guide shows " + title.toStdString(), [title, mostPages](Journey& journey) {
            for (int page = 0; page < mostPages && journey.Guide().TitleLabel().text() != title; ++page) {
              GuideNext().Do(journey);
              if (::testing::Test::HasFatalFailure()) return;
              Journey::Settle();
            }
            ASSERT_EQ(journey.Guide().TitleLabel().text().toStdString(), title.toStdString());
          }};
}

// The first of two employments deleted on the forms while the guide stands
// on the second: the guide's step now shows that employment, renumbered, and
// what is typed there goes into it; no employment is made anew.
TEST_F(Journey, AStepFollowsItsEmploymentWhenAnEarlierOneIsDeleted) {
  const QString second = QStringLiteral("Employment details for B2 Ltd");
  const TBox pay = NumberBox(SA101::kShape, SA101::kBox1_8);
  const TBox reference = TextBox(SA101::kShape, SA101::kBox1_1Text);
  MakeReturn("Two.S03", "twoemployments.txt");
  StartWindow();
  Run({OpenFile("Two.S03"), Menu({"Options", "Guidepost"}), ClickGuidepost("Supplementary pages"),
       GuideNextUntilTitle(second, 30), Menu({"Options", "Forms"}), Navigate("Employment"), InFront("SA101#1"),
       AnswerDialog("Yes"), Menu({"Form", "Delete form"}), Menu({"Options", "Guidepost"}),
       GuideShowsInBox(reference, QStringLiteral("222/B2")), GuideTo(pay), TypeIntoGuide(pay, "25000"),
       SaveAs("One.S03")});
  ExpectStored("One.S03", {{TextBox(SA101::kShape, SA101::kBox1_2Text, 1), "B2 Ltd"},
                           {TextBox(SA101::kShape, SA101::kBox1_1Text, 1), "222/B2"},
                           {NumberBox(SA101::kShape, SA101::kBox1_8, 1), "25000.00"},
                           {TextBox(SA101::kShape, SA101::kBox1_2Text, 2), "<no group>"}});
}

}  // namespace
}  // namespace journeys
