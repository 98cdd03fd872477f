// A new return prepared wholly through the guided interview (the Guidepost
// layout, no form in sight) keeps the same figures as the same return typed
// on the forms: one table of entries drives both journeys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include "app/help/qt/helpwindow.h"
#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"
#include "module/calc/fields/sa100wstaxedbankinteresttable.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA101 = fields::SA101;
namespace SA103 = fields::SA103;
namespace SAInfo = fields::SAInfo;
namespace Untaxed = fields::SA100WSNotTaxedBankInterestTable;
namespace Taxed = fields::SA100WSTaxedBankInterestTable;

// The entries of one form, in the order the guide asks them; the forms
// journey reaches the form through the navigator item (none: the form a
// new return shows first).
struct TFormEntries {
  const char* NavigatorItem;
  std::vector<TTypedValue> Entries;
};

const std::vector<TFormEntries>& ReturnTable() {
  static const std::vector<TFormEntries> table = {
      {nullptr,
       {{TextBox(SAInfo::kShape, SAInfo::kYourUniqueTaxpayerReferenceText), "1234567890", "1234567890"},
        {TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), "Ann", "Ann"},
        {TextBox(SAInfo::kShape, SAInfo::kAboutYouLastNameText), "Walker", "Walker"}}},
      {"Employment (SA101#)",
       {{TextBox(SA101::kShape, SA101::kBox1_2Text, 1), "Brick Co", "Brick Co"},
        {TextBox(SA101::kShape, SA101::kBox1_1Text, 1), "123/A456", "123/A456"},
        {NumberBox(SA101::kShape, SA101::kBox1_8, 1), "21500", "21500.00"},
        {NumberBox(SA101::kShape, SA101::kBox1_11, 1), "3890", "3890.00"}}},
      {"Self-employment (SA103#)",
       {{TextBox(SA103::kShape, SA103::kBox3_1Text, 1), "Ann's Pots", "Ann's Pots"},
        {TextBox(SA103::kShape, SA103::kBox3_2Text, 1), "Pottery", "Pottery"},
        {NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover, 1), "18250", "18250.00"}}},
      {"Interest paid without tax taken off working sheet",
       {{InFirstRow(TextBox(Untaxed::kShape, Untaxed::kBankBuildingSocietyOrAccountText)), "First Bank", "First Bank"},
        {InFirstRow(NumberBox(Untaxed::kShape, Untaxed::kInterestReceived)), "140", "140.00"}}},
      {"Interest paid after tax working sheet",
       {{InFirstRow(TextBox(Taxed::kShape, Taxed::kBankBuildingSocietyOrAccountText)), "Second Bank", "Second Bank"},
        {InFirstRow(NumberBox(Taxed::kShape, Taxed::kInterestAfterTax)), "320", "320.00"}}},
  };
  return table;
}

std::vector<TStoredValue> Expected() {
  std::vector<TStoredValue> expected;
  for (const TFormEntries& form : ReturnTable())
    for (const TTypedValue& entry : form.Entries) expected.push_back({entry.Box, entry.Stored});
  // The return's interest boxes, worked out from the working sheets: the
  // tax taken off is a quarter of the interest after tax.
  expected.push_back({NumberBox(SA100::kShape, SA100::kBox10_1), "140.00"});
  expected.push_back({NumberBox(SA100::kShape, SA100::kBox10_2), "320.00"});
  expected.push_back({NumberBox(SA100::kShape, SA100::kBox10_3), "80.00"});
  return expected;
}

// The guide's steps for a form's entries: Next until the guide asks the box
// (on the copy the guide is on), then the box typed into.
Steps Guided(const TFormEntries& form) {
  Steps steps;
  for (const TTypedValue& entry : form.Entries) {
    TBox onThePage = entry.Box;
    onThePage.Copy = 0;
    steps = steps + Steps{GuideTo(onThePage), TypeIntoGuide(onThePage, entry.Typed)};
  }
  return steps;
}

// A question of the return answered Yes in the guide: it brings in the
// pages (or the boxes) the guide asks next.
Steps AnswerYes(std::int32_t question) {
  const TBox box = ChoiceBox(SA100::kShape, question);
  return {GuideTo(box), TypeIntoGuide(box, "Y")};
}

// No form was in sight: the window kept the Guidepost layout.
TStep NoFormShown() {
  return Check("the forms stayed hidden",
               [](Journey& journey) { EXPECT_FALSE(journey.Window().FormTabControl().isVisible()); });
}

// The guide asks in its own order: the personal details, the questions of
// the supplementary pages, the pages, then the main return's questions.
Steps ThroughTheGuide() {
  const auto& table = ReturnTable();
  return Steps{Menu({"Options", "Guidepost"}), Menu({"File", "New"})} + Guided(table[0]) +
         AnswerYes(SA100::kEmploymentTheGuidesAnswerToQuestionChoice) +
         AnswerYes(SA100::kSelfEmploymentTheGuidesAnswerToChoice) + Guided(table[1]) + Guided(table[2]) +
         AnswerYes(SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice) + Guided(table[3]) + Guided(table[4]) +
         Steps{NoFormShown()};
}

Steps ThroughTheForms() {
  Steps steps{Menu({"File", "New"})};
  for (const TFormEntries& form : ReturnTable()) {
    if (form.NavigatorItem != nullptr) steps.push_back(Navigate(form.NavigatorItem));
    for (const TTypedValue& entry : form.Entries) {
      TBox onThePage = entry.Box;
      onThePage.Copy = 0;
      steps.push_back(TypeInto(onThePage, entry.Typed));
    }
  }
  return steps;
}

TEST_F(Journey, AReturnPreparedThroughTheGuideStoresWhatTheFormsStore) {
  StartWindow();
  Run(ThroughTheForms() + Steps{SaveAs("Typed.S03"), AnswerDialog("OK"), Menu({"File", "Close"})});
  Run(ThroughTheGuide() + Steps{SaveAs("Guided.S03")});
  ExpectStored("Guided.S03", Expected());
  ExpectStored("Typed.S03", Expected());
  for (const TStoredValue& value : Expected())
    EXPECT_EQ(StoredValue("Guided.S03", value.Box), StoredValue("Typed.S03", value.Box))
        << "group " << value.Box.Group << " field " << value.Box.Field;
}

// On an employment's pay and tax the guide's help group explains the step
// and the box, and F1 opens the step's own help page.
TEST_F(Journey, F1InTheGuideOpensTheHelpOfTheStep) {
  StartWindow();
  const TBox pay = NumberBox(SA101::kShape, SA101::kBox1_8);
  Run(Steps{Menu({"Options", "Guidepost"}), Menu({"File", "New"})} +
      AnswerYes(SA100::kEmploymentTheGuidesAnswerToQuestionChoice) +
      Steps{GuideTo(pay),
            Check("the help group explains the box and the step",
                  [](Journey& journey) {
                    const std::string help = journey.Guide().HelpLabel().text().toStdString();
                    EXPECT_NE(help.find("Pay from this employment"), std::string::npos) << help;
                    EXPECT_NE(help.find("tax taken off"), std::string::npos) << help;
                  }),
            Press(Qt::Key_F1), Check("the help window shows the step's page", [](Journey&) {
              help::TDlgVadaDoru* shown = nullptr;
              for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* help = dynamic_cast<help::TDlgVadaDoru*>(window); help != nullptr && help->isVisible())
                  shown = help;
              ASSERT_NE(shown, nullptr) << "no help window";
              const QString page = shown->Content().toPlainText();
              EXPECT_TRUE(page.contains(QStringLiteral("Pay and tax"))) << page.toStdString();
              EXPECT_TRUE(page.contains(QStringLiteral("Box 1.11"))) << page.toStdString();
              shown->close();
            })});
}

// The sections the guide's tree lists at its top.
QStringList TopSections(Journey& journey) {
  QTreeWidget& tree = journey.Guide().SectionTree();
  QStringList listed;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) listed << tree.topLevelItem(i)->text(0);
  return listed;
}

TStep TreeLists(const QString& section) {
  return Check("the guide's tree lists " + section.toStdString(), [section](Journey& journey) {
    const QStringList listed = TopSections(journey);
    EXPECT_TRUE(listed.contains(section)) << "the tree lists: " << listed.join(QStringLiteral(", ")).toStdString();
  });
}

// The guide's section tree lists the section the user works in, with the
// item of the page shown highlighted under it.
TStep TreeHighlightsUnder(const QString& section) {
  return Check("the guide's tree highlights a step of " + section.toStdString(), [section](Journey& journey) {
    TreeLists(section).Do(journey);
    QTreeWidgetItem* current = journey.Guide().SectionTree().currentItem();
    ASSERT_NE(current, nullptr) << "no item is highlighted";
    EXPECT_TRUE(current->isSelected());
    QTreeWidgetItem* top = current;
    while (top->parent() != nullptr) top = top->parent();
    EXPECT_EQ(top->text(0), section) << "the item highlighted is " << current->text(0).toStdString();
  });
}

// Working through an employment and then a business, the tree keeps the
// sections answered Yes to and highlights the step of the page shown.
TEST_F(Journey, TheGuidesTreeKeepsAndHighlightsTheSectionInUse) {
  StartWindow();
  const auto& table = ReturnTable();
  Run(Steps{Menu({"Options", "Guidepost"}), Menu({"File", "New"})} + Guided(table[0]) +
      AnswerYes(SA100::kEmploymentTheGuidesAnswerToQuestionChoice) +
      AnswerYes(SA100::kSelfEmploymentTheGuidesAnswerToChoice) + Guided(table[1]) +
      Steps{TreeHighlightsUnder(QStringLiteral("Employment and share schemes"))} + Guided(table[2]) +
      Steps{TreeHighlightsUnder(QStringLiteral("Self-employment and partnership")),
            TreeLists(QStringLiteral("Employment and share schemes"))} +
      AnswerYes(SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice) +
      Steps{TreeLists(QStringLiteral("Employment and share schemes")),
            TreeLists(QStringLiteral("Self-employment and partnership"))});
}

// The tree highlights the step in front and has it in sight.
TStep TreeShowsStepIn(const QString& section) {
  return Check("the guide's tree shows the step in front", [section](Journey& journey) {
    TreeHighlightsUnder(section).Do(journey);
    QTreeWidget& tree = journey.Guide().SectionTree();
    ASSERT_NE(tree.currentItem(), nullptr);
    const QRect row = tree.visualItemRect(tree.currentItem());
    EXPECT_TRUE(tree.viewport()->rect().contains(row)) << "the step is out of sight";
  });
}

// Leaving the guide for the forms and coming back, or working in the dual
// layout, the tree still shows the step the guide is on.
TEST_F(Journey, TheGuidesTreeShowsTheStepInFrontAfterALayoutSwitch) {
  StartWindow();
  const auto& table = ReturnTable();
  const QString employment = QStringLiteral("Employment and share schemes");
  Run(Steps{Menu({"Options", "Guidepost"}), Menu({"File", "New"})} + Guided(table[0]) +
      AnswerYes(SA100::kEmploymentTheGuidesAnswerToQuestionChoice) + Guided(table[1]) +
      Steps{TreeShowsStepIn(employment), Menu({"Options", "Forms"}), Menu({"Options", "Guidepost"}),
            TreeShowsStepIn(employment), Menu({"Options", "Dual"}), TreeShowsStepIn(employment)});
}

// Walking the guide's steps with Next, typing nothing, changes nothing: the
// return is not marked Modified, and Close asks only whether to close it.
TEST_F(Journey, WalkingTheGuideWithNextChangesNothing) {
  StartWindow();
  Steps walk{Menu({"Options", "Guidepost"}), Menu({"File", "New"})};
  for (int page = 0; page < 12; ++page) walk.push_back(GuideNext());
  Run(walk + Steps{Check("the status bar does not say Modified",
                         [](Journey& journey) {
                           EXPECT_NE(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
                         }),
                   AnswerDialog("OK"), Menu({"File", "Close"}), NothingOpenAndNothingSaid()});
}

}  // namespace
}  // namespace journeys
