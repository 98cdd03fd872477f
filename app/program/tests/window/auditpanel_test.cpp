// The auditor panel and the audit walk of the main window with the real
// module, driven as a user would: a return whose tax reference has nine
// characters lists the message, F9 opens the personal information with the
// box circled, a valid reference typed there removes the message.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "app/audit/qt/auditlistbox.h"
#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/auditwalkpane.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/help/qt/helpwindow.h"
#include "app/host/forminfront.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/viewer/browser/fieldflyover.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/flyover/flyover.h"
#include "app/viewer/frames/fieldframe.h"
#include "framework/auditfilter.h"
#include "framework/auditrecord.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/pageformat/pagetypes.h"
#include "framework/variant.h"

namespace {

using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
using shellwindowtest::WaitUntil;
namespace fs = std::filesystem;

// Numbers of the module's audit messages, compared with an entry's MessageNo. The list does not
// follow these numbers: with the first name emptied on the short-reference return, 14 stands in
// row 0, where 10 stood.
constexpr std::int32_t kInvalidUtr = 10;
constexpr std::int32_t kFirstNameMissing = 14;
// Text fields of the personal information.
constexpr std::int16_t kUtr = 0;
constexpr std::int16_t kFirstName = 1;
constexpr std::int16_t kLastName = 2;

// The helpers below work on window_, the window of the latest Start, so a test starts one before
// it calls Box, FrontBrowser or SetPersonalText.
class AuditWindow : public ReturnWindow {
 protected:
  // A saved return with the names given and a reference of nine characters:
  // its first audit message is the reference's.
  fs::path SaveShortReferenceReturn() {
    // The return is made and saved in a window of its own, which is closed again, so a test that
    // passes the path to Start reads the return from the file.
    const fs::path path = home_.Home() / "Short.S03";
    TFrmFiscora2003Main& window = Start({});
    EXPECT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
    SetPersonalText(kUtr, "123456789");
    SetPersonalText(kFirstName, "Ann");
    SetPersonalText(kLastName, "Lee");
    window.File()->Recalculate();
    Settle();
    // Set before SaveReturn, because the new return has no file name yet and the test's dialogs
    // give this path as the answer.
    dialogs_->saveAs = Utf8ToWide(path.string());
    EXPECT_TRUE(window.Commands().SaveReturn(false));
    Close();
    return path;
  }
  // Writes the field through the file, not through an editor. The callers follow it with
  // Recalculate before they look at the audit messages, the fly-over or the walk.
  void SetPersonalText(std::int16_t field, const std::string& text) {
    window_->File()->SetFieldByCode(0, "SAInfo", Variant::FromString(text), 1, field, 0, 0);
  }
  TAuditListBox& Box() { return AuditFeatureOf(*window_).Panel().AuditBox(); }
  THTMLBrowser* FrontBrowser() { return window_->FormInFront().Browser(); }
  TFieldFrame* TextFrame(THTMLBrowser& browser, std::int16_t field) {
    // A field number identifies a field only together with its value kind, so a text field must
    // match in both. Frames that are not field frames are passed over, and the result is null when
    // the form in this browser does not show the field.
    for (TBasicFrame* frame : browser.Viewer().CursorMatrix) {
      auto* f = dynamic_cast<TFieldFrame*>(frame);
      if (f != nullptr && f->FieldRef.Field == field && QRefValueKind(f->FieldRef) == kQRefText) return f;
    }
    return nullptr;
  }
  // A key pressed where the focus is, as a user presses it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    Settle();
  }
  // Shows the auditor and waits for the window's idle update.
  void ShowAuditor() {
    Settle();
    // Ctrl+F9 switches the auditor on and off, so this helper is for a window whose auditor is
    // hidden: called with the panel showing, it would hide it and fail the check below.
    Press(Qt::Key_F9, Qt::ControlModifier);
    // A failed ASSERT leaves this helper only. The test that called it goes on, already marked as
    // failed.
    ASSERT_TRUE(AuditFeatureOf(*window_).Panel().isVisible());
  }
  // Opens the list's pop-up menu over the row as a right click does, notes
  // its items ("-" a separator, "*" before a checked one) and chooses the
  // item with the caption, once the pop-up is the active one: the pop-up
  // runs its own event loop, in which each turn looks for it.
  std::vector<std::string> ChooseFromPopUp(int row, const QString& caption) {
    std::vector<std::string> shown;
    const QPoint point = Box().visualRect(Box().model()->index(row, 0)).center();
    QTest::mousePress(Box().viewport(), Qt::RightButton, {}, point);
    QTest::mouseRelease(Box().viewport(), Qt::RightButton, {}, point);
    // The timer has to run before the menu opens, because the signal emitted below does not return
    // until the pop-up has closed. With an interval of 0 it fires on each turn of the pop-up's own
    // event loop.
    QTimer eachTurn;
    QObject::connect(&eachTurn, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // Turns that come before the pop-up is up do nothing and leave the timer running for the
      // next one.
      if (menu == nullptr || !menu->isVisible()) return;
      // Stopped at the first turn that finds the menu, so its items are noted once and Return is
      // pressed once.
      eachTurn.stop();
      for (QAction* action : menu->actions()) {
        shown.push_back(action->isSeparator() ? "-" : (action->isChecked() ? "*" : "") + action->text().toStdString());
        // Making the item active is what lets the Return key below choose it.
        if (action->text() == caption) menu->setActiveAction(action);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    eachTurn.start(0);
    emit Box().customContextMenuRequested(point);
    // When no pop-up came, the timer is still running. It is stopped before Settle so that it
    // cannot press Return in some other menu.
    eachTurn.stop();
    Settle();
    return shown;
  }
  // Waits until the highlighter has drawn all its strokes.
  void WaitForHighlighter(THTMLBrowser& browser) {
    // The ellipse is drawn stroke by stroke, and Revealed counts up to the number of points. A
    // highlighter without points passes at once (0 >= 0), so a test that needs a highlight also
    // checks that it is not empty.
    EXPECT_TRUE(
        WaitUntil([&browser] { return browser.Highlighter().Revealed >= browser.Highlighter().Points.size(); }));
  }
};

// Follows one message from the list to its correction: showing the auditor selects nothing (row
// -1), the first F9 goes to row 0 and opens the form, and typing a tenth character removes the
// message together with its selection and highlight.
TEST_F(AuditWindow, F9OpensTheReferenceMessagesFormAndAValidReferenceRemovesIt) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  ASSERT_TRUE(window.File());
  EXPECT_FALSE(AuditFeatureOf(window).Panel().isVisible());
  ShowAuditor();
  Settle();
  QAction* auditor = window.findChild<QAction*>(QStringLiteral("AAuditShow"));
  ASSERT_NE(auditor, nullptr);
  EXPECT_TRUE(auditor->isChecked());
  ASSERT_GT(Box().Model().Count(), 0);
  EXPECT_EQ(Box().Model().Entries().Entry(0).MessageNo, kInvalidUtr);
  EXPECT_EQ(Box().SelectedRow(), -1);

  Press(Qt::Key_F9);
  EXPECT_EQ(Box().SelectedRow(), 0);
  ASSERT_TRUE(AuditFeatureOf(window).Selected().has_value());
  EXPECT_EQ(AuditFeatureOf(window).Selected()->MessageNo, kInvalidUtr);
  THTMLBrowser* browser = FrontBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->Viewer().FormNumber, fields::SAInfo::kForm);
  TFieldFrame* utr = TextFrame(*browser, kUtr);
  ASSERT_NE(utr, nullptr);
  // The picture compared below needs the finished ellipse, and so does the area measured here.
  WaitForHighlighter(*browser);
  ASSERT_FALSE(browser->Highlighter().Empty());
  const TFrameRect box = utr->GetPageRect();
  const TFrameRect circled = browser->Highlighter().Area();
  // The highlight must enclose the box on all four sides; edges that coincide still pass.
  EXPECT_TRUE(circled.Left <= box.Left && circled.Right >= box.Right && circled.Top <= box.Top &&
              circled.Bottom >= box.Bottom)
      << "the ellipse goes round the reference's box";
  ExpectLooksLikeReference(window, "app/program/tests/window/auditwindow.png");

  ASSERT_TRUE(browser->SetFocusFrame(utr, 0, false));
  // End puts the cursor behind "123456789", so the typed 0 makes "1234567890", ten characters. Tab
  // then leaves the box, and the message is expected to be gone after that.
  QTest::keyClick(browser->Editor(), Qt::Key_End);
  QTest::keyClicks(browser->Editor(), "0");
  QTest::keyClick(browser->Editor(), Qt::Key_Tab);
  Settle();
  // Other messages may remain in the list; just the reference's must be gone.
  for (std::int32_t i = 0; i < Box().Model().Count(); ++i)
    EXPECT_NE(Box().Model().Entries().Entry(i).MessageNo, kInvalidUtr);
  // The selection goes with its message and does not pass to the one that moves up into row 0.
  EXPECT_EQ(Box().SelectedRow(), -1);
  EXPECT_FALSE(AuditFeatureOf(window).Selected().has_value());
  EXPECT_TRUE(browser->Highlighter().Empty()) << "the corrected message's highlight is cleared";
}

// F9 with the auditor hidden brings it up and walks to the first message.
TEST_F(AuditWindow, F9WithTheAuditorHiddenShowsItAndSelectsTheFirstMessage) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  ASSERT_TRUE(window.File());
  Settle();
  ASSERT_FALSE(AuditFeatureOf(window).Panel().isVisible());
  Press(Qt::Key_F9);
  EXPECT_TRUE(AuditFeatureOf(window).Panel().isVisible());
  EXPECT_EQ(Box().SelectedRow(), 0);
  ASSERT_TRUE(AuditFeatureOf(window).Selected().has_value());
  EXPECT_EQ(AuditFeatureOf(window).Selected()->MessageNo, kInvalidUtr);
}

// There is no message before row 0, so Shift+F9 stays on it but still opens its form. The F9 at
// the end must reach row 1, which shows that the walk kept its place.
TEST_F(AuditWindow, ShiftF9OnTheFirstMessageKeepsItAndOpensItAgain) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  ASSERT_TRUE(window.File());
  ShowAuditor();
  Press(Qt::Key_F9);
  ASSERT_EQ(Box().SelectedRow(), 0);
  // Another form is brought to the front first. Without it the personal information would be in
  // front already, and the check could not tell whether Shift+F9 opened it.
  TPagePosition mainReturn;
  mainReturn.FormNo = fields::SA100::kForm;
  ASSERT_TRUE(window.Tabs().OpenForm(mainReturn, kOpenToFront));
  Press(Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_EQ(Box().SelectedRow(), 0);
  ASSERT_NE(FrontBrowser(), nullptr);
  EXPECT_EQ(FrontBrowser()->Viewer().FormNumber, fields::SAInfo::kForm);
  EXPECT_EQ(AuditFeatureOf(window).Selected()->MessageNo, kInvalidUtr);
  Press(Qt::Key_F9);
  EXPECT_EQ(Box().SelectedRow(), 1);
}

// The highlight is set in one tab, another form is opened over it, and the panel is closed with
// its own button. The first tab must lose its highlight although it is not in front.
TEST_F(AuditWindow, HidingTheAuditorClearsTheHighlightsInEveryTab) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  ASSERT_TRUE(window.File());
  ShowAuditor();
  Press(Qt::Key_F9);
  THTMLBrowser* personal = FrontBrowser();
  ASSERT_NE(personal, nullptr);
  ASSERT_FALSE(personal->Highlighter().Empty());
  TPagePosition mainReturn;
  mainReturn.FormNo = fields::SA100::kForm;
  ASSERT_TRUE(window.Tabs().OpenForm(mainReturn, kOpenToFront));
  // Makes sure the main return got a browser of its own; otherwise the highlighted form would
  // still be the one in front and the test would say nothing about a tab behind.
  ASSERT_NE(FrontBrowser(), personal);
  AuditFeatureOf(window).Panel().CloseButton().click();
  EXPECT_FALSE(AuditFeatureOf(window).Panel().isVisible());
  EXPECT_TRUE(personal->Highlighter().Empty()) << "the tab behind is cleared too";
}

// The emptied first name puts a message about a field in row 0. The test notes that row's whole
// pop-up, chooses a mark in it, and looks for the mark in the client and for its message in the
// list.
TEST_F(AuditWindow, ThePopUpOfAFieldMessageSetsCorrectionRequired) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  ASSERT_TRUE(window.File());
  SetPersonalText(kFirstName, "");
  window.File()->Recalculate();
  ShowAuditor();
  ASSERT_EQ(Box().Model().Entries().Entry(0).MessageNo, kFirstNameMissing);
  // Taken before the mark is set, since the new mark adds a message and row 0 may then hold
  // another entry.
  const TQReference firstName = GetAuditFieldRef(&Box().Model().Entries().Entry(0), 0);
  const std::string form = window.File()->GetClient()->GetFormCaption(1, fields::SAInfo::kForm, 0, 0, 0);
  // The menu is headed by the caption of the field's form. "No Mark" is checked because the field
  // has no mark yet, and "Show Auditor" because the panel is showing.
  EXPECT_EQ(ChooseFromPopUp(0, QStringLiteral("Correction required")),
            (std::vector<std::string>{form, "-", "*No Mark", "Sign-off", "Correction required", "Provisional", "-",
                                      "*Show Auditor", "Print"}));
  // Marks are not numbered by their place in the menu: "Correction required" is stored as 3 though
  // it comes right after "Sign-off", which is stored as 1.
  EXPECT_EQ(window.File()->GetClient()->GetReviewMark(firstName), 3);
  EXPECT_TRUE(AuditFeatureOf(window).Panel().isVisible());
  // The field's correction-required message is listed, red whatever its mark.
  bool listed = false;
  for (std::int32_t i = 0; i < Box().Model().Count(); ++i) {
    if (Box().Model().Entries().Entry(i).Category != acCorrectionRequired) continue;
    listed = true;
    EXPECT_TRUE(Box().Model().Row(i).Red);
  }
  // The loop above passes even when it finds no such message, so finding one is checked here.
  EXPECT_TRUE(listed);
}

// The pop-up's "Print" prints the form set's audit form once, through the
// window's one-form print on the default printer.
TEST_F(AuditWindow, ThePopUpsPrintPrintsTheAuditForm) {
  std::vector<TFormPrintRequest> jobs;
  RecordFormPrints(jobs);
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  // Drops whatever was recorded while the return was made and opened, so the count below is the
  // pop-up's alone.
  jobs.clear();
  ShowAuditor();
  ChooseFromPopUp(0, QStringLiteral("Print"));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].FormNumber, window.File()->GetFormSet()->GetAuditFormNumber());
  EXPECT_EQ(jobs[0].Copies, 1);
  EXPECT_EQ(jobs[0].PrinterIndex, -1);
  EXPECT_EQ(jobs[0].PageTo, 30);
}

// A message's help link opens the return's help at its context, through the
// window's help.
TEST_F(AuditWindow, AHelpLinkOfAMessageOpensItsHelp) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  TAuditRecord definition;
  // The entry is built by hand with a single link, to help context 1011, whose text is looked for
  // below. The entry only points to this definition, which therefore has to live until SelectEntry
  // has returned.
  definition.Links = {{kLinkHelpContext, 1011, {}}};
  TAuditRef entry;
  entry.Definition = &definition;
  entry.FormNo = -1;
  AuditFeatureOf(window).SelectEntry(entry, 0);
  ASSERT_NE(shellwindowtest::HelpFeatureOf(window).HelpWindow(), nullptr);
  EXPECT_NE(shellwindowtest::HelpFeatureOf(window).HelpWindow()->Content().toPlainText().indexOf(
                "Box 10.1 Interest from UK banks and building societies paid without tax taken off"),
            -1);
}

// A recalculation re-reads the text of an audit fly-over shown for a field
// and closes it once the field has no audit text left.
TEST_F(AuditWindow, AnAuditFlyOverFollowsTheRecalculation) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  ASSERT_TRUE(window.File());
  IKBClient* client = window.File()->GetClient();
  SetPersonalText(kFirstName, "");
  window.File()->Recalculate();
  TPagePosition personal;
  personal.FormNo = fields::SAInfo::kForm;
  // The form is opened because the field's reference is read from its frame, and the frame exists
  // only in a browser that shows the form.
  ASSERT_TRUE(window.Tabs().OpenForm(personal, kOpenToFront));
  TFieldFrame* firstName = TextFrame(*FrontBrowser(), kFirstName);
  ASSERT_NE(firstName, nullptr);
  auto* flyOver = new TAuditFlyOverWindow(client, firstName->FieldRef, kAuditFlyOverYellow);
  // "stale" is a text no message has, so finding the message after the recalculation proves that
  // the fly-over read its text again.
  flyOver->ShowAt(TRect{10, 10, 60, 30}, QStringLiteral("stale"));
  ASSERT_EQ(FlyOverModel().Current(), flyOver);
  window.File()->Recalculate();
  EXPECT_EQ(flyOver->Text(), QStringLiteral("Paper Warning: Please enter the taxpayer's first name(s)."));
  SetPersonalText(kFirstName, "Ann");
  window.File()->Recalculate();
  // The fly-over model is asked, not the pointer, which is not used again once the fly-over should
  // have closed.
  EXPECT_EQ(FlyOverModel().Current(), nullptr);
}

// The walk pane is used here without showing the auditor panel. Signing off must show in the
// pane's caption and also reach the client as the field's review mark.
TEST_F(AuditWindow, TheWalkPaneBoundToTheClientSaysSignedOffAfterSignOff) {
  TFrmFiscora2003Main& window = Start({SaveShortReferenceReturn().string()});
  ASSERT_TRUE(window.File());
  SetPersonalText(kFirstName, "");
  window.File()->Recalculate();
  TFrameAudit& pane = AuditWalkOf(window);
  // Nothing is current before the first click, so Next goes to the first message, the one about
  // the empty first name.
  pane.NextButton().click();
  ASSERT_EQ(pane.Walk().Current().MessageNo, kFirstNameMissing);
  EXPECT_EQ(pane.ErrorDescription().text(), QStringLiteral("Please enter the taxpayer's first name(s)."));
  ASSERT_TRUE(pane.SignOffButton().isEnabled());
  pane.SignOffButton().click();
  Settle();
  EXPECT_EQ(pane.Caption().text(), QStringLiteral("Paper Warning (Signed-off)"));
  EXPECT_EQ(window.File()->GetClient()->GetReviewMark(GetAuditFieldRef(&pane.Walk().Current(), 0)), 1);
}

// With only the audit feature registered, the Form menu's auditor commands
// are the audit folder's, its pane is built below the form tabs when the
// auditor first shows, and the "Check" page's walk is its pane too; the
// other features' commands are not there.
TEST_F(AuditWindow, WithOnlyTheAuditFeatureItsCommandsAndPanesAreTheAuditFolders) {
  const fs::path saved = SaveShortReferenceReturn();
  // Set after the return is saved and before the next Start: the return is made with the fixture's
  // own features, and only the window under test has the audit feature alone.
  features_ = {RegisterAuditFeature};
  TFrmFiscora2003Main& window = Start({saved.string()});
  Settle();
  EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("AFilePrint")), nullptr);
  EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("AFormPrint")), nullptr);
  EXPECT_EQ(window.FinishPage(), nullptr);
  QAction* auditor = window.Features().Find("AAuditShow");
  ASSERT_NE(auditor, nullptr);
  ASSERT_EQ(shellwindowtest::MenuCommand(window, QStringLiteral("Auditor")), auditor);
  // The menu is found through the action itself, as the first object it was added to. With none,
  // value(0) gives null and the check below stops the test.
  auto* formMenu = qobject_cast<QMenu*>(auditor->associatedObjects().value(0));
  ASSERT_NE(formMenu, nullptr);
  const QList<QAction*> form = formMenu->actions();
  const qsizetype at = form.indexOf(auditor);
  // indexOf gives -1 for a missing action, and the separator is read at the place before. At least
  // 1 is needed for both; the check on at + 2 does the same for the two commands after it.
  ASSERT_GE(at, 1);
  EXPECT_TRUE(form[at - 1]->isSeparator());
  ASSERT_LT(at + 2, form.size());
  EXPECT_EQ(form[at + 1]->objectName(), "AAuditNextAuditMessage");
  EXPECT_EQ(form[at + 2]->objectName(), "AAuditPreviousAuditMessage");
  EXPECT_EQ(form[at + 1]->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_FALSE(window.Features().PaneBuilt(kAuditorPane)) << "built when first shown";

  ShowAuditor();
  QWidget* pane = window.Features().BuiltPane(kAuditorPane);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane, &AuditFeatureOf(window).Panel());
  EXPECT_EQ(pane->parentWidget(), window.FormTabControl().parentWidget()) << "below the form tabs";
  EXPECT_TRUE(auditor->isChecked());
  Press(Qt::Key_F9);
  ASSERT_TRUE(AuditFeatureOf(window).Selected().has_value());
  EXPECT_EQ(AuditFeatureOf(window).Selected()->MessageNo, kInvalidUtr);
  ASSERT_NE(FrontBrowser(), nullptr);
  EXPECT_EQ(FrontBrowser()->Viewer().FormNumber, fields::SAInfo::kForm);
  // The same key that showed the auditor hides it. The pane is hidden but not destroyed, so the
  // pointer taken above can still be asked.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9, Qt::ControlModifier);
  Settle();
  EXPECT_FALSE(pane->isVisible());
  EXPECT_FALSE(auditor->isChecked());

  // Showing the auditor has not built the "Check" page's pane; asking for CheckPage does. It is a
  // second view with its own walk, whose first entry is the same message.
  EXPECT_FALSE(window.Features().PaneBuilt(kCheckPane));
  QWidget* walk = window.CheckPage();
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk, AuditFeatureOf(window).WalkPane());
  EXPECT_EQ(AuditWalkOf(window).Walk().Entries().Entry(0).MessageNo, kInvalidUtr);
}

}  // namespace
