// What a new window makes only when first asked for: a folded branch of the
// guide's section tree unfolded with the mouse, and the page's pop-up menu
// opened on a box. Both lead to entries the saved return keeps.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "app/interview/qt/interviewpane.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

QTreeWidgetItem* TopLevelItem(QTreeWidget& tree, const QString& text) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i)->text(0) == text) return tree.topLevelItem(i);
  return nullptr;
}

// Clicks the expander beside the guide's top-level section Text.
TStep UnfoldSection(const QString& text) {
  return {"unfold section \"" + text.toStdString() + "\"", [text](Journey& journey) {
            QTreeWidget& tree = journey.Guide().SectionTree();
            QTreeWidgetItem* item = TopLevelItem(tree, text);
            ASSERT_NE(item, nullptr) << "no such section";
            ASSERT_FALSE(item->isExpanded()) << "the branch is open already";
            tree.scrollToItem(item);
            const QRect row = tree.visualItemRect(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                              QPoint(row.left() - tree.indentation() / 2, row.center().y()));
          }};
}

// Clicks the section Text under the top-level section Branch.
TStep ClickSection(const QString& branch, const QString& text) {
  return {"click section \"" + text.toStdString() + "\"", [branch, text](Journey& journey) {
            QTreeWidget& tree = journey.Guide().SectionTree();
            QTreeWidgetItem* parent = TopLevelItem(tree, branch);
            ASSERT_NE(parent, nullptr) << "no such branch";
            QTreeWidgetItem* item = nullptr;
            for (int i = 0; i < parent->childCount(); ++i)
              if (parent->child(i)->text(0) == text) item = parent->child(i);
            ASSERT_NE(item, nullptr) << "the branch shows no such section";
            tree.scrollToItem(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
          }};
}

TEST_F(Journey, ASectionOfAFoldedBranchIsReachedWithTheMouseAndKeepsWhatIsTypedOnIt) {
  const TBox savings = ChoiceBox(SA100::kShape, SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice);
  StartWindow();
  Run({Menu({"Options", "Guidepost"}), Menu({"File", "New"}), UnfoldSection("Your tax return"),
       ClickSection("Your tax return", "Savings and investments"), TypeIntoGuide(savings, "Y"),
       SaveAs("Sections.S03")});
  ExpectStored("Sections.S03", {{savings, "2"}});
}

TEST_F(Journey, TheFirstPopUpOnABoxOverridesItsCalculatedFigure) {
  const TBox relief = NumberBox(SA100::kShape, SA100::kBox14_5);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(relief), RightClickEditedBox(), Press(Qt::Key_O),
       Type("999"), Press(Qt::Key_Tab), SaveAs("PopUp.S03")});
  ExpectStored("PopUp.S03", {{relief, "999.00"}, {OverrideOf(relief), "overridden"}});
}

}  // namespace
}  // namespace journeys
