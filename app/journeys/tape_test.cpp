// The adding tape of an employment box: two rows posted into the box, the
// running total shown, the tape kept with the saved return.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "app/fields/qt/tapedialog.h"
#include "app/journeys/journey.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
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

TEST_F(Journey, AnAdditionTapePostsItsTotalAndIsSavedWithTheReturn) {
  const TBox tips = NumberBox(SA101::kShape, SA101::kBox1_9, 1);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"), InFront("SA101#1"), ClickBox(tips),
       InDialog("the tape: 120 and 80, Post ticked, OK",
                [](QWidget& dialog) {
                  auto* tape = dynamic_cast<TDlgSCForm*>(&dialog);
                  ASSERT_NE(tape, nullptr) << "another dialog opened";
                  TypeRows(*tape, {"120", "80"});
                  Journey::Settle(30);
                  QStringList labels;
                  for (QLabel* label : tape->findChildren<QLabel*>())
                    if (label->isVisible()) labels << label->text();
                  EXPECT_TRUE(labels.join(QLatin1Char('|')).contains(QStringLiteral("200")))
                      << "the tape shows no running total of 200; its labels: "
                      << labels.join(QStringLiteral(", ")).toStdString();
                  EXPECT_TRUE(tape->Post()->isChecked());
                  QPushButton* ok = nullptr;
                  for (QPushButton* button : tape->findChildren<QPushButton*>())
                    if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Ok")) ok = button;
                  ASSERT_NE(ok, nullptr);
                  QTest::mouseClick(ok, Qt::LeftButton);
                }),
       Press(Qt::Key_F8, Qt::ControlModifier), ShowsInBox(tips, "200"), SaveAs("Tape.S03")});
  ExpectStored("Tape.S03", {{tips, "200.00"}, {TapeOf(tips), "200.00"}});
}

}  // namespace
}  // namespace journeys
