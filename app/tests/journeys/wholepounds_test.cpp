// An amount box keeps whole pounds whichever way a figure comes into it:
// typed in the guide (which shows pence), pasted with a pound sign, or
// posted from an adding tape whose total has pence. What the box shows is
// what the saved return holds, and the totals add up the kept figures.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "app/fields/qt/dlgtape.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sasummary.h"

namespace journeys {
namespace wholepounds {
namespace {

namespace SA100 = fields::SA100;
namespace SA101 = fields::SA101;

// The tape: 121 divided by 2, a total of 60.50, posted into the box.
TStep TapeOfAHalf() {
  return InDialog("the tape: 121 / 2 =, OK", [](QWidget& dialog) {
    auto* tape = dynamic_cast<TDlgSCForm*>(&dialog);
    ASSERT_NE(tape, nullptr) << "another dialog opened";
    QWidget& cells = tape->WorksheetControl()->CellEditor();
    for (const char* row : {"121/", "2="}) {
      QTest::keyClick(&cells, Qt::Key_Tab);  // from the row's description to its figure
      QTest::keyClicks(&cells, row);
    }
    ASSERT_TRUE(tape->Post()->isChecked());
    EXPECT_TRUE(ClickButton(*tape, QStringLiteral("Ok")));
  });
}

TEST_F(Journey, EveryWayIntoAnAmountBoxKeepsWholePoundsAsTheFormShowsThem) {
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kEmploymentTheGuidesAnswerToQuestionChoice);
  const TBox pay = NumberBox(SA101::kShape, SA101::kBox1_8, 1);
  const TBox tips = NumberBox(SA101::kShape, SA101::kBox1_9, 1);
  const TBox other = NumberBox(SA101::kShape, SA101::kBox1_10, 1);
  const TBox tax = NumberBox(SA101::kShape, SA101::kBox1_11, 1);
  StartWindow();
  Run({Menu({"Options", "Guidepost"}),
       Menu({"File", "New"}),
       GuideTo(employee),
       TypeIntoGuide(employee, "Y"),
       GuideTo(tips),
       TypeIntoGuide(tips, "700.40"),
       GuideShowsInBox(tips, "700.00"),
       ClickGuideBox(other),
       Paste(QStringLiteral("£1,234.56")),
       Press(Qt::Key_Tab),
       GuideShowsInBox(other, "1,234.00"),
       TypeIntoGuide(tax, "5,400.50"),
       GuideShowsInBox(tax, "5,400.00"),
       Menu({"Options", "Forms"}),
       Navigate("Employment (SA101#1)"),
       InFront("SA101#1"),
       ClickBox(pay),
       TapeOfAHalf(),
       Press(Qt::Key_F8, Qt::ControlModifier),
       ShowsInBox(pay, "60"),
       ShowsInBox(tips, "700"),
       ShowsInBox(other, "1,234"),
       ShowsInBox(tax, "5,400"),
       SaveAs("Pounds.S03")});
  ExpectStored("Pounds.S03",
               {{pay, "60.00"},
                {TapeOf(pay), "60.50"},
                {tips, "700.00"},
                {other, "1234.00"},
                {tax, "5400.00"},
                {NumberBox(fields::SASummary::kShape, fields::SASummary::kYourTaxCalculationTotalIncome), "1994.00"}});
}

}  // namespace
}  // namespace wholepounds
}  // namespace journeys
