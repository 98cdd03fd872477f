// The guide's Next and its tree as a new user meets them: one click on Next
// from a box being typed in moves on, and the tree keeps the step shown in
// sight.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <set>
#include <string>
#include <utility>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsdividendstable.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

// One click on Next, and the guide shows another step (steps of one
// question may share their heading).
TStep OneClickOnNextMovesOn() {
  return {"one click on Next moves on", [](Journey& journey) {
            TNewTutorial& guide = journey.Guide();
            const TInterviewLocation before = guide.Session().Location();
            GuideNext().Do(journey);
            Journey::Settle();
            EXPECT_FALSE(guide.Session().Location() == before)
                << "the step stayed: " << guide.TitleLabel().text().toStdString();
          }};
}

TEST_F(Journey, OneClickOnNextFromABoxBeingTypedInMovesOnAndKeepsTheFigure) {
  const TBox savings = ChoiceBox(SA100::kShape, SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice);
  const TBox interest = InFirstRow(NumberBox(fields::SA100WSNotTaxedBankInterestTable::kShape,
                                             fields::SA100WSNotTaxedBankInterestTable::kInterestReceived));
  const TBox dividends =
      InFirstRow(NumberBox(fields::SA100WSDividendsTable::kShape, fields::SA100WSDividendsTable::kDividend));
  StartWindow({}, {.Layout = kLayoutInterview});
  Run({Menu({"File", "New"}), ClickGuidepost("Your tax return"), GuideTo(savings, 10), TypeIntoGuide(savings, "Y"),
       GuideTo(interest, 10), ClickGuideBox(interest), Type("250"), OneClickOnNextMovesOn(), GuideTo(dividends, 10),
       ClickGuideBox(dividends), Type("75"), OneClickOnNextMovesOn(), SaveAs("Next.S03")});
  ExpectStored("Next.S03", {{interest, "250.00"}, {dividends, "75.00"}});
}

// Where Previous and Next lie in the window.
std::pair<QPoint, QPoint> GuideButtonsPlace(Journey& journey) {
  TNewTutorial& guide = journey.Guide();
  return {guide.PreviousButton().mapTo(&journey.Window(), QPoint(0, 0)),
          guide.NextButton().mapTo(&journey.Window(), QPoint(0, 0))};
}

// Step after step through the return, whatever help each step shows,
// Previous and Next stay where the user's mouse is.
class GuideButtons : public Journey, public ::testing::WithParamInterface<QSize> {};

TEST_P(GuideButtons, PreviousAndNextStayWhereTheyAreFromStepToStep) {
  constexpr int kSteps = 20;
  const QSize size = GetParam();
  StartWindow({}, {.Layout = kLayoutInterview, .Width = size.width(), .Height = size.height()});
  Run({Menu({"File", "New"}), ClickGuidepost("Your tax return"), GuideNext()});
  const std::pair<QPoint, QPoint> first = GuideButtonsPlace(*this);
  std::set<std::string> helps;
  // A new return's guide skips the sections it has no answers for: the
  // walk ends before the guide moves on to its Check page.
  for (int step = 0; step < kSteps && Guide().NextButton().text() == QStringLiteral("Next"); ++step) {
    Run({GuideNext()});
    helps.insert(Guide().HelpLabel().text().toStdString());
    const std::pair<QPoint, QPoint> now = GuideButtonsPlace(*this);
    const std::string title = Guide().TitleLabel().text().toStdString();
    EXPECT_EQ(now.first.x(), first.first.x()) << "Previous moved across on " << title;
    EXPECT_EQ(now.first.y(), first.first.y()) << "Previous moved up or down on " << title;
    EXPECT_EQ(now.second.x(), first.second.x()) << "Next moved across on " << title;
    EXPECT_EQ(now.second.y(), first.second.y()) << "Next moved up or down on " << title;
  }
  EXPECT_GT(helps.size(), 3u) << "the steps walked show help texts of their own";
}

INSTANTIATE_TEST_SUITE_P(Journey, GuideButtons, ::testing::Values(QSize(800, 600), QSize(1200, 960)),
                         [](const auto& test) {
                           return "At" + std::to_string(test.param.width()) + "x" + std::to_string(test.param.height());
                         });

}  // namespace
}  // namespace journeys
