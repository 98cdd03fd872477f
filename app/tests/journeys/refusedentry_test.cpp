// What a box refuses never reaches the return: a date that does not exist
// stays in its box as typed until Escape brings the stored value back, keys
// meant for a command never join it, and a pasted figure is taken as typing
// would take it or refused whole, never posted as 0 over a calculated box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "module/calc/fields/sa100.h"

namespace journeys {
namespace refusedentry {
namespace {

namespace SA100 = fields::SA100;

const TBox kDateOfBirth = NumberBox(SA100::kShape, SA100::kBox22_6);
const TBox kUntaxedInterest = NumberBox(SA100::kShape, SA100::kBox10_1);
const TBox kNetInterest = NumberBox(SA100::kShape, SA100::kBox10_2);

TStep ErrorShown(const std::string& message) {
  return Check("the box says \"" + message + "\"",
               [message](Journey& journey) { EXPECT_EQ(journey.FrontBrowser().ErrorText(), message); });
}

Steps OpenTheReturn() { return {Menu({"File", "New"}), Navigate("Tax return (SA100)")}; }

// 31 February is refused; Escape brings back what the return holds (an empty
// date: its placeholder), and the box can then be left with nothing stored.
TEST_F(Journey, EscapeTakesARefusedDateBackToTheStoredValue) {
  StartWindow();
  Run(OpenTheReturn() + Steps{ClickBox(kDateOfBirth), Type("31022002"), Press(Qt::Key_Tab),
                              ErrorShown("Please enter a valid day."), EditorShows("31/02/2002"), Press(Qt::Key_Escape),
                              EditorShows("dd/mm/yyyy"), Press(Qt::Key_Tab), SaveAs("Escaped.S03")});
  ExpectStored("Escaped.S03", {{kDateOfBirth, "0.00"}});
  // A real date typed afterwards is kept as typed.
  Run({ClickBox(kDateOfBirth), Type("28021950"), Press(Qt::Key_Tab), SaveAs("Dated.S03")});
  ExpectStored("Dated.S03", {{kDateOfBirth, "18322.00"}});  // 28 February 1950 as a day count
}

// F4 while a date is refused: the keys typed for the navigator's search
// stay there and never reach the date; a form the search then opens is
// refused while the date is, which takes the keyboard back; and the date
// stored before is kept until Escape shows it again.
TEST_F(Journey, KeysOfAShortcutNeverJoinARefusedDate) {
  StartWindow();
  Run(OpenTheReturn() + Steps{ClickBox(kDateOfBirth), Type("28021950"), Press(Qt::Key_Tab), ClickBox(kDateOfBirth),
                              Type("31022002"), Press(Qt::Key_Tab), ErrorShown("Please enter a valid day."),
                              Press(Qt::Key_F4), Type("10.1"), Press(Qt::Key_Return), EditorShows("31/02/2002"),
                              Press(Qt::Key_A, Qt::ControlModifier), Type("SA100"), Press(Qt::Key_Return),
                              KeyboardInTheBox(), EditorShows("31/02/2002"), ErrorShown("Please enter a valid day."),
                              SaveAs("Shortcut.S03")});
  ExpectStored("Shortcut.S03", {{kDateOfBirth, "18322.00"}, {kUntaxedInterest, "0.00"}});
  Run({Press(Qt::Key_Escape), EditorShows("28/02/1950"), Press(Qt::Key_Tab), SaveAs("Escaped.S03")});
  ExpectStored("Escaped.S03", {{kDateOfBirth, "18322.00"}});
}

// A pasted amount with a pound sign and separators is taken as typed; what
// is no amount is refused with the box's message and leaves the box as it
// was. Each step's result is saved and read back.
TEST_F(Journey, APastedAmountIsTakenAsTypingTakesIt) {
  StartWindow();
  Run(OpenTheReturn() + Steps{ClickBox(kUntaxedInterest), Paste(QStringLiteral("£500")), EditorShows("500"),
                              Press(Qt::Key_Tab), SaveAs("Pound.S03")});
  ExpectStored("Pound.S03", {{kUntaxedInterest, "500.00"}, {OverrideOf(kUntaxedInterest), "overridden"}});
  Run({ClickBox(kUntaxedInterest), Paste(QStringLiteral("1,250")), Press(Qt::Key_Tab), SaveAs("Thousands.S03")});
  ExpectStored("Thousands.S03", {{kUntaxedInterest, "1250.00"}});
  Run({ClickBox(kUntaxedInterest), Paste(QStringLiteral("five hundred")), ErrorShown("Please enter a valid number."),
       EditorShows("1,250"), Press(Qt::Key_Return), SaveAs("Words.S03")});
  ExpectStored("Words.S03", {{kUntaxedInterest, "1250.00"}});
}

// An amount copied before the window started is offered by Edit > Paste in
// the box clicked, and pasted as Ctrl+V pastes it.
TEST_F(Journey, EditPastePastesWhatWasCopiedBeforeTheStart) {
  QApplication::clipboard()->setText(QStringLiteral("£750"));
  StartWindow();
  Run(OpenTheReturn() + Steps{ClickBox(kUntaxedInterest), Menu({"Edit", "Paste"}), EditorShows("750"),
                              Press(Qt::Key_Tab), SaveAs("MenuPaste.S03")});
  ExpectStored("MenuPaste.S03", {{kUntaxedInterest, "750.00"}});
}

// A calculated box that refuses a paste, then Return: nothing is posted and
// the calculation keeps the box.
TEST_F(Journey, ReturnOnAnUnchangedCalculatedBoxOverridesNothing) {
  StartWindow();
  Run(OpenTheReturn() + Steps{ClickBox(kNetInterest), Paste(QStringLiteral("£")),
                              ErrorShown("Please enter a valid number."), Press(Qt::Key_Return),
                              ClickBox(kUntaxedInterest), Press(Qt::Key_Return), SaveAs("Unchanged.S03")});
  ExpectStored("Unchanged.S03", {{OverrideOf(kNetInterest), "not overridden"},
                                 {OverrideOf(kUntaxedInterest), "not overridden"},
                                 {kNetInterest, "0.00"}});
}

}  // namespace
}  // namespace refusedentry
}  // namespace journeys
