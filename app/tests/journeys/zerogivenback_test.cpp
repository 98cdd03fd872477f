// A figure typed over a box the return works out as 0 is given back by F2:
// the box then holds the calculation's 0 (the guide shows it blank, the
// form as 0), and the saved return holds 0 without the override, so no tax
// is worked out from the figure taken back.
#include <gtest/gtest.h>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa101.h"

namespace journeys {
namespace zerogivenback {
namespace {

namespace SA101 = fields::SA101;

// The employment's box 1.15, worked out as 0 on a new return.
const TBox kWorkedOut = NumberBox(SA101::kShape, SA101::kBox1_15, 1);
const TBox kWorkedOutOnThePage = NumberBox(SA101::kShape, SA101::kBox1_15);

// On the forms (the guide asks no box the calculation works out).
TEST_F(Journey, F2OnAFigureTypedOverAZeroGivesTheZeroBack) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"), InFront("SA101#1"), ClickBox(kWorkedOutOnThePage),
       Press(Qt::Key_F2), Type("250"), Press(Qt::Key_Tab), ShowsInBox(kWorkedOutOnThePage, "250"),
       ClickBox(kWorkedOutOnThePage), Press(Qt::Key_F2), ShowsInBox(kWorkedOutOnThePage, "0"),
       SaveAs("GivenBack.S03")});
  ExpectStored("GivenBack.S03", {{kWorkedOut, "0.00"}, {OverrideOf(kWorkedOut), "not overridden"}});
}

}  // namespace
}  // namespace zerogivenback
}  // namespace journeys
