// The Edit menu on a focused box: Cut, Copy, Paste, Memo and Addition are
// offered whenever their keys would act there, and do what the keys do;
// without a return they are not offered. A table over the places the
// keyboard can be compares each Edit command offered with what its key
// does there, the menu opened with the mouse and with Alt+E.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "app/fields/qt/dlgtape.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace editmenu {
namespace {

namespace SA100 = fields::SA100;

// Whether each command of the Edit menu is offered as the menu opens.
TStep EditOffers(std::vector<QString> commands, bool offered) {
  return Check("Edit offers " + std::string(offered ? "" : "none of ") + commands.front().toStdString() + "...",
               [=](Journey& journey) {
                 QAction* top = MenuBarEntry(journey.Window(), QStringLiteral("Edit"));
                 QMenu* edit = top != nullptr ? top->menu() : nullptr;
                 ASSERT_NE(edit, nullptr);
                 // As the user opens it: the menu's opening runs its own updates.
                 emit edit->aboutToShow();
                 Journey::Settle();
                 for (const QString& command : commands) {
                   QAction* item = FindAction(edit->actions(), command);
                   ASSERT_NE(item, nullptr) << command.toStdString();
                   EXPECT_EQ(item->isEnabled(), offered) << command.toStdString();
                 }
                 emit edit->aboutToHide();
               });
}

TStep TapeOpens() {
  return InDialog("the addition tape, closed unused", [](QWidget& dialog) {
    EXPECT_NE(dynamic_cast<TDlgSCForm*>(&dialog), nullptr) << "another dialog opened";
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
}

TEST_F(Journey, TheEditMenuOffersAndDoesWhatTheFocusedBoxsKeysDo) {
  const TBox interest = NumberBox(SA100::kShape, SA100::kBox10_1);
  const TBox pension = NumberBox(SA100::kShape, SA100::kBox11_1);
  const std::vector<QString> onABox = {"Cut", "Copy", "Paste", "Memo", "Addition"};
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(interest), Type("120"),
       Press(Qt::Key_Home, Qt::ShiftModifier), EditOffers({"Cut", "Copy", "Memo", "Addition"}, true),
       Menu({"Edit", "Cut"}), ClickBox(pension), EditOffers({"Paste"}, true), Menu({"Edit", "Paste"}),
       Press(Qt::Key_Tab), ClickBox(pension), Press(Qt::Key_Home, Qt::ShiftModifier), Menu({"Edit", "Copy"}),
       ClickBox(interest), Menu({"Edit", "Paste"}), Press(Qt::Key_Tab), ClickBox(pension),
       WriteMemo("Pension statement"), Menu({"Edit", "Memo"}), TapeOpens(), ClickBox(interest),
       Menu({"Edit", "Addition"}), SaveAs("Edit.S03"),
       // Without a return no box takes them.
       AnswerDialog("OK"), Menu({"File", "Close"}), EditOffers(onABox, false)});
  ExpectStored("Edit.S03", {{interest, "120.00"}, {pension, "120.00"}, {MemoOf(pension), "Pension statement"}});
}

// The same on a box of the guide's page.
TEST_F(Journey, TheEditMenuOffersWhatTheGuidesBoxsKeysDo) {
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kEmploymentTheGuidesAnswerToQuestionChoice);
  const TBox pay = NumberBox(fields::SA101::kShape, fields::SA101::kBox1_8);
  StartWindow();
  Run({Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(employee), TypeIntoGuide(employee, "Y"),
       GuideTo(pay), ClickGuideBox(pay), Type("21500"), Press(Qt::Key_Home, Qt::ShiftModifier),
       EditOffers({"Cut", "Copy", "Memo", "Addition"}, true), Menu({"Edit", "Copy"})});
}

// ---- every Edit command against its key, wherever the keyboard is ----

namespace SAInfo = fields::SAInfo;
namespace Disposals = fields::SA108MasterTable;

struct TEditCommand {
  const char* Item;
  int Key;
  int Modifiers;
};
const TEditCommand kCut{"Cut", Qt::Key_X, Qt::ControlModifier};
const TEditCommand kPaste{"Paste", Qt::Key_V, Qt::ControlModifier};
// Those that leave the box as it was, or are taken back (a switch is
// pressed again): they run one after another on one start.
const TEditCommand kLeavingTheBox[] = {
    {"Copy", Qt::Key_C, Qt::ControlModifier},
    {"Memo", Qt::Key_F8, 0},
    {"Addition", Qt::Key_F8, Qt::ControlModifier},
    {"Undo", Qt::Key_Backspace, Qt::AltModifier},
    {"Format override", Qt::Key_F2, Qt::ControlModifier},
    {"Override", Qt::Key_F2, 0},
};

enum class TMenuOpening { Mouse, AltE };

// The page with the keyboard, else the page in front; null without one.
THTMLBrowser* PageWithTheKeys(Journey& journey, bool* keysInPage = nullptr) {
  for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
    if (auto* browser = dynamic_cast<THTMLBrowser*>(w)) {
      if (keysInPage != nullptr) *keysInPage = true;
      return browser;
    }
  if (keysInPage != nullptr) *keysInPage = false;
  return journey.Window().Tabs().FrontView() != nullptr ? &journey.FrontBrowser() : nullptr;
}

// What a command can change: the clipboard (while the keys are in a page:
// the navigator copies its own item's name), the focused box's editor text
// and flags (an override), and a dialog it opens.
struct TBoxState {
  QString Clipboard;
  std::string Editor;
  std::uint32_t Flags = 0;
  bool operator==(const TBoxState&) const = default;
};

TBoxState BoxState(Journey& journey) {
  TBoxState state;
  bool keysInPage = false;
  THTMLBrowser* page = PageWithTheKeys(journey, &keysInPage);
  if (keysInPage) state.Clipboard = QApplication::clipboard()->text();
  if (page == nullptr) return state;
  if (page->Editor() != nullptr && page->Editor()->Frame != nullptr) state.Editor = page->Editor()->Model().GetText();
  if (auto* field = dynamic_cast<TBasicFieldFrame*>(page->Viewer().FocusedFrame)) state.Flags = field->FlagWord;
  return state;
}

// Opens the Edit menu as the user does, lets the window catch up while it
// shows, reads whether the command is offered, and closes it the way it
// was opened.
bool EditMenuOffers(Journey& journey, TMenuOpening opening, const char* command) {
  QMenuBar* bar = journey.Window().menuBar();
  QAction* top = MenuBarEntry(journey.Window(), QStringLiteral("Edit"));
  QMenu* menu = top != nullptr ? top->menu() : nullptr;
  if (menu == nullptr) {
    ADD_FAILURE() << "no Edit menu";
    return false;
  }
  if (opening == TMenuOpening::AltE) QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
  else QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
  if (!Journey::WaitFor("the Edit menu to open", [menu] { return menu->isVisible(); })) return false;
  Journey::Settle();
  QAction* item = FindAction(menu->actions(), QLatin1String(command));
  const bool offered = item != nullptr && item->isEnabled();
  // Closed by the keyboard however it was opened: Escape takes the menu
  // back to the menu bar, a second gives the keys back to the box. (A click
  // on the menu bar to close it can reach the bar after the menu has gone
  // on a busy machine and open it again.)
  QTest::keyClick(menu, Qt::Key_Escape);
  QTest::keyClick(bar, Qt::Key_Escape);
  Journey::WaitFor("the Edit menu to close", [menu] { return !menu->isVisible(); });
  Journey::Settle();
  journey.ActivateLikeAWindowManager();
  return offered;
}

// The command is offered exactly when its key acts, and both as the place
// expects. A switch that acted is pressed again.
TStep OfferedAsItsKeyActs(const TEditCommand& command, TMenuOpening opening, const QString& clipboard, bool expected) {
  const std::string what = std::string(command.Item) + (clipboard.isEmpty() ? " (nothing on the clipboard)" : "");
  return Check(what + (expected ? " offered and acting" : " neither offered nor acting"), [=](Journey& journey) {
    if (clipboard.isEmpty()) QApplication::clipboard()->clear();
    else QApplication::clipboard()->setText(clipboard);
    Journey::Settle();
    const bool offered = EditMenuOffers(journey, opening, command.Item);
    bool dialog = false;
    journey.ArmDialog(std::string("what ") + command.Item + " opens", [&dialog](QWidget& opened) {
      dialog = true;
      QTest::keyClick(&opened, Qt::Key_Escape);
    });
    const TBoxState before = BoxState(journey);
    QWidget* keys = QApplication::focusWidget();
    QTest::keyClick(keys != nullptr ? keys : &journey.Window(), static_cast<Qt::Key>(command.Key),
                    Qt::KeyboardModifiers(command.Modifiers));
    Journey::Settle();
    journey.DisarmDialog();
    const bool acted = dialog || !(BoxState(journey) == before);
    EXPECT_EQ(offered, acted) << "Edit > " << what
                              << (offered ? " is offered, its key does nothing" : " is greyed, its key acts");
    EXPECT_EQ(offered, expected) << "Edit > " << what;
    const bool isSwitch = std::string(command.Item).find("verride") != std::string::npos;
    if (isSwitch && acted) {
      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(command.Key),
                      Qt::KeyboardModifiers(command.Modifiers));
      Journey::Settle();
    }
  });
}

// A place the keyboard can be: the steps there from a return just opened
// (a new one for the guide), those that give it the keyboard again before
// each command, a text it takes from the clipboard, and the commands whose
// keys act there.
struct TKeyPlace {
  const char* Name;
  bool Guide;
  Steps Reach;
  Steps Focus;
  QString Pasted;
  std::set<std::string> Acting;
};

TStep ClickTheNavigator() {
  return {"click the navigator", [](Journey& journey) {
            QTreeWidget& tree = journey.Window().Navigator().Tree();
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(0)).center());
          }};
}

std::vector<TKeyPlace> KeyPlaces() {
  const TBox pension = NumberBox(SA100::kShape, SA100::kBox11_1);
  const TBox names = TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText);
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kWereYouAnEmployeeOfficeHolderChoice);
  const TBox guideEmployee = ChoiceBox(SA100::kShape, SA100::kEmploymentTheGuidesAnswerToQuestionChoice);
  const TBox taxTakenOff = NumberBox(SA100::kShape, SA100::kBox10_3);  // worked out, may be overridden
  const TBox gross = NumberBox(SA100::kShape, SA100::kBox10_4);        // worked out only
  const TBox proceeds = InFirstRow(NumberBox(Disposals::kShape, Disposals::kDisposalProceeds));
  const TBox pay = NumberBox(fields::SA101::kShape, fields::SA101::kBox1_8);
  const TStep mainReturn = Navigate("Tax return (SA100)");
  return {
      {"a number box with a figure typed",
       false,
       {mainReturn},
       {ClickBox(pension), Type("5")},
       "77",
       {"Copy", "Memo", "Addition", "Undo", "Cut", "Paste"}},
      {"a text box, its text selected",
       false,
       {Navigate("Personal information")},
       {ClickBox(names), Press(Qt::Key_End), Press(Qt::Key_Home, Qt::ShiftModifier)},
       "Ann",
       {"Copy", "Memo", "Cut", "Paste"}},
      {"a choice", false, {mainReturn}, {ClickBox(employee)}, "No", {"Memo", "Override", "Paste"}},
      {"a calculated box",
       false,
       {mainReturn},
       {ClickBox(taxTakenOff)},
       "77",
       {"Copy", "Memo", "Addition", "Override", "Cut", "Paste"}},
      {"a box only the calculation fills", false, {mainReturn}, {ClickBox(gross)}, "77", {"Copy", "Memo", "Addition"}},
      {"an overridden box",
       false,
       {mainReturn, TypeInto(taxTakenOff, "100")},
       {ClickBox(taxTakenOff)},
       "77",
       {"Copy", "Memo", "Addition", "Override", "Cut", "Paste"}},
      {"a table's row",
       false,
       {Navigate("Capital gains: your disposals")},
       {ClickBox(proceeds)},
       "77",
       {"Copy", "Memo", "Addition", "Cut", "Paste"}},
      {"the guide's number box",
       true,
       {GuideTo(guideEmployee), TypeIntoGuide(guideEmployee, "Y"), GuideTo(pay), TypeIntoGuide(pay, "21500")},
       {ClickGuideBox(pay)},
       "77",
       {"Copy", "Memo", "Addition", "Cut", "Paste"}},
      {"the guide's text box",
       true,
       {GuideTo(names), TypeIntoGuide(names, "Ann")},
       {ClickGuideBox(names)},
       "Bob",
       {"Copy", "Memo", "Cut", "Paste"}},
      {"the navigator", false, {mainReturn, ClickBox(pension)}, {ClickTheNavigator()}, "77", {}},
      {"no return", false, {}, {}, "77", {}},
  };
}

class EditMenuJourney : public Journey {
 protected:
  // Each place from a fresh start for what changes the box (Cut, Paste),
  // once for the rest.
  void CompareEveryCommand(TMenuOpening opening) {
    MakeReturn("Edit.S03", "editmenu.txt");
    for (const TKeyPlace& place : KeyPlaces()) {
      SCOPED_TRACE(place.Name);
      const auto acting = [&place](const char* item) { return place.Acting.contains(item); };
      Steps leaving = place.Reach;
      for (const TEditCommand& command : kLeavingTheBox)
        leaving = leaving + place.Focus + Steps{OfferedAsItsKeyActs(command, opening, "text", acting(command.Item))};
      StartAt(place, leaving);
      StartAt(place, place.Reach + place.Focus + Steps{OfferedAsItsKeyActs(kCut, opening, "text", acting("Cut"))});
      StartAt(place, place.Reach + place.Focus + Steps{OfferedAsItsKeyActs(kPaste, opening, "", false)} + place.Focus +
                         Steps{OfferedAsItsKeyActs(kPaste, opening, place.Pasted, acting("Paste"))});
    }
  }

 private:
  void StartAt(const TKeyPlace& place, const Steps& then) {
    TStartChoices choices;
    if (place.Guide) choices.Layout = kLayoutInterview;
    StartWindow({}, choices);
    Steps open;
    if (!std::string(place.Name).starts_with("no return"))
      open.push_back(place.Guide ? Menu({"File", "New"}) : OpenFile("Edit.S03"));
    Run(open + then);
  }
};

TEST_F(EditMenuJourney, EveryEditCommandIsOfferedExactlyWhereItsKeyActsOpenedWithTheMouse) {
  CompareEveryCommand(TMenuOpening::Mouse);
}

TEST_F(EditMenuJourney, EveryEditCommandIsOfferedExactlyWhereItsKeyActsOpenedWithAltE) {
  CompareEveryCommand(TMenuOpening::AltE);
}

}  // namespace
}  // namespace editmenu
}  // namespace journeys
