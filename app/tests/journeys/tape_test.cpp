// The adding tape of an employment box: two rows posted into the box, the
// running total shown, the tape kept with the saved return.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/fields/qt/dlgtape.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa101.h"

namespace journeys {
namespace {

namespace SA101 = fields::SA101;

// Rows typed on the tape as a user does: each row starts in its
// description, Tab goes on to the figure, "+" adds it and opens the next row.
void TypeRows(TDlgSCForm& tape, const std::vector<const char*>& figures) {
  QWidget& cells = tape.WorksheetControl()->CellEditor();
  for (const char* figure : figures) {
    QTest::keyClick(&cells, Qt::Key_Tab);
    QTest::keyClicks(&cells, figure);
    QTest::keyClicks(&cells, "+");
  }
}

void ClickOk(TDlgSCForm& tape) { ASSERT_TRUE(ClickButton(tape, QStringLiteral("Ok"))); }

TEST_F(Journey, AnAdditionTapePostsItsTotalAndIsSavedWithTheReturn) {
  const TBox tips = NumberBox(SA101::kShape, SA101::kBox1_9, 1);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"), InFront("SA101#1"), ClickBox(tips),
       InDialog("the tape: 120 and 80, Post ticked, OK",
                [](QWidget& dialog) {
                  auto* tape = dynamic_cast<TDlgSCForm*>(&dialog);
                  ASSERT_NE(tape, nullptr) << "another dialog opened";
                  TypeRows(*tape, {"120", "80"});
                  Journey::Settle();
                  QStringList labels;
                  for (QLabel* label : tape->findChildren<QLabel*>())
                    if (label->isVisible()) labels << label->text();
                  EXPECT_TRUE(labels.join(QLatin1Char('|')).contains(QStringLiteral("200")))
                      << "the tape shows no running total of 200; its labels: "
                      << labels.join(QStringLiteral(", ")).toStdString();
                  EXPECT_TRUE(tape->Post()->isChecked());
                  ClickOk(*tape);
                }),
       Press(Qt::Key_F8, Qt::ControlModifier), ShowsInBox(tips, "200"), SaveAs("Tape.S03")});
  ExpectStored("Tape.S03", {{tips, "200.00"}, {TapeOf(tips), "200.00"}});
}

// A tape on a box of whole pounds keeps each row with its pence as typed;
// its total goes into the box as the box keeps amounts.
TEST_F(Journey, ATapeOnAWholePoundsBoxKeepsThePenceOfItsRows) {
  const TBox tips = NumberBox(SA101::kShape, SA101::kBox1_9, 1);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"), InFront("SA101#1"), ClickBox(tips),
       InDialog("the tape: 120.50, 79.50 and 300, OK",
                [](QWidget& dialog) {
                  auto* tape = dynamic_cast<TDlgSCForm*>(&dialog);
                  ASSERT_NE(tape, nullptr) << "another dialog opened";
                  TypeRows(*tape, {"120.50", "79.50", "300"});
                  Journey::Settle();
                  const std::unique_ptr<TKBSpreadCalcData> rows = tape->Worksheet();
                  const std::vector<std::string> shown{rows->FormatValue(0, false), rows->FormatValue(1, false),
                                                       rows->FormatValue(2, false)};
                  EXPECT_EQ(shown, (std::vector<std::string>{"120.50", "79.50", "300.00"}));
                  EXPECT_EQ(tape->RunningTotal()->text(), QStringLiteral("Total: 500.00"));
                  ClickOk(*tape);
                }),
       Press(Qt::Key_F8, Qt::ControlModifier), ShowsInBox(tips, "500"), SaveAs("Pence.S03")});
  ExpectStored("Pence.S03", {{tips, "500.00"}, {TapeOf(tips), "500.00"}});
}

// The tape's "Carry-forward descriptions" is kept with the return: it is
// ticked again when the saved return is opened.
TEST_F(Journey, TheTapesCarryForwardDescriptionsChoiceIsKeptWithTheReturn) {
  const TBox tips = NumberBox(SA101::kShape, SA101::kBox1_9, 1);
  bool tickedAgain = false;
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"), InFront("SA101#1"), ClickBox(tips),
       InDialog("the tape: Carry-forward descriptions ticked, 120, OK",
                [](QWidget& dialog) {
                  auto* tape = dynamic_cast<TDlgSCForm*>(&dialog);
                  ASSERT_NE(tape, nullptr) << "another dialog opened";
                  ASSERT_FALSE(tape->CarryForwardDescriptions()->isChecked());
                  QTest::mouseClick(tape->CarryForwardDescriptions(), Qt::LeftButton);
                  TypeRows(*tape, {"120"});
                  ClickOk(*tape);
                }),
       Press(Qt::Key_F8, Qt::ControlModifier), SaveAs("Carried.S03"), AnswerDialog("OK"), Menu({"File", "Close"}),
       OpenFile("Carried.S03"), Navigate("Employment (SA101#1)"), ClickBox(tips),
       InDialog("the tape again: read, then Cancel",
                [&tickedAgain](QWidget& dialog) {
                  auto* tape = dynamic_cast<TDlgSCForm*>(&dialog);
                  ASSERT_NE(tape, nullptr) << "another dialog opened";
                  tickedAgain = tape->CarryForwardDescriptions()->isChecked();
                  tape->reject();
                }),
       Press(Qt::Key_F8, Qt::ControlModifier)});
  EXPECT_TRUE(tickedAgain) << "the choice came back with the return";
  ExpectStored("Carried.S03", {{TapeOf(tips), "120.00"}});
}

}  // namespace
}  // namespace journeys
