// The interview pane joined to the main window: its help, form and
// hypertext links reach the window's handlers, it follows the form in front
// in the interview and dual layouts, and a page it shows brings its form
// forward with the page's fields marked.
#include <optional>

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/testing/auditfeatureof.h"

#include "app/help/qt/helpwindow.h"
#include "app/host/forminfront.h"
#include "app/interview/pageshown.h"
#include "app/interview/qt/interviewpane.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/scheduletabview.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "framework/filer.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/tutorialdata.h"
#include "framework/stream.h"

namespace shellwindowtest {
namespace {

constexpr std::int32_t kWelcome = 112, kPersonal = 114, kNameAndReference = 115, kDateOfBirth = 116;
// The tax reference (a text) and the date of birth (a number) of SAInfo.
constexpr std::int16_t kTaxReferenceField = 0, kDateOfBirthField = 2;
// The help context of the main return's page.
constexpr std::int32_t kMainReturnHelp = 1011;

// Puts in place of a form of List a whole copy of its definition, which a
// test may change (a module's forms are read where they lie and answer as
// stored), and puts the form back when it ends.
class WholeFormInPlace {
 public:
  WholeFormInPlace(TFormInformationList& list, std::int32_t number) : list_(list) {
    while (index_ < list.Count() && list.Entry(index_)->Number != number) ++index_;
    TFormInformationAbstract& original = *list.Entry(index_);
    original_ = list.At(index_);
    TKBFiler written(std::make_unique<TMemoryStream>());
    original.WriteDefinition(written);
    written.SetPosition(0);
    copy_.Number = original.Number;
    copy_.Kind = original.Kind;
    copy_.ReadDefinition(written);
    copy_.List = &list;
    copy_.Language = original.GetLanguage();
    list.PutAt(index_, ObjectItem(&copy_));
  }
  ~WholeFormInPlace() { list_.PutAt(index_, original_); }
  TFormInformation& Form() { return copy_; }

 private:
  TFormInformationList& list_;
  std::int32_t index_ = 0;
  void* original_ = nullptr;
  TFormInformation copy_;
};

class InterviewOfMain : public ReturnWindow {
 protected:
  TFrmFiscora2003Main& StartWithReturn(std::int32_t layout) {
    layoutMode_ = layout;
    TFrmFiscora2003Main& window = Start({});
    HelpFeatureOf(window).ShowInformation = [this](const QString& text) { shown_.push_back(text.toStdString()); };
    EXPECT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
    return window;
  }
  TInterviewHost& Host() { return *dynamic_cast<TInterviewHost*>(window_->centralWidget()); }
  TNewTutorial& Pane() { return InterviewPane(*window_); }
  std::int32_t InterviewPage() { return Pane().Session().Location().Page; }
  std::int16_t FormInFront() {
    const std::optional<TPagePosition> shown = window_->FormInFront().Position();
    return shown ? shown->FormNo : std::int16_t{-1};
  }
  THTMLBrowser& BrowserInFront() { return *window_->FormInFront().Browser(); }
  // A focusable field of the form in front that is (or is not) asked on
  // some interview page.
  TFieldFrame* FieldInFront(bool asked, int skip = 0) {
    IKBFormSet& forms = *window_->File()->GetFormSet();
    for (TBasicFrame* frame : BrowserInFront().Viewer().CursorMatrix) {
      auto* field = dynamic_cast<TFieldFrame*>(frame);
      TFieldDictionaryItem* item = field != nullptr ? forms.FindFieldInfo(field->FieldRef) : nullptr;
      if (item == nullptr || !field->CanFocus()) continue;
      bool onInterview = false;
      for (const TXRef& link : item->Links)
        onInterview = onInterview || dynamic_cast<TTutorialSection*>(forms.GetFormInfo(link.Form, -1)) != nullptr;
      if (onInterview == asked && skip-- == 0) return field;
    }
    return nullptr;
  }
  // A field of the personal information's group on the form in front.
  TFieldFrame* PersonalField(std::uint8_t kind, std::int16_t index) {
    const auto group =
        static_cast<std::int16_t>(window_->File()->GetFormSet()->GetDataStructure()->IndexOfName("SAInfo"));
    for (TBasicFrame* frame : BrowserInFront().Viewer().CursorMatrix) {
      auto* field = dynamic_cast<TFieldFrame*>(frame);
      if (field != nullptr && field->FieldRef.Form == group && field->FieldRef.Kind == kind &&
          field->FieldRef.Field == index)
        return field;
    }
    return nullptr;
  }
  // The user clicks into the field: the form takes the keyboard focus.
  void Focus(TFieldFrame* field) {
    ASSERT_NE(field, nullptr);
    BrowserInFront().setFocus();
    ASSERT_TRUE(BrowserInFront().SetFocusFrame(field, 0, false));
  }
  void OpenForm(std::int16_t form, std::int32_t flags) {
    TPagePosition position;
    position.FormNo = form;
    ASSERT_TRUE(window_->Tabs().OpenForm(position, flags));
  }
  void ShowInterviewPage(std::int32_t page) {
    ASSERT_TRUE(Pane().ShowPage(kLinkInterviewPage, page, 0, false, THistoryMode::Record, 0, 0));
  }

  std::vector<std::string> shown_;
};

TEST_F(InterviewOfMain, ThePanesHelpFormAndHypertextLinksReachTheWindow) {
  TFrmFiscora2003Main& window = StartWithReturn(kLayoutDual);
  TNewTutorial& pane = Pane();
  ASSERT_NE(pane.Session().TutorialPage(), nullptr);
  pane.Session().TutorialPage()->HelpContext = kMainReturnHelp;
  QAction* help = Host().PrepareTabMenu().findChild<QAction*>(QStringLiteral("Help1"));
  ASSERT_NE(help, nullptr);
  help->trigger();  // the Prepare tab's "Help", as the pane's "More help..."
  ASSERT_NE(HelpFeatureOf(window).HelpWindow(), nullptr);
  EXPECT_TRUE(HelpFeatureOf(window).HelpWindow()->isVisible());
  EXPECT_NE(HelpFeatureOf(window).HelpWindow()->Content().toPlainText().indexOf("Box 10.1"), -1);

  THTMLBrowser& browser = pane.Browser();
  bool handled = false;
  TXRefAndFlags link;
  link.Kind = kLinkHelpContext;
  link.Target = 0;
  browser.OnHyperLink(browser, link, 0, 0, handled);
  EXPECT_EQ(shown_, std::vector<std::string>{"No online help available for this topic."});
  link.Kind = kLinkForm;
  link.Target = fields::SA100::kForm;
  browser.OnHyperLink(browser, link, 0, 0, handled);
  EXPECT_EQ(FormInFront(), fields::SA100::kForm) << "a form link opens its form";
  browser.OnHyperText(browser, "javascript:alert(1)", 0, handled);
  EXPECT_EQ(shown_.back(), "javascript:alert(1)");
  Close();
}

TEST_F(InterviewOfMain, TheInterviewFollowsTheFormInFrontInTheDualLayoutOnly) {
  TFrmFiscora2003Main& window = StartWithReturn(kLayoutDual);
  ShowInterviewPage(kWelcome);
  OpenForm(fields::SAInfo::kForm, kOpenToFront);
  EXPECT_EQ(InterviewPage(), kWelcome) << "a form opened for itself is not followed";
  OpenForm(fields::SA100::kForm, kOpenToFront | kOpenFocus | kOpenInterviewFollows);
  TFieldFrame* asked = FieldInFront(true);
  ASSERT_NE(asked, nullptr);
  Focus(asked);
  const std::int32_t mainReturnPage = InterviewPage();
  EXPECT_NE(mainReturnPage, kWelcome) << "a field focused on the form";

  // The user's tab: the personal form's focused field.
  const int personalTab = [&] {
    for (std::size_t i = 0; i < window.Tabs().Count(); ++i)
      if (window.Tabs().Tab(i).View->GetPosition().FormNo == fields::SAInfo::kForm)
        return window.FormTabControl().indexOf(TabWidgetOf(window.Tabs().Tab(i).View.get()));
    return -1;
  }();
  ASSERT_GE(personalTab, 0);
  window.FormTabControl().setCurrentIndex(personalTab);
  ASSERT_EQ(FormInFront(), fields::SAInfo::kForm);
  Focus(PersonalField(kQRefText, kTaxReferenceField));
  EXPECT_EQ(InterviewPage(), kNameAndReference);
  Focus(PersonalField(kQRefNumber, kDateOfBirthField));
  EXPECT_EQ(InterviewPage(), kDateOfBirth) << "the date of birth is asked on its own page";

  // A field asked nowhere: the pane leaves a form page for the first section,
  // else shows the section the form names, when it names one.
  OpenForm(fields::SA100::kForm, kOpenToFront | kOpenFocus);
  const std::int32_t before = InterviewPage();
  Focus(FieldInFront(false, 1));
  EXPECT_EQ(InterviewPage(), before) << "the form names no section: the interview stays";
  ASSERT_TRUE(Pane().ShowPage(kLinkForm, fields::SAInfo::kForm, 0, false, THistoryMode::Record, 0, 0));
  Focus(FieldInFront(false));
  EXPECT_EQ(InterviewPage(), kWelcome);
  // Put back before the window closes, which ends the module.
  std::optional<WholeFormInPlace> definition(std::in_place, *window.File()->GetFormSet()->GetFormInformationList(),
                                             fields::SA100::kForm);
  ASSERT_EQ(window.File()->GetFormSet()->GetFormInfo(fields::SA100::kForm, -1), &definition->Form());
  definition->Form().Attributes.Attribute37 = kPersonal;
  Focus(FieldInFront(false, 1));
  EXPECT_EQ(InterviewPage(), kPersonal);

  // The forms layout: the interview stays where it is.
  Host().LayoutActions()[kLayoutForms]->trigger();
  Focus(FieldInFront(true));
  EXPECT_EQ(InterviewPage(), kPersonal);
  definition.reset();
  Close();
}

// Opened in the interview layout, the return's forms stay behind the
// interview: the one in front is laid out only once it shows, and the
// interview shows the page that asks the field its layout focuses first.
TEST_F(InterviewOfMain, TheFormBehindTheInterviewIsLaidOutOnlyWhenItShowsAndStillFollowed) {
  const std::string saved = SaveNewReturn("Behind.S03").string();
  layoutMode_ = kLayoutInterview;
  TFrmFiscora2003Main& window = Start({saved});
  ASSERT_NE(window.File(), nullptr);
  QCoreApplication::processEvents();  // the commands' states, refreshed when the window idles
  THTMLBrowser& form = BrowserInFront();
  EXPECT_TRUE(form.LayoutPending()) << "the form behind the interview was laid out";
  const std::int32_t followed = InterviewPage();

  form.EnsureLaidOut();
  TQReference first;
  form.KBViewer().GetFocusedFieldRef(first);
  IKBFormSet& forms = *window.File()->GetFormSet();
  TFieldDictionaryItem* item = forms.FindFieldInfo(first);
  ASSERT_NE(item, nullptr) << "the form in front has a first field";
  std::int32_t asking = -1;
  for (const TXRef& link : item->Links)
    if (asking < 0 && dynamic_cast<TTutorialSection*>(forms.GetFormInfo(link.Form, -1)) != nullptr) asking = link.Form;
  ASSERT_GE(asking, 0) << "the first field is asked on an interview page";
  EXPECT_EQ(followed, asking);
  Close();
}

// What the user does to the panels goes into the layout in use: the
// auditor, the Tasks group's folding and the interview's help group; the
// layout brings them back.
TEST_F(InterviewOfMain, TheLayoutInUseKeepsThePanelsAsTheUserLeftThem) {
  TFrmFiscora2003Main& window = StartWithReturn(kLayoutDual);
  const TLayoutTable& table = Host().Layouts().Table();
  ASSERT_TRUE(table[kLayoutDual].NavigatorTasksMinimized) << "the dual layout starts with them folded";
  ASSERT_TRUE(Pane().HelpGroupMinimized());
  QToolButton* tasks = nullptr;
  for (QToolButton* button : window.TaskList().findChildren<QToolButton*>())
    if (button->text() == QStringLiteral("Tasks")) tasks = button;
  ASSERT_NE(tasks, nullptr);
  EXPECT_TRUE(window.TaskList().Minimized());
  QTest::mouseClick(tasks, Qt::LeftButton);
  QTest::mouseClick(&Pane().HelpGroupCaption(), Qt::LeftButton);
  AuditFeatureOf(window).ShowAuditor(true);
  EXPECT_FALSE(table[kLayoutDual].NavigatorTasksMinimized);
  EXPECT_FALSE(table[kLayoutDual].GuidepostHelpMinimized);
  EXPECT_TRUE(table[kLayoutDual].AuditorVisible);

  Host().LayoutActions()[kLayoutForms]->trigger();
  EXPECT_FALSE(AuditFeatureOf(window).Panel().isVisible()) << "the forms layout's own";
  EXPECT_EQ(table[kLayoutForms], InitialLayoutTable()[kLayoutForms]);
  Host().LayoutActions()[kLayoutDual]->trigger();
  EXPECT_TRUE(AuditFeatureOf(window).Panel().isVisible());
  EXPECT_FALSE(window.TaskList().Minimized());
  EXPECT_FALSE(Pane().HelpGroupMinimized());
  Close();
}

// The page's form comes forward; its fields are marked there in the page's
// style and its stopping place is set; a page naming no form marks the
// interview's own page.
TEST_F(InterviewOfMain, AShownPageBringsItsFormForwardWithItsFieldsMarked) {
  StartWithReturn(kLayoutDual);
  OpenForm(fields::SA100::kForm, kOpenToFront);
  TFieldFrame* box = FieldFrame(BrowserInFront(), fields::SA100::kBox11_1);
  ASSERT_NE(box, nullptr);
  OpenForm(fields::SAInfo::kForm, kOpenToFront);

  TTutorialData page;
  page.FormNumber = 0;
  page.PageLinks.push_back(TFormRef{.FormNo = box->Index * 65536 + fields::SA100::kForm});
  page.Option1 = 2;
  page.Location = MakePageLocation(fields::SA100::kForm, 0, 0, true);
  ASSERT_TRUE(Pane().OnPageShown);
  Pane().OnPageShown(true, page);
  EXPECT_EQ(FormInFront(), fields::SA100::kForm) << "the form of the page's first marked field";
  EXPECT_FALSE(BrowserInFront().Highlighter().Empty());
  EXPECT_EQ(BrowserInFront().TutorialStop(), page.Location);

  page.PageLinks.clear();
  page.FormNumber = fields::SAInfo::kForm;
  Pane().OnPageShown(true, page);
  EXPECT_EQ(FormInFront(), fields::SAInfo::kForm);
  EXPECT_TRUE(BrowserInFront().Highlighter().Empty());
  EXPECT_EQ(BrowserInFront().TutorialStop(), TPageLocation{}) << "the stop is on another form";

  page.FormNumber = 0;
  page.Location = {};
  Pane().OnPageShown(true, page);
  EXPECT_EQ(FormInFront(), fields::SAInfo::kForm) << "a page naming no form leaves the tabs alone";
  EXPECT_TRUE(Pane().Browser().Highlighter().Empty());
  Close();
}

}  // namespace
}  // namespace shellwindowtest
