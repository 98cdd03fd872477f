// A calculated box overridden, a memo and a review mark given, the page
// scrolled with the wheel while a box is being typed, then the return
// closed and a new one saved: each file holds what was typed on it, and the
// window shows nothing of the return that was closed.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/fields/qt/dlgmemo.h"
#include "app/shell/commands/maincommands.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

// The title bar names the file once, no other file, and adds nothing to
// the window's own caption.
TStep TitleNames(const std::string& file, const std::string& notShown) {
  return Check("the title bar names " + file + " once", [file, notShown](Journey& journey) {
    // The caption follows when the window is idle, and the X server's title
    // when the window system has taken it.
    Journey::Settle();
    journey.WaitFor("the title bar to take the window's caption",
                    [&journey] { return journey.ShownTitle() == journey.Window().windowTitle(); });
    const std::string title = journey.ShownTitle().toStdString();
    const std::size_t first = title.find(file);
    EXPECT_NE(first, std::string::npos) << title;
    EXPECT_EQ(title.find(file, first + 1), std::string::npos) << title;
    EXPECT_EQ(title.find(notShown), std::string::npos) << title;
    EXPECT_EQ(title, journey.Window().windowTitle().toStdString()) << "the window system added to the caption";
  });
}

TStep MonitorsEmpty() {
  return Check("the status bar's monitors are empty", [](Journey& journey) {
    TStatusMonitors& monitors = journey.Window().StatusMonitors();
    for (std::size_t n = 1; n < monitors.PanelCount(); ++n)
      EXPECT_TRUE(monitors.PanelValue(n).isEmpty())
          << monitors.PanelText(n).toStdString() << " shows " << monitors.PanelValue(n).toStdString();
  });
}

TEST_F(Journey, OverrideMemoReviewMarkAndAWheelScrollAreKeptAndACloseLeavesNothingBehind) {
  const TBox relief = NumberBox(SA100::kShape, SA100::kBox14_5);
  const TBox interest = NumberBox(SA100::kShape, SA100::kBox10_1);
  const TBox pension = NumberBox(SA100::kShape, SA100::kBox11_1);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"),
       // A calculated box typed over with F2.
       ClickBox(relief), Press(Qt::Key_F2), Type("999"), Press(Qt::Key_Tab),
       // A memo on a box with F8, and a review mark from the Edit menu.
       ClickBox(interest), Type("120"), Press(Qt::Key_Tab), ClickBox(interest), WriteMemo("Bank statement"),
       Press(Qt::Key_F8), ClickBox(interest), Menu({"Edit", "Review marks", "Sign-off"}),
       // The wheel turned while a box is being typed: the editor follows it.
       ClickBox(pension), Type("5000"), WheelPage(-2), EditorOnItsBox(), WheelPage(2), EditorOnItsBox(),
       Press(Qt::Key_Tab), ShowsInBox(pension, "5,000"), SaveAs("First.S03"), TitleNames("First.S03", "New file"),
       AnswerDialog("OK"), Menu({"File", "Close"}), MonitorsEmpty(), Menu({"File", "New"}),
       TitleNames("New file", "First.S03"), Navigate("Tax return (SA100)"), ClickBox(pension), Type("700"),
       Press(Qt::Key_Tab), SaveAs("Second.S03"), TitleNames("Second.S03", "New file")});
  ExpectStored("First.S03", {{relief, "999.00"},
                             {OverrideOf(relief), "overridden"},
                             {interest, "120.00"},
                             {MemoOf(interest), "Bank statement"},
                             {ReviewMarkOf(interest), std::to_string(kReviewSignOff)},
                             {pension, "5000.00"}});
  ExpectStored("Second.S03", {{pension, "700.00"}, {relief, "0.00"}, {MemoOf(interest), "<none>"}});
}

}  // namespace
}  // namespace journeys
