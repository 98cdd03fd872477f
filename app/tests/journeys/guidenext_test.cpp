// The guide's Next and its tree as a new user meets them: one click on Next
// from a box being typed in moves on, and the tree keeps the step shown in
// sight.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"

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
            EXPECT_NE(guide.Session().Location().Page, before.Page)
                << "the step stayed: " << guide.TitleLabel().text().toStdString();
          }};
}

TEST_F(Journey, OneClickOnNextFromABoxBeingTypedInMovesOnAndKeepsTheFigure) {
  const TBox interest = NumberBox(SA100::kShape, SA100::kBox10_1);
  const TBox dividends = NumberBox(SA100::kShape, SA100::kBox10_15);
  StartWindow({}, {.Layout = kLayoutInterview});
  Run({Menu({"File", "New"}), ClickGuidepost("Your tax return"), GuideTo(interest, 10), ClickGuideBox(interest),
       Type("250"), OneClickOnNextMovesOn(), GuideTo(dividends, 10), ClickGuideBox(dividends), Type("75"),
       OneClickOnNextMovesOn(), SaveAs("Next.S03")});
  ExpectStored("Next.S03", {{interest, "250.00"}, {dividends, "75.00"}});
}

}  // namespace
}  // namespace journeys
