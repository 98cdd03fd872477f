// Amounts typed into the boxes of a form keep the figure typed: the decimal
// point ends the pounds of a whole-pound box, and the zero an empty box
// shows never joins the digits typed into it, whether the box was reached
// by a click or by Tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <memory>

#include "app/interview/qt/interviewpane.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace {

namespace SA101 = fields::SA101;

TBox Employment(std::int32_t field, std::uint8_t copy = 0) { return NumberBox(SA101::kShape, field, copy); }

TEST_F(Journey, AmountsAreStoredAsTyped) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Employment (SA101#)"),
       // Whole pounds: the point ends the pounds, the pence are dropped.
       TypeInto(Employment(SA101::kBox1_8), "3890.40"),
       // Tab left the editor open on 1.9 showing its zero: a click into it
       // and the figure typed replace the zero.
       ClickBox(Employment(SA101::kBox1_9)), Type("21500"), Press(Qt::Key_Tab),
       // Tab into the empty 1.10.
       Type("1200"), Press(Qt::Key_Tab), TypeInto(Employment(SA101::kBox1_11), "3890"),
       TypeInto(Employment(SA101::kBox1_12), ".40"),
       // Back by Shift+Tab into 1.11, which holds a figure: typing replaces it.
       Press(Qt::Key_Backtab, Qt::ShiftModifier), Press(Qt::Key_Backtab, Qt::ShiftModifier), Type("4000"),
       Press(Qt::Key_Tab), SaveAs("Amounts.S03")});
  ExpectStored("Amounts.S03", {{Employment(SA101::kBox1_8, 1), "3890.00"},
                               {Employment(SA101::kBox1_9, 1), "21500.00"},
                               {Employment(SA101::kBox1_10, 1), "1200.00"},
                               {Employment(SA101::kBox1_11, 1), "4000.00"},
                               {Employment(SA101::kBox1_12, 1), "0.00"}});
}

// The form a new return shows first, chosen again in the navigator, still
// opens its boxes for typing.
TEST_F(Journey, TheFormInFrontChosenAgainTakesEntries) {
  const TBox reference = TextBox(fields::SAInfo::kShape, fields::SAInfo::kYourUniqueTaxpayerReferenceText);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Personal information"), TypeInto(reference, "1234567890"),
       SaveAs("Front.S03")});
  ExpectStored("Front.S03", {{reference, "1234567890"}});
}

// Through the guide to the employment page, whose first box (the employer's
// name) has the caret.
Steps GuideToEmployment(const char* layout) {
  const TBox employee = ChoiceBox(fields::SA100::kShape, fields::SA100::kEmploymentTheGuidesAnswerToQuestionChoice);
  return {Menu({"Options", layout}), Menu({"File", "New"}), GuideTo(employee), TypeIntoGuide(employee, "Y"),
          GuideTo(TextBox(SA101::kShape, SA101::kBox1_2Text))};
}

// The guide shows amounts with pence; a click into a box whose editor shows
// its empty figure must not keep the zero, and the pence typed are dropped
// as the form drops them (the box keeps whole pounds).
TEST_F(Journey, AmountsTypedInTheGuideAreStoredAsTheFormKeepsThem) {
  StartWindow();
  Run(GuideToEmployment("Guidepost") +
      Steps{GuideTo(Employment(SA101::kBox1_8)), ClickGuideBox(Employment(SA101::kBox1_8)), Type("21500"),
            Press(Qt::Key_Tab), GuideTo(Employment(SA101::kBox1_11)),
            TypeIntoGuide(Employment(SA101::kBox1_11), "3890.40"), SaveAs("Guided.S03")});
  ExpectStored("Guided.S03",
               {{Employment(SA101::kBox1_8, 1), "21500.00"}, {Employment(SA101::kBox1_11, 1), "3890.00"}});
}

// In the Dual layout the form a guide's page names follows beside the guide
// without ever taking the keyboard from it; the user types on in the guide's
// first box.
TEST_F(Journey, TheFormFollowingTheGuideLeavesItTheKeyboard) {
  const TBox employer = TextBox(SA101::kShape, SA101::kBox1_2Text, 1);
  auto formTookFocus = std::make_shared<bool>(false);
  StartWindow();
  QTabWidget& forms = Window().FormTabControl();
  const QMetaObject::Connection watch =
      QObject::connect(qApp, &QApplication::focusChanged, [&forms, formTookFocus](QWidget*, QWidget* now) {
        if (now != nullptr && forms.isAncestorOf(now)) *formTookFocus = true;
      });
  Run(GuideToEmployment("Dual") +
      Steps{InFront("SA101#1"),
            Check("the form never took the keyboard", [formTookFocus](Journey&) { EXPECT_FALSE(*formTookFocus); }),
            Check("the guide has the keyboard",
                  [](Journey& journey) {
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_NE(focus, nullptr);
                    EXPECT_TRUE(journey.Guide().isAncestorOf(focus)) << focus->metaObject()->className();
                  }),
            Type("Brick Co"), Press(Qt::Key_Tab), SaveAs("Dual.S03")});
  QObject::disconnect(watch);
  ExpectStored("Dual.S03", {{employer, "Brick Co"}});
}

}  // namespace
}  // namespace journeys
