// A disposal typed into the capital gains disposals table, the page turned
// down and back with the wheel, and the return saved: the table still shows
// the disposal and the saved file holds it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QStringList>
#include <QTreeWidget>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa108gw.h"
#include "module/calc/fields/sa108mastertable.h"

namespace journeys {
namespace {

namespace Disposals = fields::SA108MasterTable;
namespace GainsWorking = fields::SA108GW;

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

// A disposal's gain is worked from the cost on its own working sheet: from
// its row, Drill down opens that sheet, the second disposal's for the
// second row.
TEST_F(Journey, DrillDownFromADisposalsGainOpensItsCostSheet) {
  const TBox gain = NumberBox(Disposals::kShape, Disposals::kGainOrLoss);
  TBox secondGain = gain;
  secondGain.Row = 1;
  MakeReturn("Disposals.S03", "disposals.txt");
  StartWindow();
  Run({OpenFile("Disposals.S03"), Navigate("Capital gains: your disposals"), ClickBox(secondGain),
       Check("Drill down can be clicked",
             [](Journey& journey) {
               QAbstractButton* drillDown = FindButton(journey.Window(), QStringLiteral("Drill down"));
               ASSERT_NE(drillDown, nullptr);
               EXPECT_TRUE(drillDown->isEnabled());
             }),
       Menu({"Form", "Open"}), InFront("SA108GW#2"),
       ShowsInBox(TextBox(GainsWorking::kShape, GainsWorking::kDescriptionOfTheAssetText, 2), "Beech cottage")});
}

// The names of the guide's cost steps, as its tree shows them.
QStringList CostStepsListed(Journey& journey) {
  QStringList names;
  std::vector<QTreeWidgetItem*> pending{journey.Guide().SectionTree().invisibleRootItem()};
  while (!pending.empty()) {
    QTreeWidgetItem* item = pending.back();
    pending.pop_back();
    if (item->text(0).startsWith(QStringLiteral("Cost of "))) names << item->text(0);
    for (int i = item->childCount() - 1; i >= 0; --i) pending.push_back(item->child(i));
  }
  return names;
}

TStep CostStepsAre(const std::string& names) {
  return Check("the guide's cost steps", [names](Journey& journey) {
    EXPECT_EQ(CostStepsListed(journey).join(QStringLiteral(" | ")).toStdString(), names);
  });
}

// The guide's tree names each cost step by its own asset at once: after a
// cost sheet is deleted on the forms (the calculation makes it again, blank
// and last) and after a disposal is deleted through the guide.
TEST_F(Journey, AfterADeletionTheGuideNamesEachCostStepByItsAsset) {
  MakeReturn("Disposals.S03", "disposals.txt");
  StartWindow();
  Run({OpenFile("Disposals.S03"), Menu({"Options", "Guidepost"}), ClickGuidepost("Capital gains"),
       GuideTo(InFirstRow(TextBox(Disposals::kShape, Disposals::kDescriptionOfTheAssetText))),
       CostStepsAre("Cost of Alder field | Cost of Beech cottage | Cost of Cedar wood"), Menu({"Options", "Forms"}),
       Navigate("Capital gains: your disposals"), ClickBox(NumberBox(Disposals::kShape, Disposals::kGainOrLoss)),
       Menu({"Form", "Open"}), InFront("SA108GW#1"), AnswerDialog("&Yes"), Menu({"Form", "Delete form"}),
       Menu({"Options", "Guidepost"}), CostStepsAre("Cost of Beech cottage | Cost of Cedar wood | Cost of Alder field"),
       AnswerDialog("&Yes"), ClickGuideTask("Delete Asset disposal"),
       CostStepsAre("Cost of Beech cottage | Cost of Cedar wood")});
}

}  // namespace
}  // namespace journeys
