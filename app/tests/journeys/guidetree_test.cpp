// The guide's tree of steps as the user reads it: it keeps the step shown
// in sight, entries that differ still differ where a narrow tree cuts them,
// and it comes back at the width the user dragged it to.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMap>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>
#include <string>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa108mastertable.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA103 = fields::SA103;
namespace Disposals = fields::SA108MasterTable;

// visualItemRect answers in the viewport's coordinates, so a row scrolled off the top has a
// negative top. The step is made by Check, so a failure is reported and the journey still goes on.
TStep StepInSight() {
  return Check("the tree shows the step", [](Journey& journey) {
    QTreeWidget& tree = journey.Guide().SectionTree();
    QTreeWidgetItem* current = tree.currentItem();
    ASSERT_NE(current, nullptr) << "the tree highlights no step";
    const QRect row = tree.visualItemRect(current);
    // QRect's bottom is the last pixel inside the row: a 20 pixel row at top 100 ends at 119 and
    // just fits a viewport 120 high, hence the strict comparison.
    EXPECT_TRUE(row.top() >= 0 && row.bottom() < tree.viewport()->height())
        << current->text(0).toStdString() << " is at " << row.top() << " of " << tree.viewport()->height();
  });
}

// Next, and the tree shows the new step.
Steps NextInSight(int times) {
  Steps steps;
  // Each turn adds two separate steps, so Run numbers them apart. In the test below five steps
  // come first, which makes the third Next step 10 and its check step 11.
  for (int i = 0; i < times; ++i) steps = steps + Steps{GuideNext(), StepInSight()};
  return steps;
}

// The entries the tree shows (their parents open), each with its text as the
// tree draws it in the room beside its icon.
void AddShown(QTreeWidget& tree, QTreeWidgetItem* item, QMap<QString, QStringList>& shown, int& cut) {
  const QRect row = tree.visualItemRect(item);
  // A row 200 pixels wide with a 16 pixel icon leaves 176 for the text.
  const int room = row.width() - tree.iconSize().width() - 8;
  const QString whole = item->text(0);
  const QString drawn = QFontMetrics(tree.font()).elidedText(whole, tree.textElideMode(), room);
  if (drawn != whole) ++cut;
  // The key is the text as drawn, the value the different full texts behind it. Rows with the same
  // full text count once; two different texts cut to the same drawn text make a list of two, which
  // EntriesToldApart reports.
  if (!shown[drawn].contains(whole)) shown[drawn] << whole;
  // A closed entry is counted itself, but its children are not on screen and stay out.
  if (!item->isExpanded()) return;
  for (int i = 0; i < item->childCount(); ++i) AddShown(tree, item->child(i), shown, cut);
}

TStep EntriesToldApart() {
  return Check("entries that differ read differently", [](Journey& journey) {
    QTreeWidget& tree = journey.Guide().SectionTree();
    QMap<QString, QStringList> shown;
    int cut = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) AddShown(tree, tree.topLevelItem(i), shown, cut);
    // With nothing cut, the comparison below would say nothing about cut entries, so a tree that
    // is too wide fails here.
    ASSERT_GT(cut, 0) << "the tree is wide enough to cut nothing";
    for (auto drawn = shown.cbegin(); drawn != shown.cend(); ++drawn)
      EXPECT_EQ(drawn.value().size(), 1) << drawn.value().join(QStringLiteral(" | ")).toStdString() << " all read "
                                         << drawn.key().toStdString();
  });
}

TEST_F(Journey, TheGuidesTreeFollowsTheStepAndTellsCutEntriesApart) {
  const TBox turnover = NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover);
  MakeReturn("Businesses.S03", "businesses.txt");
  StartWindow({}, {.Layout = kLayoutInterview, .Width = 1000, .Height = 620});
  Run(Steps{OpenFile("Businesses.S03"), ClickGuidepost("Supplementary pages"), GuideTo(turnover, 30),
            TypeIntoGuide(turnover, "1500"), EntriesToldApart()} +
      NextInSight(12) + Steps{EntriesToldApart(), Press(Qt::Key_S, Qt::ControlModifier)});
  // Only copy 1 was typed, as 1500. The 2000.00 of copy 2 comes from the return the test started
  // with and must survive the save.
  ExpectStored("Businesses.S03", {{NumberBox(SA103::kShape, turnover.Field, 1), "1500.00"},
                                  {NumberBox(SA103::kShape, turnover.Field, 2), "2000.00"}});
}

// Each step of a disposal has a title of its own, and the tree, listing the
// steps under the disposal's row, highlights the step while it is in front.
TEST_F(Journey, EachStepOfADisposalHasItsOwnTitleAndItsEntryInTheTree) {
  const TBox question = ChoiceBox(SA100::kShape, SA100::kOtherChargeableAssetsTheGuidesAnswerChoice);
  const TBox description = InFirstRow(TextBox(Disposals::kShape, Disposals::kDescriptionOfTheAssetText));
  const TBox proceeds = InFirstRow(NumberBox(Disposals::kShape, Disposals::kDisposalProceeds));
  const TBox further = InFirstRow(TextBox(Disposals::kShape, Disposals::kFurtherInformationText));
  StartWindow();
  // TypeIntoGuide ends with Tab, so the Y has left its box before the guide is asked for the
  // disposal's boxes. In the last step the title is longer than the tree's entry, which is why the
  // two are given apart.
  Run({Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(question), TypeIntoGuide(question, "Y"),
       GuideTo(description), TypeIntoGuide(description, "Shares in Acme plc"), GuideTo(proceeds),
       GuideShowsStep(QStringLiteral("Disposal proceeds"), QStringLiteral("Disposal proceeds")), GuideTo(further),
       GuideShowsStep(QStringLiteral("Further information about the disposal"),
                      QStringLiteral("Further information"))});
}

// The divider between the guide's page and its tree.
QWidget& TreeDivider(Journey& journey) {
  // Walks up from the tree to the nearest splitter holding exactly two widgets. Its handle 1 lies
  // between them; Qt keeps handle 0 hidden.
  for (QWidget* up = journey.Guide().SectionTree().parentWidget(); up != nullptr; up = up->parentWidget())
    if (auto* splitter = qobject_cast<QSplitter*>(up); splitter != nullptr && splitter->count() == 2)
      return *splitter->handle(1);
  throw std::runtime_error("the guide shows no divider beside its tree");
}

TStep DragTreeDivider(int pixels) {
  // Positions are the divider's own, and a negative count drags left. The last Settle lets the
  // layout follow before a test reads the tree's width.
  return {"drag the divider beside the guide's tree " + std::to_string(pixels) + " pixels", [pixels](Journey& journey) {
            QWidget& divider = TreeDivider(journey);
            const QPoint grip = divider.rect().center();
            QTest::mousePress(&divider, Qt::LeftButton, {}, grip);
            QTest::mouseMove(&divider, grip + QPoint(pixels, 0));
            QTest::mouseRelease(&divider, Qt::LeftButton, {}, grip + QPoint(pixels, 0));
            Journey::Settle();
          }};
}

TEST_F(Journey, TheGuidesTreeComesBackAtTheWidthTheUserDraggedItTo) {
  StartWindow({}, {.Layout = kLayoutInterview});
  Run({Menu({"File", "New"}), SaveAs("Wide.S03")});
  const int shownFirst = Guide().SectionTree().width();
  Run({DragTreeDivider(-150)});
  const int left = Guide().SectionTree().width();
  ASSERT_GT(left, shownFirst + 100) << "the drag did not widen the tree";
  // The answer has to be armed before Exit raises the question, and in the same Run, because Run
  // ends by demanding that an armed answer was used.
  Run({AnswerDialog("OK"), Menu({"File", "Exit"})});

  // StartWindow destroys the first window, so the width cannot simply be left over in its
  // splitter.
  StartWindow({HomeFile("Wide.S03").string()}, {.Layout = kLayoutInterview});
  Run({Check("the tree is as wide as the user left it",
             [left](Journey& journey) { EXPECT_EQ(journey.Guide().SectionTree().width(), left); }),
       AnswerDialog("OK"), Menu({"File", "Exit"})});
}

}  // namespace
}  // namespace journeys
