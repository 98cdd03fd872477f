// The interview folder in the main window through its registration only:
// the pane it registers is the "Prepare" page and reaches the window
// through it, the page's tab menu prints the interview's form, and a
// window composed without the interview keeps an empty page that every
// layout still arranges; a page's actions run commands by their names.
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>

#include "app/host/importcommands.h"
#include "app/host/printcommands.h"
#include "app/host/printing.h"
#include "app/interview/interviewsession.h"
#include "app/interview/qt/interviewfeature.h"
#include "app/interview/qt/interviewpane.h"
#include "app/print/qt/printfeature.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "framework/module/ikbfile.h"

namespace {

using shellwindowtest::ChooseLayout;
using shellwindowtest::Interview;
using shellwindowtest::InterviewPane;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;

// The page's form number is the low word of an interview location's page.
constexpr std::int32_t kLocationFormMask = 0xFFFF;

class InterviewFeatureWindow : public ReturnWindow {
 protected:
  // A window of the features in the interview layout with a new return.
  TFrmFiscora2003Main& StartWithNewReturn() {
    layoutMode_ = kLayoutInterview;
    TFrmFiscora2003Main& window = Start({});
    EXPECT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
    Settle();
    return window;
  }
  static QAction* TabMenuAction(TFrmFiscora2003Main& window, const char* name) {
    for (QAction* action : Interview(window).PrepareTabMenu().actions())
      if (action->objectName() == QString::fromLatin1(name)) return action;
    return nullptr;
  }
};

TEST_F(InterviewFeatureWindow, WithOnlyTheInterviewFeatureThePreparePageIsItsJoinedPane) {
  features_ = {RegisterInterviewFeature};
  TFrmFiscora2003Main& window = StartWithNewReturn();
  TInterviewHost& host = Interview(window);
  TNewTutorial& pane = InterviewPane(window);
  ASSERT_EQ(host.PageInFront(), TInterviewPage::Prepare);
  EXPECT_TRUE(host.PageControl().currentWidget()->isAncestorOf(&pane));
  EXPECT_TRUE(pane.isVisible());
  EXPECT_EQ(pane.File(), window.File().Get()) << "the layout bound the pane to the new return";
  EXPECT_GE(pane.Session().Location().Page, 0) << "on the interview's first section";

  QAction* print = window.Features().Find("mnuPrintGuidepost");
  ASSERT_NE(print, nullptr) << "the tab menu's Print is a registered command";
  EXPECT_EQ(TabMenuAction(window, "mnuPrintGuidepost"), print);
  EXPECT_NE(TabMenuAction(window, "Help1"), nullptr);
  EXPECT_EQ(window.FinishPage(), nullptr) << "nothing registered the Finish page";
  EXPECT_EQ(window.Features().Find("AFilePrint"), nullptr);

  ASSERT_TRUE(pane.OnFinish);
  pane.OnFinish();  // the interview's last Next
  EXPECT_EQ(host.PageInFront(), TInterviewPage::Check);
}

TEST_F(InterviewFeatureWindow, WithoutTheInterviewFeatureThePreparePageStaysEmptyInEveryLayout) {
  features_ = {[](IFeatureHost& host) { RegisterPrintFeature(host); }};
  TFrmFiscora2003Main& window = StartWithNewReturn();
  TInterviewHost& host = Interview(window);
  EXPECT_EQ(host.Pane(), nullptr);
  EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("TutorialPanel")), nullptr);
  EXPECT_EQ(host.PageInFront(), TInterviewPage::Prepare) << "the return still takes the control past its start";
  EXPECT_TRUE(host.PrepareTabMenu().isEmpty());
  EXPECT_EQ(window.Features().Find("mnuPrintGuidepost"), nullptr);
  ChooseLayout(window, kLayoutDual);
  EXPECT_EQ(host.Layouts().LayoutIndex(), kLayoutDual);
  EXPECT_TRUE(window.FormTabControl().isVisible());
  ChooseLayout(window, kLayoutForms);
  EXPECT_EQ(host.Layouts().LayoutIndex(), kLayoutForms);
}

TEST_F(InterviewFeatureWindow, ThePrepareTabsPrintPrintsTheFormOfTheInterviewsPlace) {
  std::vector<TFormPrintRequest> jobs;
  RecordFormPrints(jobs);
  TFrmFiscora2003Main& window = StartWithNewReturn();
  const TInterviewLocation at = InterviewPane(window).Session().Location();
  ASSERT_GE(at.Page, 0);
  QAction* print = TabMenuAction(window, "mnuPrintGuidepost");
  ASSERT_NE(print, nullptr);
  print->trigger();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].FormNumber, at.Page & kLocationFormMask);
  EXPECT_EQ(jobs[0].Copy, at.Copy);
}

// Records the printing of the open return it is asked for.
class RecordedPrinting : public IPrinting {
 public:
  explicit RecordedPrinting(std::vector<std::string>& ran) : ran_(ran) {}
  bool PrintOpenReturn() override {
    ran_.push_back("print");
    return true;
  }
  void PrintLocationForm(const TPagePosition& /*location*/, TPrintKeys /*held*/) override {}
  void PrintAskedForm(const TPagePosition& /*position*/, std::uint8_t /*fieldCodeOption*/) override {}
  void PrintAuditForm() override {}

 private:
  std::vector<std::string>& ran_;
};

// A page's Print runs the printing offered, whichever feature offered it,
// and its accounting import the command added under its name; each goes on
// as it answers; a window where nobody added the import says so and the
// interview stays.
TEST_F(InterviewFeatureWindow, APagesPrintAndImportRunTheCommandsOfTheirNames) {
  std::vector<std::string> ran;
  RecordedPrinting printing(ran);
  features_ = {RegisterInterviewFeature, [&printing](IFeatureHost& host) { host.Offer<IPrinting>(&printing); }};
  TFrmFiscora2003Main& window = StartWithNewReturn();
  TNewTutorial& pane = InterviewPane(window);
  ASSERT_TRUE(pane.OnPageAction);
  IKBFormSet* forms = window.File()->GetFormSet();
  bool proceed = false;
  pane.OnPageAction(forms, proceed, pakPrint);
  EXPECT_TRUE(proceed);
  EXPECT_EQ(ran, std::vector<std::string>{"print"});

  proceed = true;
  pane.OnPageAction(forms, proceed, pakAccountingImport);
  EXPECT_FALSE(proceed) << "nobody added the accounting import";
  QStringList shown;
  for (QMessageBox* box : window.findChildren<QMessageBox*>()) shown << box->text();
  EXPECT_EQ(shown, QStringList{QStringLiteral("No command is named ") + QString::fromLatin1(kAccountingImportCommand)});
}

}  // namespace
