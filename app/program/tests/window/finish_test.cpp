// The finish commands of the main window with the real module: the Finish
// page follows the return, F12 prints the form in front through the print
// entries joined to the window, the properties open on the return's
// client, and the accounting import without a data link says so.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/filing/qt/dialog/dlgfilebyinternet.h"
#include "app/finish/finishpage.h"
#include "app/help/qt/helpwindow.h"
#include "app/help/updatercontrol.h"
#include "app/host/importcommands.h"
#include "app/host/printcommands.h"
#include "app/host/printing.h"
#include "app/import/testing/xbrg32double.h"
#include "app/lib/controls/qt/extlistview.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/printer/qt/testing/poppler.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/print/run/qt/dlgprintstatus.h"
#include "app/print/run/qt/pdfoutput.h"
#include "app/print/selection/qt/dlgprintoneform.h"
#include "app/print/selection/qt/dlgprintselection.h"
#include "app/print/selection/qt/selectiontree.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "qtshared/testing/modaldriver.h"

#include "app/finish/finishtexts.h"
#include "app/finish/qt/dlgfileproperties.h"
#include "app/finish/qt/finishsheet.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formtabs.h"
#include "framework/header/clientinfo.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/variantarray.h"
#include "qtshared/testing/guardedwait.h"

namespace {

using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
namespace fs = std::filesystem;

// Runs Answer on the next modal window that opens while Run runs.
void AnswerModal(const std::function<void(QWidget&)>& answer, const std::function<void()>& run) {
  qttesting::TModalDriver answers;
  answers.ThenAny(answer);
  run();
  EXPECT_EQ(answers.Answered(), 1u);
}

// The PDF printer's file name, answered without a dialog.
class NamedPdf : public TPdfNamePrompt {
 public:
  explicit NamedPdf(std::string name) : name_(std::move(name)) {}
  std::optional<std::string> AskFileName(const std::string&) override { return name_; }
  void ShowInvalidFolder() override {}
  bool ConfirmOverwrite() override { return true; }

 private:
  std::string name_;
};

// Records the update checks the window starts instead of starting them.
class RecordedUpdater : public help::IUpdaterHost {
 public:
  explicit RecordedUpdater(int& started) : started_(started) {}
  void StartProgram(const std::string&, const std::vector<std::string>&) override { ++started_; }
  void SendToRunningUpdater(const std::string&) override { ++started_; }
  double Now() override { return 37700.5; }

 private:
  int& started_;
};

QAction* NamedAction(TFrmFiscora2003Main& window, const char* name) {
  return window.findChild<QAction*>(QString::fromLatin1(name));
}

class FinishWindow : public ReturnWindow {
 protected:
  // The window's update reminder answered by the test, its checks recorded.
  void AnswerUpdateReminder(TFrmFiscora2003Main& window, help::TUpdateAnswer answer) {
    shellwindowtest::HelpFeatureOf(window).SetUpdaterHost(std::make_unique<RecordedUpdater>(updateChecks));
    shellwindowtest::HelpFeatureOf(window).AskUpdate = [this, answer](const std::string& text) {
      reminders.push_back(text);
      return answer;
    };
  }
  // The page the help window shows, which is then closed; "none" without one.
  std::string HelpPageShown() {
    help::TDlgVadaDoru* help = shellwindowtest::HelpFeatureOf(*window_).HelpWindow();
    if (help == nullptr || !help->isVisible()) return "none";
    const std::string url = help->URL();
    help->close();
    return url.substr(url.find_last_of('/') + 1);
  }
  static void ClickHelp(QDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "Help") QTest::mouseClick(button, Qt::LeftButton);
  }
  std::vector<std::string> reminders;
  int updateChecks = 0;

  // Single forms recorded instead of printed.
  void JoinPrinting() { RecordFormPrints(jobs); }
  std::vector<TFormPrintRequest> jobs;
};

TEST_F(FinishWindow, TheFinishPageFollowsTheReturnAndTheInternetChoice) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Finish.S03").string()});
  IKBClient* client = window.File()->GetClient();
  TFinishSheet& sheet = shellwindowtest::FinishSheetOf(window);
  // The update program lies beside the program and has never checked: the
  // reminder stands first.
  const std::string expected = std::string(UpdateReminder()) +
                               (client->HasNoAuditMessages(-1) ? finish_text::kReadyForPaper : finish_text::kHasErrors);
  EXPECT_EQ(sheet.ReturnStatus().text(), QString::fromLatin1(expected.c_str()).replace('\r', '\n'));
  EXPECT_TRUE(sheet.PaperFile().isChecked());
  QAction* fileByInternet = MenuCommand(window, QStringLiteral("File by internet..."));
  ASSERT_NE(fileByInternet, nullptr);
  Settle();
  EXPECT_FALSE(fileByInternet->isEnabled());

  sheet.setGeometry(0, 0, 560, 400);
  sheet.show();
  QTest::mouseClick(&sheet.InternetFile(), Qt::LeftButton, {}, QPoint(5, sheet.InternetFile().height() / 2));
  Settle();
  EXPECT_EQ(client->GetInformationValue(kInfoFilingMethod)->GetInteger(), 1);
  EXPECT_TRUE(sheet.InternetFile().isChecked());
  EXPECT_FALSE(sheet.PaperFile().isChecked());
  EXPECT_TRUE(fileByInternet->isEnabled());
  // The filing panels follow their command state, kept on the finish folder's hidden command.
  EXPECT_EQ(sheet.InternetFile().isVisibleTo(&sheet), NamedAction(window, "AFinishFilingPanels")->isEnabled());
}

// While the return is to be filed on paper, File by internet says what
// enables it: its hint in the status bar and the tip of the Finish page's
// button name the filing method to choose; once chosen, the usual hint.
TEST_F(FinishWindow, DisabledFileByInternetSaysWhichFilingMethodEnablesIt) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Explain.S03").string()});
  TFinishSheet& sheet = shellwindowtest::FinishSheetOf(window);
  QAction* fileByInternet = MenuCommand(window, QStringLiteral("File by internet..."));
  ASSERT_NE(fileByInternet, nullptr);
  QToolButton* button = nullptr;
  for (QToolButton* candidate : sheet.findChildren<QToolButton*>())
    if (candidate->defaultAction() == fileByInternet) button = candidate;
  ASSERT_NE(button, nullptr);
  Settle();
  ASSERT_FALSE(fileByInternet->isEnabled());
  const QString method = sheet.InternetFile().text();
  EXPECT_TRUE(fileByInternet->statusTip().contains(method)) << fileByInternet->statusTip().toStdString();
  EXPECT_TRUE(button->toolTip().contains(method)) << button->toolTip().toStdString();
  fileByInternet->showStatusText(&window);
  EXPECT_TRUE(window.statusBar()->currentMessage().contains(method));

  sheet.setGeometry(0, 0, 560, 400);
  sheet.show();
  QTest::mouseClick(&sheet.InternetFile(), Qt::LeftButton, {}, QPoint(5, sheet.InternetFile().height() / 2));
  Settle();
  ASSERT_TRUE(fileByInternet->isEnabled());
  EXPECT_EQ(fileByInternet->statusTip(), QStringLiteral("File this return electronically using the internet"));
  EXPECT_FALSE(button->toolTip().contains(method));
}

TEST_F(FinishWindow, F12PrintsTheWholeFormAndShiftCtrlF12TheFieldCodes) {
  JoinPrinting();
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Print.S03").string()});
  ASSERT_TRUE(qttesting::WaitForWindowActive(&window));
  ASSERT_NE(QApplication::focusWidget(), nullptr);  // the page in front has the keys
  QTest::keyClick(&window, Qt::Key_F12);
  QTest::keyClick(&window, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].FormNumber, window.Tabs().FrontView()->GetPosition().FormNo);
  EXPECT_EQ(jobs[0].PageFrom, 0);
  EXPECT_EQ(jobs[0].PageTo, 30);
  EXPECT_EQ(jobs[0].FieldCodeOption, fcoNone);
  EXPECT_EQ(jobs[1].FieldCodeOption, fcoFieldCode);
}

// F12 opens "Print One Form"; pages 2 to 3 chosen on the PDF printer print
// those two pages of the form in front, through the print run.
TEST_F(FinishWindow, F12PrintsTheChosenPagesOfTheFormIntoThePdf) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Pages.S03").string()});
  ASSERT_TRUE(qttesting::WaitForWindowActive(&window));
  TPagePosition mainReturn;
  mainReturn.FormNo = fields::SA100::kForm;
  ASSERT_TRUE(window.Tabs().OpenForm(mainReturn, kOpenToFront | kOpenFocus));
  const fs::path pdf = home_.Temp() / "pages.pdf";
  shellwindowtest::PrintFeatureOf(window).SetPdfPrompt(std::make_unique<NamedPdf>(pdf.string()));
  const int pdfPrinter = PDFPrinterIndex(KBPrinter());
  ASSERT_GE(pdfPrinter, 0);
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgPrintOneForm>([&](TDlgPrintOneForm& dialog) {
    dialog.Printers().setCurrentIndex(pdfPrinter);
    dialog.ToPage().setValue(3);
    dialog.FromPage().setValue(2);
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  dialogs.LetRun<TDlgPrintStatus>();
  QTest::keyClick(&window, Qt::Key_F12);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(dialogs.Unexpected, 0);
  ASSERT_TRUE(fs::exists(pdf));
  const QString info = Poppler("pdfinfo", {QString::fromStdString(pdf.string())});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
  const QString text = Poppler("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
  EXPECT_TRUE(text.contains("Question 10: Income from UK savings")) << "page 2";
  EXPECT_FALSE(text.contains("Question 1: Employment")) << "page 1 left out";
}

// Print asks the update reminder first; Yes starts the check and prints
// nothing, No goes on to the pre-file warning over the family, and stopping
// there prints nothing.
TEST_F(FinishWindow, PrintTheReturnRemindsOfTheUpdateThenWarnsOfTheAudit) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Remind.S03").string()});
  Settle();
  QAction* print = NamedAction(window, "AFilePrint");
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(print->isEnabled());
  {
    AnswerUpdateReminder(window, help::TUpdateAnswer::Yes);
    qttesting::TModalDriver dialogs;  // no dialog at all
    print->trigger();
    EXPECT_EQ(reminders, std::vector<std::string>{help::kUpdateReminder});
    EXPECT_EQ(updateChecks, 1);
    Settle();
    EXPECT_EQ(dialogs.Unexpected, 0);
  }
  AnswerUpdateReminder(window, help::TUpdateAnswer::No);
  qttesting::TModalDriver dialogs;
  QString warning;
  dialogs.Then<TDlgPreFileWarning>([&](TDlgPreFileWarning& dialog) {
    warning = dialog.windowTitle();
    dialog.reject();
  });
  print->trigger();
  EXPECT_EQ(reminders.size(), 2u);
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(warning, QString::fromLatin1(kPreFileWarningCaption));
  Settle();
  EXPECT_EQ(dialogs.Unexpected, 0) << "no print selection after the warning's Cancel";
}

// File by internet shows the pre-file warning first; the filing dialog opens
// only when the user goes on.
TEST_F(FinishWindow, FilingByInternetWarnsOfTheAuditBeforeTheFilingDialog) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("File.S03").string()});
  window.File()->GetClient()->GetInformationValue(kInfoFilingMethod)->SetInteger(1);  // internet filing
  window.File()->Recalculate();
  Settle();
  QAction* fileByInternet = NamedAction(window, "AFileFileByInternet");
  ASSERT_TRUE(fileByInternet->isEnabled());
  AnswerUpdateReminder(window, help::TUpdateAnswer::No);
  for (const bool goOn : {false, true}) {
    qttesting::TModalDriver dialogs;
    dialogs.Then<TDlgPreFileWarning>([goOn](TDlgPreFileWarning& dialog) { goOn ? dialog.accept() : dialog.reject(); });
    bool filingShown = false;
    if (goOn)
      dialogs.Then<TDlgFileByInternet>([&](TDlgFileByInternet& dialog) {
        filingShown = true;
        dialog.reject();
      });
    fileByInternet->trigger();
    EXPECT_TRUE(dialogs.Done()) << goOn;
    EXPECT_EQ(filingShown, goOn);
    Settle();
    EXPECT_EQ(dialogs.Unexpected, 0) << goOn;
  }
}

// The Help buttons of Print Setup and of the properties, and F1 on one of
// their controls, open the program's help at that dialog's page.
TEST_F(FinishWindow, PrintSetupAndPropertiesHelpGoesThroughTheWindowsHelp) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Help.S03").string()});
  std::vector<std::string> pages;
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgPrintSetup>([&](TDlgPrintSetup& dialog) {
    ClickHelp(dialog);
    pages.push_back(HelpPageShown());
    QTest::keyClick(static_cast<QWidget*>(&dialog.PrinterList()), Qt::Key_F1);
    pages.push_back(HelpPageShown());
    dialog.reject();
  });
  dialogs.Then<TDlgQFFileProperties>([&](TDlgQFFileProperties& dialog) {
    ClickHelp(dialog);
    pages.push_back(HelpPageShown());
    QTest::keyClick(dialog.findChild<QWidget*>("PasswordEdit"), Qt::Key_F1);
    pages.push_back(HelpPageShown());
    dialog.reject();
  });
  NamedAction(window, "AFilePrintSetup")->trigger();
  NamedAction(window, "AFileProperties")->trigger();
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(dialogs.Unexpected, 0);
  EXPECT_EQ(pages,
            (std::vector<std::string>{"printsetup.html", "printsetup.html", "properties.html", "properties.html"}));
}

// Print Selection's Help button and F1 on its tree open the printing page
// of the program's help.
TEST_F(FinishWindow, PrintSelectionsHelpGoesThroughTheWindowsHelp) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Selection.S03").string()});
  AnswerUpdateReminder(window, help::TUpdateAnswer::No);
  std::vector<std::string> pages;
  qttesting::TModalDriver dialogs;
  dialogs.Then<TDlgPreFileWarning>([](TDlgPreFileWarning& dialog) { dialog.accept(); });
  dialogs.Then<TDlgPrintSelection>([&](TDlgPrintSelection& dialog) {
    ClickHelp(dialog);
    pages.push_back(HelpPageShown());
    QTest::keyClick(static_cast<QWidget*>(&dialog.PrintTree()), Qt::Key_F1);
    pages.push_back(HelpPageShown());
    dialog.reject();
  });
  Settle();
  NamedAction(window, "AFilePrint")->trigger();
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(dialogs.Unexpected, 0);
  EXPECT_EQ(pages, (std::vector<std::string>{"printing.html", "printing.html"}));
}

TEST_F(FinishWindow, TheAuditPopUpsPrintPrintsTheAuditFormOnce) {
  JoinPrinting();
  IFeatureHost* host = nullptr;
  features_.push_back([&host](IFeatureHost& registered) { host = &registered; });
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Audit.S03").string()});
  const std::int32_t auditForm = window.File()->GetFormSet()->GetAuditFormNumber();
  ASSERT_GE(auditForm, 0);  // the module names its audit report's form
  ASSERT_NE(host, nullptr);
  IPrinting* printing = host->Service<IPrinting>();
  ASSERT_NE(printing, nullptr);
  printing->PrintAuditForm();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].FormNumber, auditForm);
  EXPECT_EQ(jobs[0].Copy, 0);
  EXPECT_EQ(jobs[0].Copies, 1);
  EXPECT_EQ(jobs[0].PageTo, 30);
}

// Without the print feature there is no File > Print nor Form > Print, and
// the Finish page's Print stays disabled.
TEST_F(FinishWindow, WithoutThePrintFeatureThePrintCommandsAreMissingOrDisabled) {
  features_ = {[](IFeatureHost& host) { RegisterFinishFeature(host); }};
  TFrmFiscora2003Main& window = Start({SaveNewReturn("NoPrint.S03").string()});
  Settle();
  EXPECT_EQ(NamedAction(window, "AFilePrint"), nullptr);
  EXPECT_EQ(MenuCommand(window, QStringLiteral("Print setup...")), nullptr);
  EXPECT_EQ(NamedAction(window, "AFormPrint"), nullptr);
  bool pagePrintFound = false;
  for (QToolButton* button : shellwindowtest::FinishSheetOf(window).findChildren<QToolButton*>()) {
    if (button->defaultAction() == nullptr || button->defaultAction()->text() != "Print") continue;
    pagePrintFound = true;
    EXPECT_FALSE(button->isEnabled());
  }
  EXPECT_TRUE(pagePrintFound);
}

// With only the print feature (and the help that reminds of the update)
// registered, File > Print and Form > Print are the print folder's commands:
// File > Print reaches the print entries' pre-file warning, and the finish
// folder's commands are not there.
TEST_F(FinishWindow, WithOnlyThePrintFeatureFilePrintIsThePrintFoldersCommand) {
  features_ = {[](IFeatureHost& host) { RegisterHelpFeature(host); },
               [](IFeatureHost& host) { RegisterPrintFeature(host); }};
  TFrmFiscora2003Main& window = Start({SaveNewReturn("OnlyPrint.S03").string()});
  Settle();
  EXPECT_EQ(NamedAction(window, "AFileFileByInternet"), nullptr);
  EXPECT_NE(NamedAction(window, "AFormPrint"), nullptr);
  EXPECT_EQ(window.FinishPage(), nullptr);
  QAction* print = MenuCommand(window, QStringLiteral("Print"));
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->objectName(), "AFilePrint");
  ASSERT_TRUE(print->isEnabled());
  AnswerUpdateReminder(window, help::TUpdateAnswer::No);
  qttesting::TModalDriver dialogs;
  bool warned = false;
  dialogs.Then<TDlgPreFileWarning>([&warned](TDlgPreFileWarning& dialog) {
    warned = true;
    dialog.reject();
  });
  print->trigger();
  EXPECT_TRUE(warned);
  EXPECT_EQ(reminders.size(), 1u);
  Settle();
  EXPECT_EQ(dialogs.Unexpected, 0);
}

TEST_F(FinishWindow, ThePropertiesOpenOnTheReturnsClient) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Properties.S03").string()});
  QAction* properties = MenuCommand(window, QStringLiteral("Properties / security..."));
  ASSERT_NE(properties, nullptr);
  QString tab;
  AnswerModal(
      [&](QWidget& modal) {
        auto* dialog = dynamic_cast<TDlgQFFileProperties*>(&modal);
        ASSERT_NE(dialog, nullptr);
        tab = dialog->ClientTabs().tabText(dialog->ClientTabs().currentIndex());
        dialog->reject();
      },
      [&] { properties->trigger(); });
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
        dialog.ClientStatus().setCurrentIndex(dialog.ClientStatus().findData(csCompleted));
        dialog.ClientStatus().activated(dialog.ClientStatus().currentIndex());
        dialog.accept();
      },
      [&] { properties->trigger(); });
  EXPECT_EQ(client->Get_ClientStatus(), csCompleted);
  ASSERT_EQ(history->Count(), before + 1);
  bool completed = false;
  for (std::int32_t i = 0; i < history->Count(); ++i) {
    completed = completed || static_cast<TClientHistoryRecord*>(history->At(i))->Action == caCompleted;
  }
  EXPECT_TRUE(completed);
  EXPECT_EQ(client->GetLocked() != 0, client->GetFormSet()->IsDataLocked(csCompleted, esUnknown));
}

TEST_F(FinishWindow, AnImportWithoutTheDataLinkSaysSoAndChangesNothing) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Import.S03").string()});
  QString warning;
  bool imported = true;
  AnswerModal(
      [&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        warning = box->text();
        box->accept();
      },
      [&] { imported = window.Features().Run(kAccountingImportCommand); });
  EXPECT_FALSE(imported);
  EXPECT_EQ(warning, QStringLiteral("Error loading Orvane DLL"));
}

TEST_F(FinishWindow, TheImportTakesTheDataLinkFromItsFolderAndSaysTheReturnTookNothing) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Link.S03").string()});
  TRegIniFile(AppRegistryKey()).WriteString("DataLink", "Folder", DATALINK_DOUBLE_DIR);
  void* link = dlopen((std::string(DATALINK_DOUBLE_DIR) + "/libXBRG32.so").c_str(), RTLD_NOW);
  ASSERT_NE(link, nullptr);
  TXbrgDoubleScript script;
  script.Items = {{0, 125.5, 7}};
  reinterpret_cast<XbrgDoubleSetScriptFunction>(dlsym(link, kXbrgDoubleSetScript))(script);

  qttesting::TModalDriver answers;  // "Continue", then OK
  answers.ThenAny(qttesting::TModalDriver::Accept)
      .ThenAny(qttesting::TModalDriver::Accept)
      .ThenAny(qttesting::TModalDriver::Accept);
  EXPECT_FALSE(window.Features().Run(kAccountingImportCommand));
  dlclose(link);
  const std::vector<QString>& seen = answers.Seen;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], QStringLiteral("Conduit Setup"));
  EXPECT_EQ(seen[1], QStringLiteral("Error loading SCD file"));  // none beside the program
  EXPECT_TRUE(seen[2].contains(QStringLiteral("the return was not changed"))) << seen[2].toStdString();
}

}  // namespace
