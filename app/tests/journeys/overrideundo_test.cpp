// A figure typed over a calculated box is given back to the calculation by
// F2, by Edit > Override or by deleting it: the calculated figure comes back
// at once, and the saved return holds it without the override.
#include <gtest/gtest.h>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"

namespace journeys {
namespace overrideundo {
namespace {

namespace SA100 = fields::SA100;

// The spouse's bank interest after tax, and the tax taken off it, which the
// return works out.
const TBox kNetInterest = OfSpouse(NumberBox(SA100::kShape, SA100::kBox10_2));
const TBox kTaxTakenOff = OfSpouse(NumberBox(SA100::kShape, SA100::kBox10_3));
constexpr char kCalculated[] = "600";

// F2 on the calculated box, 100 typed over it; then the box clicked again.
Steps TypeOver() {
  return {ClickBox(kTaxTakenOff),          Press(Qt::Key_F2),     Type("100"), Press(Qt::Key_Tab),
          ShowsInBox(kTaxTakenOff, "100"), ClickBox(kTaxTakenOff)};
}

Steps GivenBackAndSaved(const std::string& name) { return {ShowsInBox(kTaxTakenOff, kCalculated), SaveAs(name)}; }

TEST_F(Journey, AnOverrideIsGivenBackToTheCalculationByF2TheMenuOrDeletingIt) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run(Steps{OpenFile("Couple.S03"), Menu({"Form", "Spouse"}), Navigate("Tax return (SA100)"),
            TypeInto(kNetInterest, "2400"), ShowsInBox(kTaxTakenOff, kCalculated)} +
      TypeOver() + Steps{Press(Qt::Key_F2)} + GivenBackAndSaved("ByF2.S03") + TypeOver() +
      Steps{Menu({"Edit", "Override"})} + GivenBackAndSaved("ByMenu.S03") + TypeOver() +
      Steps{Press(Qt::Key_End), Press(Qt::Key_Home, Qt::ShiftModifier), Press(Qt::Key_Delete), Press(Qt::Key_Tab)} +
      GivenBackAndSaved("ByDeleting.S03"));
  for (const char* name : {"ByF2.S03", "ByMenu.S03", "ByDeleting.S03"}) {
    SCOPED_TRACE(name);
    ExpectStored(name, {{kTaxTakenOff, "600.00"}, {OverrideOf(kTaxTakenOff), "not overridden"}});
  }
}

}  // namespace
}  // namespace overrideundo
}  // namespace journeys
