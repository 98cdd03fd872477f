// Journeys: whole tasks driven through the real program as a user drives it,
// then the saved return read back through the module.
//
// The program under test is the real main window (TFrmFiscora2003Main) with
// the real module loaded from the build's program folder, real settings in a
// temporary home, and the program's own dialogs (Qt's widget file dialog,
// message boxes). It runs on a virtual X server the test program starts for
// itself (virtualdisplay.h), so focus, painting and pop-up lists are real.
//
// A journey is a TEST_F of the fixture Journey:
//
//   TEST_F(Journey, SelfEmploymentTurnoverIsKept) {
//     StartWindow();                              // the window, Forms layout
//     Run({Menu({"File", "New"}),                 // a table of user steps
//          Navigate("Self-employment (SA103#)"),
//          ClickBox(TextBox(fields::SA103::kShape, fields::SA103::kBox3_1Text)),
//          Type("Acme"), Press(Qt::Key_Tab),
//          SaveAs("Acme.S03")});
//     ExpectStored("Acme.S03", {                  // a table of stored values
//         {TextBox(fields::SA103::kShape, fields::SA103::kBox3_1Text, 1), "Acme"}});
//   }
//
// Steps (each says what the user does; a failing step is named in the
// failure with its number):
//   Menu({"File", "Save as..."})  opens the menu bar's menu with the mouse and
//                                 clicks the command (captions without "&")
//   Navigate("text")             clicks the navigator item whose text starts so
//   ClickTask("text")            clicks the navigator's task whose caption starts so
//   ClickGuideTask("text")       the same for the guide's Tasks
//   ClickTab("text")             clicks the form tab whose caption starts so
//   ClickPage("Check")           clicks the guide's page tab of that caption
//                                (Start, Prepare, Check, Finish)
//   ClickBox(box)                scrolls the page in front with the wheel until
//                                the box shows, then clicks it
//   Type("text"), Press(key, modifiers)   keys to the widget with the focus
//   TypeInto(box, "text")        ClickBox, Type and Tab in one step
//   ChooseFromList("Yes")        opens the focused box's drop-down list (its
//                                button, or Alt+Down) and clicks the item
//   SaveAs("name"), OpenFile("name"), BringForward("name.TAX")
//                                the command and Qt's file dialog:
//                                the name (in the temporary home) is typed into
//                                the dialog's name box and Enter pressed
//   BringForward("name.TAX", actions) the same, then runs the actions on
//                                the message that follows (they must close it)
//   SaveNewWithCtrlS("name")     Ctrl+S on a return never saved, then the
//                                file dialog as for SaveAs
//   AnswerDialog("&No") then the step that asks: clicks the button of the
//                                next message box
//   SaveWhenAsked("name") then the step that asks: answers the question
//                                whether to save the return ("Save file ...")
//                                with Yes and names the file in the save dialog
//   TypePassword("text") then the step that asks: types the password into
//                                the "File Password" dialog and clicks OK
//   TypePasswords({"wrong", "right"}) then the step that asks: types each
//                                password in turn, clicking OK on the
//                                program's word that the one before was wrong
//   OpenFile("name", "password") opens a return that has a password, typing
//                                it when the program asks for it ("":
//                                clicking Cancel there)
//   CancelPassword() then the step that asks: clicks Cancel in the
//                                "File Password" dialog
//   NothingOpenAndNothingSaid()  checks that no return is open and no
//                                message of the program shows
//   InDialog("what", actions) then the step that opens it: runs the actions
//                                on the next modal dialog (they must close it)
//   WriteMemo("text") then the step that opens the memo: types the text
//                                into it and clicks Ok
//   WheelPage(-3)                turns the wheel over the page in front (negative:
//                                down), which must scroll
//   EditorOnItsBox()             checks the field editor is drawn on its box
//   ShowsInBox(box, "200.00")    checks the text the page in front shows in
//                                the box
//   GuideShowsInBox(box, "Mary") the same for the guide's page
//   EditorShows("Yes")           checks the text of the focused box's editor
//                                (what the user has typed there so far)
//   Paste("text")                puts the text on the clipboard and presses
//                                Ctrl+V in the widget with the focus
//   KeyboardInTheBox()           checks the keyboard is in the field editor
//                                of the page in front
//   RightClickEditedBox()        right-clicks the box being edited: the
//                                viewer's pop-up menu opens
//   ChooseFromPopUp("Delete row") clicks that item of the open pop-up menu
//   InFront("SA103#2")           checks the caption of the tab in front
//   ClickGuidepost("text")       clicks the guide's section tree item whose
//                                text starts so (the Guideposts group)
//   GuideNext()                  clicks the guided interview's Next button
//   GuideTo(box, pages)          clicks the guide's Next until its page asks
//                                the box (at most pages times; the box's copy
//                                is the one the guide is on)
//   ClickGuideBox(box)           clicks the box on the guide's page
//   TypeIntoGuide(box, "text")   clicks the box on the guide's page (unless
//                                the guide's caret is in it with its text
//                                selected, as on a page's first box), types
//                                and presses Tab
//   Check("what", assertions)    asserts something the user sees; the journey
//                                goes on when it fails (other steps stop it)
// Each step waits for the window to catch up before the next (posted
// events handled, the idle update run); a step that needs more waits for it
// (the page showing the box, the editor on its box, the dialog closed). Step lists join
// with +, so a journey can repeat a part: Steps{...} + TypeBusiness(...).
//
// What the calculator prints for a saved return (the filing document, the
// audit list): CalculatorPrints("Couple.S03", "--document").
//
// A return to start from: MakeReturn("Couple.S03", "couple.txt") saves the
// fixture app/tests/journeys/data/couple.txt (retcalc's "reference = value" lines)
// in the home; OpenFile("Couple.S03") then opens it through the window.
//
// Reading back: ExpectStored(name, {{box, "value"}, ...}) opens the saved file
// through the module (never through the window's commands; it is the module
// the running window loaded, as the module is one per process) and compares
// each box's stored value as text: choices as their code, numbers with two
// decimals, texts as they are. Boxes are made from the
// generated field names: NumberBox / TextBox / ChoiceBox(fields::G::kShape,
// fields::G::kField, copy), OfSpouse(box) for the spouse's client, and
// TapeOf / MemoOf / OverrideOf / ReviewMarkOf(box) for what the box carries.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QPoint>
#include <QString>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/layouts/layouts.h"
#include "module/calc/groupshape.h"
#include "platform/testing/temphome.h"

class IKBServices;
class QAbstractButton;
class QAction;
class QApplication;
class QWidget;
class TFrmFiscora2003Main;
class THTMLBrowser;
class TNewTutorial;
class TStartFonts;
namespace qttesting {
class TModalDriver;
}

namespace journeys {

// One stored value of a return: its group, field, value kind (kQRefNumber,
// kQRefText, kQRefChoice), copy as the navigator numbers it (#1, #2, ...;
// 0 for a page without copies), row and client.
// What of a box is read back: its value, or the tape, memo, override flag
// or review mark the user gave it.
enum class TAspect : std::uint8_t { Value, Tape, Memo, Override, ReviewMark };

struct TBox {
  std::int32_t Group = 0;
  std::int16_t Field = 0;
  std::uint8_t Kind = 0;
  std::uint8_t Copy = 0;
  std::int16_t Row = 0;
  bool Spouse = false;
  TAspect Aspect = TAspect::Value;
};
TBox NumberBox(const TGroupShape& group, std::int32_t field, std::uint8_t copy = 0);
TBox TextBox(const TGroupShape& group, std::int32_t field, std::uint8_t copy = 0);
TBox ChoiceBox(const TGroupShape& group, std::int32_t field, std::uint8_t copy = 0);
TBox OfSpouse(TBox box);
// The box on the first row of its table, and on the given row (0 the first).
TBox InFirstRow(TBox box);
TBox InRow(TBox box, std::int16_t row);
// The box's tape (its total with two decimals, "<none>" without a tape), memo
// text, override ("overridden" or "not overridden") and review mark (its
// number, 0 for none).
TBox TapeOf(TBox box);
TBox MemoOf(TBox box);
TBox OverrideOf(TBox box);
TBox ReviewMarkOf(TBox box);

struct TStoredValue {
  TBox Box;
  std::string Value;
};

// One figure a user types into a box, and what the saved return then holds there.
struct TTypedValue {
  TBox Box;
  const char* Typed;
  const char* Stored;
};

class Journey;

// What a user reads on menus and buttons, found as the user finds it.
// A caption as the user reads it: no accelerator marks (&), no shortcut
// after a tab.
QString Plain(QString caption);
// The action among the list whose caption reads as the given one; null
// when none does.
QAction* FindAction(const QList<QAction*>& actions, const QString& caption);
// The entry of the window's menu bar whose caption reads so ("File");
// null when none does.
QAction* MenuBarEntry(TFrmFiscora2003Main& window, const QString& caption);
// The visible button of the widget (a dialog, a tape) whose caption reads
// so; null when none does.
QAbstractButton* FindButton(QWidget& widget, const QString& caption);
// Clicks that button; false when the widget has none.
bool ClickButton(QWidget& widget, const QString& caption);

// How the window starts: the layout the user left it in, whether the tip of
// the day is wanted at start (as a user has it before ever turning it off),
// and its size.
struct TStartChoices {
  std::int32_t Layout = kLayoutForms;
  bool TipOfTheDay = false;
  // The window starts the update program (the program folder's QFUpdate).
  bool AutomaticUpdates = false;
  // The window's size on the virtual screen (1280 by 1024).
  int Width = 1200;
  int Height = 960;
};

// One thing the user does.
struct TStep {
  std::string What;
  std::function<void(Journey&)> Do;
  // A check that fails lets the journey go on; any other step stops it.
  bool GoesOn = false;
};

TStep Menu(std::vector<QString> path);
TStep Navigate(const QString& itemText);
TStep ClickTab(const QString& caption);
TStep ClickTask(const QString& caption);
TStep ClickGuideTask(const QString& caption);
TStep ClickPage(const QString& caption);
TStep ClickBox(const TBox& box);
TStep Type(const QString& text);
TStep TypeInto(const TBox& box, const QString& text);
TStep Press(int key, int modifiers = 0);
TStep ChooseFromList(const QString& item);
TStep SaveAs(const std::string& name);
TStep SaveNewWithCtrlS(const std::string& name);
TStep OpenFile(const std::string& name);
TStep OpenFile(const std::string& name, const QString& password);
TStep BringForward(const std::string& name);
TStep BringForward(const std::string& name, std::function<void(QWidget& message)> actions);
TStep AnswerDialog(const QString& button);
TStep SaveWhenAsked(const std::string& name);
TStep TypePassword(const QString& password);
TStep TypePasswords(std::vector<QString> passwords);
TStep CancelPassword();
// Checks that no return is open and that no message of the program shows.
TStep NothingOpenAndNothingSaid();
TStep InDialog(const std::string& what, std::function<void(QWidget& dialog)> actions);
// Then the step that opens it: types the text into the memo dialog and
// clicks Ok.
TStep WriteMemo(const char* text);
TStep ShowsInBox(const TBox& box, const QString& text);
TStep GuideShowsInBox(const TBox& box, const QString& text);
TStep EditorShows(const QString& text);
TStep Paste(const QString& text);
TStep KeyboardInTheBox();
// Right-clicks the box the page's editor sits on: the pop-up menu opens.
TStep RightClickEditedBox();
// Clicks the open pop-up menu's item whose caption reads so (it must show
// and be enabled).
TStep ChooseFromPopUp(const QString& caption);
TStep WheelPage(int notches);
TStep EditorOnItsBox();
TStep InFront(const QString& caption);
TStep ClickGuidepost(const QString& itemText);
TStep GuideNext();
// The step the guide shows: its title above the page, and the entry its tree
// highlights.
TStep GuideShowsStep(const QString& title, const QString& entry);
TStep GuideTo(const TBox& box, int mostPages = 40);
TStep ClickGuideBox(const TBox& box);
TStep TypeIntoGuide(const TBox& box, const QString& text);
TStep Check(const std::string& what, std::function<void(Journey&)> assertions);
// Checks that no form came into sight: the window kept the Guidepost layout.
TStep NoFormShown();

// A click of the mouse as a user makes it: pressed at the widget's point,
// the window catching up with the press (the focus leaving a box, the
// panes laid out again), then released at the same place of the screen,
// wherever the widget has moved meanwhile.
void ClickAsAUser(QWidget& widget, QPoint point);

// Types the text key by key into the widget as a keyboard does, letters
// beyond ASCII ("café") too.
void TypeKeys(QWidget& widget, const QString& text);

using Steps = std::vector<TStep>;
Steps operator+(Steps first, const Steps& then);
std::vector<TStoredValue> operator+(std::vector<TStoredValue> first, const std::vector<TStoredValue>& then);

// The fixture: a temporary home, the window, the steps and the read-back.
class Journey : public ::testing::Test {
 protected:
  Journey();
  ~Journey() override;

 public:
  // Starts the window as the program's main block does, with the
  // command-line arguments given: by default in the Forms layout, without
  // the tip of the day.
  TFrmFiscora2003Main& StartWindow(std::vector<std::string> arguments = {}, TStartChoices choices = {});
  // A return made by the calculator (retcalc) from a fixture of
  // "reference = value" lines in app/tests/journeys/data/, saved in the home under
  // the name; the journey then opens it as a user does (OpenFile).
  void MakeReturn(const std::string& name, const std::string& fixture);
  // The same with a file password (handed to the calculator in a password
  // file, as UTF-8); with From, the return of the home of that name is
  // opened with the password and the fixture's lines go into it.
  void MakeReturn(const std::string& name, const std::string& fixture, const std::string& password,
                  const std::string& from = {});
  // Runs the steps in order; stops at the first step that fails.
  void Run(const std::vector<TStep>& steps);
  // What the calculator (retcalc) prints for a saved return of the home,
  // given one of its printing options: "--document" the filing document,
  // "--audit" the audit list.
  std::string CalculatorPrints(const std::string& name, const std::string& option);
  // The saved return's values against the table (see the header comment).
  void ExpectStored(const std::string& name, const std::vector<TStoredValue>& expected);
  // A saved return with a password: the module asks for it through the
  // running window, and it is typed as the user types it.
  void ExpectStored(const std::string& name, const QString& password, const std::vector<TStoredValue>& expected);
  // One stored value of a saved return as ExpectStored compares it.
  std::string StoredValue(const std::string& name, const TBox& box);
  // Those of Forms (forms or guide steps) that the saved return keeps a
  // record of at the data model's copy.
  std::vector<std::int32_t> StoredRecords(const std::string& name, const std::vector<std::int32_t>& forms,
                                          std::int16_t copy);

  TFrmFiscora2003Main& Window();
  // The window's title as the X server holds it, what the user reads in the
  // title bar (the window system may add to the window's own caption).
  QString ShownTitle();
  // The host services of the running window; null when none runs.
  IKBServices* OpenWindowServices();
  // The page browser of the tab in front; fails the test when none.
  THTMLBrowser& FrontBrowser();
  // The guided interview's pane of the window.
  TNewTutorial& Guide();
  // A file of the temporary home.
  std::filesystem::path HomeFile(const std::string& name) const { return home_.Home() / name; }
  // The window as the user sees it, for failure messages: its title, tabs,
  // the form in front, the focus; the window's picture is saved beside the
  // test programs under the test's name.
  std::string Describe();
  // Waits until the window has caught up with what was done: the events
  // posted so far handled and its idle update run. A step that waits in
  // vain fails, naming what it waited for.
  static void Settle();
  // Turns the event loop until the condition holds; when it never does
  // within the tests' one guard (qtshared/testing/guardedwait.h), fails
  // naming what was waited for.
  static bool WaitFor(const std::string& what, const std::function<bool()>& condition);

  // Gives the main window the keyboard back when no window has it, as the
  // desktop's window manager does once a dialog or menu closes.
  void ActivateLikeAWindowManager();
  // A handler for the next modal dialog, run from the event loop that
  // dialog opens; ArmedDialogAnswered says whether it ran.
  void ArmDialog(std::string what, std::function<void(QWidget&)> answer);
  void ExpectArmedDialogAnswered();
  // Forgets the armed handler: one armed again for a dialog that may not
  // come (a dialog that answers each of a series of dialogs in turn).
  void DisarmDialog();

 private:
  QApplication& app_;
  platform::testing::TempHome home_;
  // Read beside the window's start, which waits for them as the program's does.
  std::unique_ptr<TStartFonts> fonts_;
  std::unique_ptr<TFrmFiscora2003Main> window_;
  // Answers the armed dialog; what it was armed for, for the failure.
  std::unique_ptr<qttesting::TModalDriver> dialogs_;
  std::string armedFor_;
};

}  // namespace journeys
