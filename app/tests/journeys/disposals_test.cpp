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
#include "module/calc/fields/sasummary.h"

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

// A disposal entered by mistake is deleted on the forms (Edit > Delete
// row) and takes its working sheet with it; a row inserted with Alt+Insert
// takes a new disposal in its place among the others.
TEST_F(Journey, ADisposalDeletedFromTheTableTakesItsWorkingSheet) {
  const TBox description = TextBox(Disposals::kShape, Disposals::kDescriptionOfTheAssetText);
  // The asset named on each working sheet, by the sheet's copy.
  const auto sheet = [](std::uint8_t copy) {
    return TextBox(GainsWorking::kShape, GainsWorking::kDescriptionOfTheAssetText, copy);
  };
  MakeReturn("Disposals.S03", "disposals.txt");
  StartWindow();
  Run({OpenFile("Disposals.S03"), Navigate("Capital gains: your disposals"), ClickBox(InRow(description, 0)),
       Menu({"Edit", "Delete row"}), ShowsInBox(InRow(description, 0), "Beech cottage"),
       ClickBox(InRow(description, 1)), Press(Qt::Key_Insert, Qt::AltModifier), ShowsInBox(InRow(description, 1), ""),
       TypeInto(InRow(description, 1), "Oak barn"), SaveAs("Rows.S03")});
  ExpectStored("Rows.S03", {{InRow(description, 0), "Beech cottage"},
                            {InRow(description, 1), "Oak barn"},
                            {InRow(description, 2), "Cedar wood"},
                            {InRow(description, 3), "<no group>"},
                            {sheet(1), "Beech cottage"},
                            {sheet(2), "Cedar wood"},
                            {sheet(3), "Oak barn"},
                            {sheet(4), "<no group>"}});
}

// A disposal emptied on the forms (its description cleared, its proceeds
// 0) leaves nothing of itself: no gain, no tax on it, nothing in the filing
// document or the audit.
TEST_F(Journey, ADisposalEmptiedOnTheFormsLeavesNothingFiled) {
  const TBox description = InFirstRow(TextBox(Disposals::kShape, Disposals::kDescriptionOfTheAssetText));
  const TBox proceeds = InFirstRow(NumberBox(Disposals::kShape, Disposals::kDisposalProceeds));
  const TBox gain = InFirstRow(NumberBox(Disposals::kShape, Disposals::kGainOrLoss));
  const TBox taxOwing = NumberBox(fields::SASummary::kShape, fields::SASummary::kTotalTaxClass4NICAnd);
  MakeReturn("Mistaken.S03", "mistakendisposal.txt");
  MakeReturn("Mistaken.S03", "mistakendisposalcost.txt", {}, "Mistaken.S03");
  ExpectStored("Mistaken.S03", {{gain, "20000.00"}, {taxOwing, "2814.30"}});
  StartWindow();
  Run({OpenFile("Mistaken.S03"), Navigate("Capital gains: your disposals"), ClickBox(description),
       Press(Qt::Key_A, Qt::ControlModifier), Press(Qt::Key_Delete), Press(Qt::Key_Tab), ClickBox(proceeds),
       Press(Qt::Key_A, Qt::ControlModifier), Type("0"), Press(Qt::Key_Tab), SaveAs("Emptied.S03")});
  ExpectStored("Emptied.S03", {{description, ""}, {proceeds, "0.00"}, {gain, "0.00"}, {taxOwing, "354.30"}});
  const std::string document = CalculatorPrints("Emptied.S03", "--document");
  EXPECT_NE(document.find("<GovTalkMessage"), std::string::npos) << document;
  EXPECT_EQ(document.find("Mistaken shares"), std::string::npos) << document;
  EXPECT_EQ(document.find("<GainOrLoss>"), std::string::npos) << document;
  const std::string audit = CalculatorPrints("Emptied.S03", "--audit");
  EXPECT_EQ(audit.find("Mistaken shares"), std::string::npos) << audit;
  EXPECT_EQ(audit.find("SA108"), std::string::npos) << audit;
}

}  // namespace
}  // namespace journeys
