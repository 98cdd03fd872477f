// The guided interview in the main window with the real module: a question
// answered on its interview page shows on the form in the dual layout, and
// the answer, the layout and the interview's place survive saving and a
// restart.
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <QLabel>
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/finish/qt/finishsheet.h"
#include "app/interview/qt/interviewpane.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/shell/startpage/qt/startpageview.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"

namespace {

using shellwindowtest::Interview;
using shellwindowtest::InterviewPane;
using shellwindowtest::ReturnWindow;
namespace fs = std::filesystem;

// Interview page numbers as the session's location reports them. The numbers are not consecutive:
// in the first test Next goes from 112 to 114, then to 115 and 116.
constexpr std::int32_t kWelcome = 112, kPersonal = 114, kNameAndReference = 115, kDateOfBirth = 116;
constexpr char kReference[] = "1234567890";

// Finds the group by name in the open return's data structure, so the window must already have a
// file. The test calls it again for the second window instead of carrying the first window's
// reference over.
TQReference TaxReferenceField(TFrmFiscora2003Main& window) {
  TQReference ref = NoQReference();
  ref.Form = static_cast<std::int16_t>(window.File()->GetFormSet()->GetDataStructure()->IndexOfName("SAInfo"));
  ref.Kind = kQRefText;
  ref.Field = 0;
  return ref;
}

// Reads the answer from the return's data and not from any widget, so it shows what was stored
// whatever the screen displays. A group that can't be opened gives a marker text, which fails the
// comparison readably instead of dereferencing null.
std::string StoredText(TFrmFiscora2003Main& window, const TQReference& ref) {
  ISingleGroup* group = OpenForRead(window.File()->GetClient(), ref);
  return group != nullptr ? group->GetText(ref.Field) : std::string("<no group>");
}

// The text the form's field shows in the viewer of the tab with that form.
std::string ShownOnForm(TFrmFiscora2003Main& window, std::int16_t form, const TQReference& ref) {
  // Goes through the open tabs until one yields the field. A tab on the right form but without the
  // field does not end the search; later tabs are still tried.
  for (std::size_t i = 0; i < window.Tabs().Count(); ++i) {
    auto* view = dynamic_cast<TBrowserTabView*>(window.Tabs().Tab(i).View.get());
    // Tabs whose view is of another type give null from the cast and are skipped, as are tabs on
    // other forms.
    if (view == nullptr || view->GetPosition().FormNo != form) continue;
    for (TBasicFrame* frame : view->Browser().Viewer().CursorMatrix)
      if (auto* field = dynamic_cast<TFieldFrame*>(frame); field != nullptr && field->FieldRef == ref)
        return field->Text;
  }
  return "<no such field on an open form>";
}

TEST_F(ReturnWindow, AnInterviewAnswerShowsOnTheFormAndSurvivesSavingAndARestart) {
  layoutMode_ = kLayoutInterview;
  TFrmFiscora2003Main& window = Start({});
  IKBModule* module = window.Manager().GetCurrentModule(0).Get();
  ASSERT_TRUE(window.Commands().NewReturn(module));
  TInterviewHost& host = Interview(window);
  TNewTutorial& pane = InterviewPane(window);
  EXPECT_EQ(host.PageInFront(), TInterviewPage::Prepare) << "a return takes the interview past its start page";
  EXPECT_EQ(host.Layouts().LayoutIndex(), kLayoutInterview);
  EXPECT_FALSE(window.FormTabControl().isVisible());
  // No click has been made yet: opening the return alone has brought the interview to page 115.
  EXPECT_EQ(pane.Session().Location().Page, kNameAndReference)
      << "the interview follows the focused field of the form in front";
  // Previous leads from 115 straight to 112, although Next passes through 114 on the way back up,
  // so it does not simply reverse the order of Next.
  QTest::mouseClick(&pane.PreviousButton(), Qt::LeftButton);
  ASSERT_EQ(pane.Session().Location().Page, kWelcome);

  QTest::mouseClick(&pane.NextButton(), Qt::LeftButton);
  EXPECT_EQ(pane.Session().Location().Page, kPersonal);
  QTest::mouseClick(&pane.NextButton(), Qt::LeftButton);
  ASSERT_EQ(pane.Session().Location().Page, kNameAndReference);
  THTMLBrowser& browser = pane.Browser();
  const TQReference reference = TaxReferenceField(window);
  // Searched only once page 115 is confirmed, because the matrix belongs to the page the pane is
  // showing. The loop has no break, so the last matching frame would win.
  TFieldFrame* answer = nullptr;
  for (TBasicFrame* frame : browser.Viewer().CursorMatrix)
    if (auto* field = dynamic_cast<TFieldFrame*>(frame); field != nullptr && field->FieldRef == reference)
      answer = field;
  ASSERT_NE(answer, nullptr);
  // The field needs the focus before the keys are sent, as they go to the browser's editor and not
  // to the field itself.
  ASSERT_TRUE(browser.SetFocusFrame(answer, 0, false));
  QTest::keyClicks(browser.Editor(), kReference);
  QTest::mouseClick(&pane.NextButton(), Qt::LeftButton);
  EXPECT_EQ(pane.Session().Location().Page, kDateOfBirth);
  // Read after Next has left the page, so the check does not depend on typing alone having stored
  // the text.
  EXPECT_EQ(StoredText(window, reference), kReference);

  host.LayoutActions()[kLayoutDual]->trigger();
  EXPECT_EQ(host.Layouts().LayoutIndex(), kLayoutDual);
  EXPECT_TRUE(window.FormTabControl().isVisible());
  EXPECT_TRUE(pane.isVisible());
  // Compares the text of the form's own field frame, where the earlier check read only the stored
  // data.
  EXPECT_EQ(ShownOnForm(window, fields::SAInfo::kForm, reference), kReference) << "the form follows the interview";

  const fs::path path = home_.Home() / "Interview.S03";
  // The save dialog's answer has to be in place before the save command runs.
  dialogs_->saveAs = Utf8ToWide(path.string());
  ASSERT_TRUE(window.Commands().SaveReturn(false));
  // Ends the first window. Its host, pane, browser and field frame must not be used below, which
  // is why everything is fetched anew from the second window.
  Close();

  layoutMode_ = -1;  // as the window left it
  TFrmFiscora2003Main& again = Start({path.string()});
  ASSERT_TRUE(again.File());
  TInterviewHost& hostAgain = Interview(again);
  EXPECT_EQ(hostAgain.Layouts().LayoutMode(), kLayoutDual) << "the layout is kept across starts";
  EXPECT_EQ(StoredText(again, TaxReferenceField(again)), kReference);
  EXPECT_EQ(hostAgain.PageInFront(), TInterviewPage::Prepare);
  EXPECT_EQ(InterviewPane(again).Session().Location().Page, kDateOfBirth) << "the interview resumes where it was left";
  EXPECT_TRUE(InterviewPane(again).PreviousButton().isEnabled()) << "and its history came with the return";
  // The picture is compared while the Prepare page is in front in the dual layout, so this must
  // come before the switch to Check.
  ExpectLooksLikeReference(again, "app/program/tests/window/interviewwindow.png");

  // "Check" hosts the audit walk, built as the page first comes forward,
  // which shows its current message as the page comes forward; the walk's
  // Finish brings the Finish sheet forward.
  const auto walkPanes = [&again] {
    int count = 0;
    // Searches the whole widget tree, hidden widgets included, and adds 1 for each successful
    // cast, so a pane built but not shown would count too.
    for (QWidget* widget : again.findChildren<QWidget*>()) count += dynamic_cast<TFrameAudit*>(widget) != nullptr;
    return count;
  };
  EXPECT_EQ(walkPanes(), 0) << "the walk pane waits until the Check page is first shown";
  hostAgain.ShowInterviewPage(TInterviewPage::Check);
  EXPECT_EQ(walkPanes(), 1);
  // Fetched only after the Check page was shown, since the count before that is 0.
  TFrameAudit& walk = AuditWalkOf(again);
  EXPECT_TRUE(walk.isVisible());
  EXPECT_EQ(hostAgain.Layouts().LayoutIndex(), kLayoutDual);
  EXPECT_FALSE(walk.ErrorDescription().text().isEmpty()) << "the return's first audit message";
  EXPECT_FALSE(walk.ErrorForm().text().isEmpty());
  // (Its button offers it only once no message is left.)
  ASSERT_TRUE(walk.OnAuditFinish);
  // Must precede the finish call, after which the pane is expected to exist.
  EXPECT_FALSE(again.Features().PaneBuilt(kFinishPane)) << "the Finish page waits until it is first shown";
  walk.OnAuditFinish();
  EXPECT_EQ(hostAgain.PageInFront(), TInterviewPage::Finish);
  EXPECT_TRUE(again.Features().PaneBuilt(kFinishPane));
  EXPECT_TRUE(shellwindowtest::FinishSheetOf(again).isVisible());
}

TEST_F(ReturnWindow, WithoutAReturnTheStartPageFillsTheWindowInEveryLayout) {
  layoutMode_ = kLayoutForms;
  TFrmFiscora2003Main& window = Start({});
  TInterviewHost& host = Interview(window);
  EXPECT_EQ(host.PageInFront(), TInterviewPage::Start);
  // The index is the layout in effect and the mode the one chosen: without a return the interview
  // layout is used, while the forms layout stays remembered as the choice.
  EXPECT_EQ(host.Layouts().LayoutIndex(), kLayoutInterview);
  EXPECT_EQ(host.Layouts().LayoutMode(), kLayoutForms);
  EXPECT_TRUE(window.StartPage().isVisible());
  EXPECT_FALSE(window.FormTabControl().isVisible());
}

}  // namespace
