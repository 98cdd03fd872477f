// The finish commands of the main window with the real module: the Finish
// page follows the return, F12 prints the form in front through the print
// entries joined to the window, the properties open on the return's
// client, and the accounting import without a data link says so.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <dlfcn.h>

#include "app/finish/testing/modalanswers.h"
#include "app/finish/testing/xbrg32double.h"
#include "base/appkey.h"
#include "base/regini.h"

#include "app/finish/finishtexts.h"
#include "app/finish/qt/dlgfileproperties.h"
#include "app/finish/qt/finishsheet.h"
#include "app/shell/tests/mainwindow/windowfixture.h"
#include "framework/header/clientinfo.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/variantarray.h"

namespace {

using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;

// Runs Answer on the next modal window that opens while Run runs.
void AnswerModal(const TModalAnswers::Answer& answer, const std::function<void()>& run) {
  // The answer has to be in place before run starts, because a modal window keeps run from
  // returning until something closes it.
  TModalAnswers answers({answer});
  run();
  // Had no window opened, the answer and the checks inside it would never have run, and the test
  // would pass without them; the count rules that out.
  EXPECT_EQ(answers.Answered(), 1u);
}

// Adds print recorders to the return window, so that a print command leaves a job to inspect and
// nothing reaches a printer.
class FinishWindow : public ReturnWindow {
 protected:
  // Printing joined to recorders.
  void JoinPrinting() {
    // Has to be set before Start, as the joins are made on the window being prepared. The question
    // is answered as confirmed without a dialog, and the other choices keep their defaults. Each
    // job is copied, since the reference is only lent for the call.
    prepare_ = [this](TFrmFiscora2003Main& window) {
      window.FinishJoins.AskFormPrint = [] {
        TFormPrintChoice choice;
        choice.Confirmed = true;
        return choice;
      };
      window.FinishJoins.PrintOneForm = [this](IKBClient&, const TFormPrintJob& job) { jobs.push_back(job); };
    };
  }
  // The jobs in the order they were printed; the size tells how often printing was reached.
  std::vector<TFormPrintJob> jobs;
};

TEST_F(FinishWindow, TheFinishPageFollowsTheReturnAndTheInternetChoice) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Finish.S03").string()});
  IKBClient* client = window.File()->GetClient();
  TFinishSheet& sheet = window.FinishSheet();
  // The update program lies beside the program and has never checked: the
  // reminder stands first.
  const std::string expected = std::string(finish_text::kUpdateReminder) +
                               (client->HasNoAuditMessages(-1) ? finish_text::kReadyForPaper : finish_text::kHasErrors);
  // The texts separate their lines with a carriage return while the label holds line feeds, so the
  // expected text is converted before comparing.
  EXPECT_EQ(sheet.ReturnStatus().text(), QString::fromLatin1(expected.c_str()).replace('\r', '\n'));
  EXPECT_TRUE(sheet.PaperFile().isChecked());
  QAction* fileByInternet = MenuCommand(window, QStringLiteral("File by internet..."));
  ASSERT_NE(fileByInternet, nullptr);
  // Lets the event loop run, so that the command states are brought up to date before the action
  // is read.
  QTest::qWait(30);
  EXPECT_FALSE(fileByInternet->isEnabled());

  // The sheet gets a real size and is shown so that the click has coordinates to land on. It aims
  // 5 pixels from the left edge at half height, on the button's indicator, because a radio button
  // ignores clicks in the empty space beyond its label.
  sheet.setGeometry(0, 0, 560, 400);
  sheet.show();
  QTest::mouseClick(&sheet.InternetFile(), Qt::LeftButton, {}, QPoint(5, sheet.InternetFile().height() / 2));
  QTest::qWait(30);
  // The click has to reach the return itself and not just the sheet: the choice is stored with the
  // client, and the menu command follows it.
  EXPECT_EQ(client->GetInformationValue(kInfoFilingMethod)->GetInteger(), 1);
  EXPECT_TRUE(sheet.InternetFile().isChecked());
  EXPECT_FALSE(sheet.PaperFile().isChecked());
  EXPECT_TRUE(fileByInternet->isEnabled());
  // The filing panels follow their command state.
  EXPECT_EQ(sheet.InternetFile().isVisibleTo(&sheet), window.CommandStates()[TMainCommand::FilingPanels].Enabled);
}

TEST_F(FinishWindow, F12PrintsTheWholeFormAndShiftCtrlF12TheFieldCodes) {
  JoinPrinting();
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Print.S03").string()});
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_NE(QApplication::focusWidget(), nullptr);  // the page in front has the keys
  QTest::keyClick(&window, Qt::Key_F12);
  // Both keys print the same way and differ in the mode of the job: fcoNone for F12, fcoFieldCode
  // with Shift and Ctrl held.
  QTest::keyClick(&window, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].FormNo, window.Tabs().FrontView()->GetPosition().FormNo);
  EXPECT_EQ(jobs[0].Pages.From, 0);
  EXPECT_EQ(jobs[0].Pages.To, 30);
  EXPECT_EQ(jobs[0].Mode, fcoNone);
  EXPECT_EQ(jobs[1].Mode, fcoFieldCode);
}

// Unlike F12, which takes the form in front, this takes the form number from the return's form
// set, so the page being viewed does not matter.
TEST_F(FinishWindow, TheAuditPopUpsPrintPrintsTheAuditFormOnce) {
  JoinPrinting();
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Audit.S03").string()});
  const std::int32_t auditForm = window.File()->GetFormSet()->GetAuditFormNumber();
  ASSERT_GE(auditForm, 0);  // the module names its audit report's form
  window.PrintAuditForm();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].FormNo, auditForm);
  EXPECT_EQ(jobs[0].Slip, 0);
  EXPECT_EQ(jobs[0].Copies, 1);
  EXPECT_EQ(jobs[0].Pages.To, 30);
}

TEST_F(FinishWindow, WithoutPrintingJoinedThePrintCommandsStayDisabled) {
  // Replaces the joins with empty ones, so that the window has no print entries when it works out
  // its commands.
  prepare_ = [](TFrmFiscora2003Main& window) { window.FinishJoins = TFinishJoins{}; };
  TFrmFiscora2003Main& window = Start({SaveNewReturn("NoPrint.S03").string()});
  QTest::qWait(30);
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->objectName() == "AFilePrint" || action->objectName() == "AFormPrint") {
      EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    }
  }
}

TEST_F(FinishWindow, ThePropertiesOpenOnTheReturnsClient) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Properties.S03").string()});
  QAction* properties = MenuCommand(window, QStringLiteral("Properties / security..."));
  ASSERT_NE(properties, nullptr);
  // Filled while the dialog is open, as the dialog cannot be relied on once the command returns.
  // If the cast fails, the text stays empty and the last check fails as well.
  QString tab;
  AnswerModal(
      [&](QWidget& modal) {
        auto* dialog = dynamic_cast<TDlgQFFileProperties*>(&modal);
        ASSERT_NE(dialog, nullptr);
        tab = dialog->ClientTabs().tabText(dialog->ClientTabs().currentIndex());
        dialog->reject();
      },
      [&] { properties->trigger(); });
  // The ampersand marks the tab's access key and is part of the text Qt returns, so it belongs in
  // the comparison.
  EXPECT_TRUE(tab.startsWith(QStringLiteral("&1. ")));
}

TEST_F(FinishWindow, CompletingTheReturnInThePropertiesRecordsItInTheModulesHistory) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Completed.S03").string()});
  IKBClient* client = window.File()->GetClient();
  TKBCollection* history = client->GetHistoryRecords();
  const std::int32_t before = history->Count();
  QAction* properties = MenuCommand(window, QStringLiteral("Properties / security..."));
  AnswerModal(
      [&](QWidget& modal) {
        auto& dialog = dynamic_cast<TDlgQFFileProperties&>(modal);
        // The row is found by the status stored with it, not by its position. Setting the index in
        // code does not emit activated, which Qt sends only for a user's choice, so the next line
        // emits it to make the dialog react.
        dialog.ClientStatus().setCurrentIndex(dialog.ClientStatus().findData(csCompleted));
        dialog.ClientStatus().activated(dialog.ClientStatus().currentIndex());
        dialog.accept();
      },
      [&] { properties->trigger(); });
  EXPECT_EQ(client->Get_ClientStatus(), csCompleted);
  // Exactly one record more: completing must neither skip the history nor write to it twice.
  ASSERT_EQ(history->Count(), before + 1);
  bool completed = false;
  // Looks through all records, so the test does not depend on where the collection puts the new
  // one.
  for (std::int32_t i = 0; i < history->Count(); ++i) {
    completed = completed || static_cast<TClientHistoryRecord*>(history->At(i))->Action == caCompleted;
  }
  EXPECT_TRUE(completed);
  // Whether a completed return is locked is up to the module, so the client's lock is compared
  // with the form set's own answer and not with a fixed value.
  EXPECT_EQ(client->GetLocked() != 0, client->GetFormSet()->IsDataLocked(csCompleted, esUnknown));
}

TEST_F(FinishWindow, AnImportWithoutTheDataLinkSaysSoAndChangesNothing) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Import.S03").string()});
  QString warning;
  // Starts as true so that the false expected below can only come from the import.
  bool imported = true;
  AnswerModal(
      [&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        warning = box->text();
        box->accept();
      },
      [&] { imported = window.RunAccountingImport(1); });
  EXPECT_FALSE(imported);
  EXPECT_EQ(warning, QStringLiteral("Error loading Orvane DLL"));
}

TEST_F(FinishWindow, TheImportTakesTheDataLinkFromItsFolderAndSaysTheReturnTookNothing) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Link.S03").string()});
  // The folder has to be stored before the import runs, as the import looks there for the data
  // link.
  TRegIniFile(AppRegistryKey()).WriteString("DataLink", "Folder", DATALINK_DOUBLE_DIR);
  // Opening a library already loaded from the same path gives the same instance, so a script set
  // through this handle is the one the import meets. The handle is kept until the import is over,
  // so the library cannot be unloaded in between and lose the script.
  void* link = dlopen((std::string(DATALINK_DOUBLE_DIR) + "/libXBRG32.so").c_str(), RTLD_NOW);
  ASSERT_NE(link, nullptr);
  TXbrgDoubleScript script;
  script.Items = {{0, 125.5, 7}};
  reinterpret_cast<XbrgDoubleSetScriptFunction>(dlsym(link, kXbrgDoubleSetScript))(script);

  // Three windows are expected in this order, one answer each. The import still returns false
  // although the link was found, because the return took nothing from it.
  TModalAnswers answers({TModalAnswers::Accept, TModalAnswers::Accept, TModalAnswers::Accept});  // "Continue", then OK
  EXPECT_FALSE(window.RunAccountingImport(1));
  dlclose(link);
  const std::vector<QString>& seen = answers.Seen;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], QStringLiteral("Conduit Setup"));
  EXPECT_EQ(seen[1], QStringLiteral("Error loading SCD file"));  // none beside the program
  EXPECT_TRUE(seen[2].contains(QStringLiteral("the return was not changed"))) << seen[2].toStdString();
}

}  // namespace
