// A disposal typed into the capital gains disposals table, the page turned
// down and back with the wheel, and the return saved: the table still shows
// the disposal and the saved file holds it.
#include <gtest/gtest.h>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa108mastertable.h"

namespace journeys {
namespace {

namespace Disposals = fields::SA108MasterTable;

TEST_F(Journey, ADisposalTypedIntoTheTableIsShownAfterAScrollAndKept) {
  const TBox description = InFirstRow(TextBox(Disposals::kShape, Disposals::kDescriptionOfTheAssetText));
  const TBox kind = InFirstRow(ChoiceBox(Disposals::kShape, Disposals::kTypeOfDisposalChoice));
  const TBox proceeds = InFirstRow(NumberBox(Disposals::kShape, Disposals::kDisposalProceeds));
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Capital gains: your disposals"), TypeInto(description, "Flat at 1 Long Street"),
       ClickBox(kind), ChooseFromList("Land and property"), Press(Qt::Key_Tab), TypeInto(proceeds, "150000"),
       WheelPage(-8), WheelPage(8), ShowsInBox(description, "Flat at 1 Long Street"),
       ShowsInBox(kind, "Land and property"), ShowsInBox(proceeds, "150,000"), SaveAs("Disposals.S03")});
  ExpectStored("Disposals.S03", {{description, "Flat at 1 Long Street"}, {kind, "2"}, {proceeds, "150000.00"}});
}

}  // namespace
}  // namespace journeys
