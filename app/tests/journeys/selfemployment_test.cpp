// Self-employment pages in a new return: the first copy opened from the
// navigator, further copies from Form > New form and the Tasks; what is
// typed on each lands on its own copy of the saved return.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa103.h"

namespace journeys {
namespace {

namespace SA103 = fields::SA103;

// A business typed on the page in front: its name in 3.1, its turnover,
// and 3.9 (special arrangements) answered Yes.
Steps TypeBusiness(const char* name, const char* turnover) {
  return {TypeInto(TextBox(SA103::kShape, SA103::kBox3_1Text), name),
          TypeInto(NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover), turnover),
          TypeInto(ChoiceBox(SA103::kShape, SA103::kBox3_9Choice), "Y")};
}

std::vector<TStoredValue> Business(std::uint8_t copy, const char* name, const char* turnover) {
  return {{TextBox(SA103::kShape, SA103::kBox3_1Text, copy), name},
          {NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover, copy), turnover},
          {ChoiceBox(SA103::kShape, SA103::kBox3_9Choice, copy), "1"}};
}

TStep ShowsModified() {
  return Check("the status bar shows Modified", [](Journey& journey) {
    EXPECT_EQ(journey.Window().StatusMonitors().PanelText(0).toStdString(), "Modified");
  });
}

TEST_F(Journey, ASelfEmploymentPageOfANewReturnKeepsItsEntries) {
  StartWindow();
  Run(Steps{Menu({"File", "New"}), Navigate("Self-employment (SA103#)")} + TypeBusiness("Acme Plumbing", "45000") +
      Steps{ShowsModified(), SaveAs("Business.S03")});
  ExpectStored("Business.S03", Business(1, "Acme Plumbing", "45000.00"));
}

TEST_F(Journey, NewFormAndTheNewSelfEmploymentTaskEachAddACopyThatKeepsItsEntries) {
  StartWindow();
  Run(Steps{Menu({"File", "New"}), Navigate("Self-employment (SA103#)"), InFront("SA103#1")} +
      TypeBusiness("First Ltd", "1000") + Steps{Menu({"Form", "New form"}), InFront("SA103#2")} +
      TypeBusiness("Second Ltd", "2000") + Steps{ClickTask("New Self-employment"), InFront("SA103#3")} +
      TypeBusiness("Third Ltd", "3000") + Steps{SaveAs("Three.S03")});
  ExpectStored("Three.S03", Business(1, "First Ltd", "1000.00") + Business(2, "Second Ltd", "2000.00") +
                                Business(3, "Third Ltd", "3000.00"));
}

// The guide's page heading and the step its tree highlights.
TStep GuideNames(const QString& copy) { return GuideShowsStep(copy, copy); }

// Two businesses of one return are told apart by their names wherever their
// copies are listed: the navigator, the delete question and the guide.
TEST_F(Journey, EachBusinessIsNamedWhereverItsCopiesAreListed) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"), Navigate("Self-employment: Second Ltd (SA103#2)"), InFront("SA103#2"),
       InDialog("the delete question names the business",
                [](QWidget& dialog) {
                  auto* question = qobject_cast<QMessageBox*>(&dialog);
                  ASSERT_NE(question, nullptr);
                  const QString text = question->text();
                  EXPECT_TRUE(text.contains(QStringLiteral("Self-employment: Second Ltd"))) << text.toStdString();
                  EXPECT_FALSE(text.contains(QStringLiteral("First Ltd"))) << text.toStdString();
                  question->button(QMessageBox::No)->click();
                }),
       Menu({"Form", "Delete form"}), Navigate("Self-employment: First Ltd (SA103#1)"), InFront("SA103#1"),
       Menu({"Options", "Dual"}), Navigate("Self-employment: Second Ltd (SA103#2)"),
       GuideNames(QStringLiteral("Self-employment: Second Ltd")), Navigate("Self-employment: First Ltd (SA103#1)"),
       GuideNames(QStringLiteral("Self-employment: First Ltd")), SaveAs("Kept.S03")});
  ExpectStored("Kept.S03", {{TextBox(SA103::kShape, SA103::kBox3_1Text, 2), "Second Ltd"}});
}

}  // namespace
}  // namespace journeys
