// The main return's questions 1 to 9 answered in a new return, typed and
// picked from their lists: the saved file holds each answer's own code.
#include <gtest/gtest.h>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

// The Yes/No box of each question (6 and 8 ask more than one).
const std::int32_t kQuestions[] = {
    SA100::kWereYouAnEmployeeOfficeHolderChoice,  SA100::kDidYouHaveAnyTaxableIncomeChoice,
    SA100::kWereYouSelfEmployedOrAChoice,         SA100::kWereYouInPartnershipChoice,
    SA100::kDidYouReceiveAnyRentOrChoice,         SA100::kDidYouReceiveAnyTaxableIncomeChoice,
    SA100::kDidYouHaveOrCouldYouChoice,           SA100::kQuestion6ForeignDoYouWantToClaimReliefChoice,
    SA100::kDidYouReceiveOrAreYouChoice,          SA100::kIfYouDisposedOfYourOnlyChoice,
    SA100::kDidYouDisposeOfOtherChargeableChoice, SA100::kWereYourChargeableGainsMoreThanChoice,
    SA100::kAreYouClaimingToBeNotChoice,
};

// How the user answers one question.
using Answer = std::function<std::vector<TStep>(std::int32_t question)>;

Answer Typing(const char* key) {
  return [key](std::int32_t question) {
    return std::vector<TStep>{ClickBox(ChoiceBox(SA100::kShape, question)), Type(key), Press(Qt::Key_Tab)};
  };
}
Answer Picking(const char* item) {
  return [item](std::int32_t question) {
    return std::vector<TStep>{ClickBox(ChoiceBox(SA100::kShape, question)), ChooseFromList(item), Press(Qt::Key_Tab)};
  };
}

struct YesNoCase {
  const char* name;
  Answer answer;
  const char* storedCode;  // Yes is 2, No is 1
};

void PrintTo(const YesNoCase& c, std::ostream* out) { *out << c.name; }

class YesNoJourney : public Journey, public ::testing::WithParamInterface<YesNoCase> {};

TEST_P(YesNoJourney, EveryQuestionKeepsTheAnswerGiven) {
  StartWindow();
  std::vector<TStep> steps{Menu({"File", "New"}), Navigate("Tax return (SA100)")};
  // Each question: its box clicked, answered, left with Tab.
  for (std::int32_t question : kQuestions)
    for (TStep& step : GetParam().answer(question)) steps.push_back(std::move(step));
  steps.push_back(SaveAs("Answers.S03"));
  Run(steps);

  std::vector<TStoredValue> expected;
  for (std::int32_t question : kQuestions)
    expected.push_back({ChoiceBox(SA100::kShape, question), GetParam().storedCode});
  ExpectStored("Answers.S03", expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, YesNoJourney,
                         ::testing::Values(YesNoCase{"TypedYes", Typing("Y"), "2"},
                                           YesNoCase{"TypedNo", Typing("N"), "1"},
                                           YesNoCase{"PickedYes", Picking("Yes"), "2"},
                                           YesNoCase{"PickedNo", Picking("No"), "1"}),
                         [](const ::testing::TestParamInfo<YesNoCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace journeys
