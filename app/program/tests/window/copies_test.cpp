// Copies of a multi-copy form with the real module, driven as a user would:
// the self-employment pages opened from the navigator, from Form > New form
// and from the Tasks group each take entries, and the saved file holds every
// copy; the navigator, Next copy and the audit walk reach each copy, and in
// a couple's return Form > Spouse reaches the spouse's pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/audit/qt/auditlistbox.h"
#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/host/forminfront.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/writegate.h"
#include "framework/auditrecord.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa103.h"

namespace {

using shellwindowtest::MenuCommand;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
namespace fs = std::filesystem;

// The self-employment pages, one copy per business.
constexpr std::int16_t kSelfEmploymentForm = fields::SA103::kForm;
// Its text box 3.1, the business name.
constexpr std::int16_t kBusinessName = fields::SA103::kBox3_1Text;
// "Please complete your self employment address.", one per copy, with the
// address boxes circled.
constexpr std::int32_t kAddressMissing = 441;

class CopiesWindow : public ReturnWindow {
 protected:
  // The self-employment group of the client: its data-structure index.
  std::int16_t SelfEmploymentGroup(IKBClient& client) {
    return static_cast<std::int16_t>(client.GetFormSet()->GetDataStructure()->IndexOfName("SA103"));
  }
  std::int32_t SelfEmploymentCopies(IKBClient& client) {
    return client.GetCopyCount(client.GetFormDef(kSelfEmploymentForm)->GetGroupId());
  }
  std::string BusinessName(IKBClient& client, std::int16_t copy) {
    TQReference ref = NoQReference();
    ref.Form = SelfEmploymentGroup(client);
    ref.Copy = static_cast<std::uint8_t>(copy);
    ref.Kind = kQRefText;
    ref.Field = kBusinessName;
    ISingleGroup* group = OpenForRead(&client, ref);
    return group != nullptr ? group->GetText(ref.Field) : std::string("<no copy>");
  }
  THTMLBrowser* FrontBrowser() { return window_->FormInFront().Browser(); }
  TPagePosition FrontPosition() { return *window_->FormInFront().Position(); }
  // The text box of the group's field on the page in the browser.
  TFieldFrame* TextBox(THTMLBrowser& browser, const char* groupName, std::int16_t field) {
    const std::int32_t group = window_->File()->GetClient()->GetFormSet()->GetDataStructure()->IndexOfName(groupName);
    for (TBasicFrame* frame : browser.Viewer().CursorMatrix) {
      auto* f = dynamic_cast<TFieldFrame*>(frame);
      if (f != nullptr && f->FieldRef.Field == field && QRefValueKind(f->FieldRef) == kQRefText &&
          f->FieldRef.Form == group)
        return f;
    }
    return nullptr;
  }
  // Types the text into the box of the form in front and leaves it with Tab.
  void TypeInto(std::int16_t formNo, const char* groupName, std::int16_t field, const char* text) {
    THTMLBrowser* browser = FrontBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->Viewer().FormNumber, formNo);
    TFieldFrame* box = TextBox(*browser, groupName, field);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(browser->SetFocusFrame(box, 0, false));
    QTest::keyClicks(browser->Editor(), text);
    QTest::keyClick(browser->Editor(), Qt::Key_Tab);
    Settle();
  }
  // Types the name into box 3.1 of the self-employment page in front.
  void TypeBusinessName(const char* name) { TypeInto(kSelfEmploymentForm, "SA103", kBusinessName, name); }
  // The navigator's entries whose caption starts with the text.
  static std::vector<QTreeWidgetItem*> NavigatorItems(QTreeWidget& tree, const QString& prefix) {
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
      QTreeWidgetItem* group = tree.topLevelItem(i);
      for (int j = 0; j < group->childCount(); ++j)
        if (group->child(j)->text(0).startsWith(prefix)) items.push_back(group->child(j));
    }
    return items;
  }
  // F9 through the shown auditor's messages up to the second copy's
  // missing address.
  void WalkToSecondCopysAddressMessage() {
    const std::int32_t messages = AuditFeatureOf(*window_).Panel().AuditBox().Model().Count();
    for (std::int32_t walked = 0; walked < messages; ++walked) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
      Settle();
      const std::optional<TAuditRef>& chosen = AuditFeatureOf(*window_).Selected();
      if (chosen && chosen->MessageNo == kAddressMissing && chosen->Ref.Copy == 1) break;
    }
    ASSERT_TRUE(AuditFeatureOf(*window_).Selected().has_value());
    ASSERT_EQ(AuditFeatureOf(*window_).Selected()->MessageNo, kAddressMissing);
    ASSERT_EQ(AuditFeatureOf(*window_).Selected()->Ref.Copy, 1);
  }
  static void Click(QTreeWidget& tree, QTreeWidgetItem* item) {
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    Settle();
  }
};

// A new return's first business page comes from the navigator's new-copy
// entry, the second from Form > New form, the third from the Tasks group's
// "New Self-employment"; each takes its name and the saved file has all.
TEST_F(CopiesWindow, EachNewSelfEmploymentPageTakesEntriesAndTheSavedFileHoldsThem) {
  const fs::path path = SaveNewReturn("Business.S03");
  TFrmFiscora2003Main& window = Start({path.string()});
  ASSERT_TRUE(window.File());
  IKBClient& client = *window.File()->GetClient();
  QTreeWidget& tree = window.Navigator().Tree();
  const std::vector<QTreeWidgetItem*> newCopy = NavigatorItems(tree, QStringLiteral("Self-employment (SA103#)"));
  ASSERT_EQ(newCopy.size(), 1u);
  Click(tree, newCopy.front());
  EXPECT_EQ(SelfEmploymentCopies(client), 1);
  EXPECT_EQ(FrontPosition().Slip, 0);
  TypeBusinessName("Acme Joinery");
  EXPECT_EQ(BusinessName(client, 0), "Acme Joinery");
  EXPECT_EQ(window.StatusMonitors().PanelText(0), QStringLiteral("Modified"));

  QAction* newForm = MenuCommand(window, QStringLiteral("New form"));
  ASSERT_NE(newForm, nullptr);
  EXPECT_TRUE(newForm->isEnabled());
  newForm->trigger();
  Settle();
  EXPECT_EQ(SelfEmploymentCopies(client), 2);
  EXPECT_EQ(FrontPosition().Slip, 1);
  TypeBusinessName("Bell Bakery");

  TNavigatorTasks& tasks = window.TaskList();
  ASSERT_TRUE(tasks.Shown(TNavigatorTask::NewForm));
  EXPECT_EQ(tasks.Caption(TNavigatorTask::NewForm), QStringLiteral("New Self-employment"));
  QTest::mouseClick(&tasks.List(), Qt::LeftButton, {}, tasks.TaskRect(TNavigatorTask::NewForm).center());
  Settle();
  EXPECT_EQ(SelfEmploymentCopies(client), 3);
  EXPECT_EQ(FrontPosition().Slip, 2);
  TypeBusinessName("Cole Cabs");

  ASSERT_TRUE(window.Commands().SaveReturn(false));
  com::ComPtr<IKBFile> saved = window.Services().OpenFile(Utf8ToWide(path.string()), true);
  ASSERT_TRUE(saved);
  IKBClient& stored = *saved->GetClient();
  ASSERT_EQ(SelfEmploymentCopies(stored), 3);
  EXPECT_EQ(BusinessName(stored, 0), "Acme Joinery");
  EXPECT_EQ(BusinessName(stored, 1), "Bell Bakery");
  EXPECT_EQ(BusinessName(stored, 2), "Cole Cabs");
}

// A business page in front while the navigator has the focus, no box of
// the page focused: Form > New form and its tool button offer another
// copy, and it is added.
TEST_F(CopiesWindow, NewFormIsOfferedForTheCopyInFrontWithNoBoxFocused) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("NoBox.S03").string()});
  IKBClient& client = *window.File()->GetClient();
  QTreeWidget& tree = window.Navigator().Tree();
  const std::vector<QTreeWidgetItem*> newCopy = NavigatorItems(tree, QStringLiteral("Self-employment (SA103#)"));
  ASSERT_EQ(newCopy.size(), 1u);
  Click(tree, newCopy.front());
  ASSERT_EQ(FrontPosition().FormNo, kSelfEmploymentForm);
  // The user goes back to the navigator: no box of the page has the focus.
  tree.setFocus();
  Settle();
  ASSERT_EQ(FrontBrowser()->ViewerBeforeLayout().FocusedFrame, nullptr) << "a box has the focus already";
  QAction* newForm = MenuCommand(window, QStringLiteral("New form"));
  auto* button = window.findChild<QAction*>(QStringLiteral("AFormNewButton"));
  ASSERT_NE(newForm, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(newForm->isEnabled());
  EXPECT_TRUE(button->isEnabled());
  newForm->trigger();
  Settle();
  EXPECT_EQ(SelfEmploymentCopies(client), 2);
}

// With two businesses the navigator lists both copies, Next copy leads from the first to the second, and F9 on the
// second copy's message opens that copy with its box circled.
TEST_F(CopiesWindow, TheSecondCopyIsReachedFromTheNavigatorNextCopyAndTheAuditWalk) {
  const fs::path path = SaveNewReturn("Two.S03");
  {
    TFrmFiscora2003Main& window = Start({path.string()});
    for (int i = 0; i < 2; ++i) {
      TPagePosition position;
      position.FormNo = kSelfEmploymentForm;
      position.Slip = kNewFormCopy;
      ASSERT_TRUE(window.Tabs().OpenForm(position, kOpenToFront | kOpenFocus));
      TypeBusinessName(i == 0 ? "Acme Joinery" : "Bell Bakery");
    }
    ASSERT_TRUE(window.Commands().SaveReturn(false));
    Close();
  }
  TFrmFiscora2003Main& window = Start({path.string()});
  IKBClient& client = *window.File()->GetClient();
  ASSERT_EQ(SelfEmploymentCopies(client), 2);
  QTreeWidget& tree = window.Navigator().Tree();
  // Under its category (after "Used forms"), one entry per copy.
  std::vector<std::string> listed;
  for (QTreeWidgetItem* item : NavigatorItems(tree, QStringLiteral("Self-employment: ")))
    if (item->parent() != tree.topLevelItem(0))
      listed.push_back(item->text(0).section(QLatin1Char(')'), 0, 0).toStdString());
  EXPECT_EQ(listed, (std::vector<std::string>{"Self-employment: Acme Joinery (SA103#1",
                                              "Self-employment: Bell Bakery (SA103#2"}));

  Click(tree, NavigatorItems(tree, QStringLiteral("Self-employment: Acme Joinery (SA103#1)")).front());
  ASSERT_EQ(FrontPosition().FormNo, kSelfEmploymentForm);
  ASSERT_EQ(FrontPosition().Slip, 0);
  Settle();
  QAction* next = window.findChild<QAction*>(QStringLiteral("AFormNextCopy"));
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isEnabled());
  next->trigger();
  Settle();
  EXPECT_EQ(FrontPosition().Slip, 1);
  EXPECT_EQ(TextBox(*FrontBrowser(), "SA103", kBusinessName)->Text, "Bell Bakery");

  // The auditor lists the missing address once per copy; F9 walks to the
  // second copy's.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9, Qt::ControlModifier);
  Settle();
  TAuditListBox& box = AuditFeatureOf(window).Panel().AuditBox();
  std::vector<std::int32_t> copies;
  for (std::int32_t i = 0; i < box.Model().Count(); ++i)
    if (box.Model().Entries().Entry(i).MessageNo == kAddressMissing)
      copies.push_back(box.Model().Entries().Entry(i).Ref.Copy);
  ASSERT_EQ(copies, (std::vector<std::int32_t>{0, 1}));
  WalkToSecondCopysAddressMessage();
  EXPECT_EQ(FrontPosition().FormNo, kSelfEmploymentForm);
  EXPECT_EQ(FrontPosition().Slip, 1) << "the message's own copy";
  EXPECT_FALSE(FrontBrowser()->Highlighter().Empty());
  // The walk left the first copy's message: its circle went with it.
  int firstCopies = 0;
  for (std::size_t i = 0; i < window.Tabs().Count(); ++i) {
    auto* view = dynamic_cast<TBrowserTabView*>(window.Tabs().Tab(i).View.get());
    if (view == nullptr || view->GetPosition().FormNo != kSelfEmploymentForm || view->GetPosition().Slip != 0) continue;
    EXPECT_TRUE(view->Browser().Highlighter().Empty()) << "the first copy keeps its circle";
    ++firstCopies;
  }
  EXPECT_EQ(firstCopies, 1);
}

// In a couple's return Form > Spouse shows the spouse's forms: the
// navigator and New form add the spouse's business pages, the auditor walks
// the spouse's messages to their own copy, and Spouse again goes back; the
// saved file keeps each client's pages apart.
// An employment is named by its employer, as a business is by its name: the
// navigator lists the copy so, and Form > Delete form asks naming it.
TEST_F(CopiesWindow, AnEmploymentIsNamedByItsEmployerInTheNavigatorAndTheDeleteQuestion) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Employers.S03").string()});
  for (const char* employer : {"", "Acme Ltd"}) {
    TPagePosition position;
    position.FormNo = fields::SA101::kForm;
    position.Slip = kNewFormCopy;
    ASSERT_TRUE(window.Tabs().OpenForm(position, kOpenToFront | kOpenFocus));
    if (*employer != '\0') TypeInto(fields::SA101::kForm, "SA101", fields::SA101::kBox1_2Text, employer);
  }
  ASSERT_EQ(FrontPosition().Slip, 1);
  QTreeWidget& tree = window.Navigator().Tree();
  EXPECT_FALSE(NavigatorItems(tree, QStringLiteral("Employment: Acme Ltd (SA101#2)")).empty());
  EXPECT_FALSE(NavigatorItems(tree, QStringLiteral("Employment (SA101#1)")).empty()) << "no employer: the kind";

  QAction* remove = MenuCommand(window, QStringLiteral("Delete form"));
  ASSERT_NE(remove, nullptr);
  dialogs_->ok = false;
  remove->trigger();
  ASSERT_EQ(dialogs_->asked.size(), 1u);
  EXPECT_NE(dialogs_->asked[0].find("\r\n  Employment: Acme Ltd (SA101#2)\r\n"), std::string::npos)
      << dialogs_->asked[0];
}

TEST_F(CopiesWindow, SpouseReachesTheSpousesPagesAndTheirCopies) {
  const fs::path path = SaveCoupleReturn("Couple.S03");
  ASSERT_FALSE(HasFailure());
  TFrmFiscora2003Main& window = Start({path.string()});
  IKBClient& taxpayer = *window.File()->GetClient();
  IKBClient& spouse = *window.File()->GetSpouse();
  Settle();
  QAction* spouseCommand = window.findChild<QAction*>(QStringLiteral("AFormSpouse"));
  ASSERT_NE(spouseCommand, nullptr);
  ASSERT_TRUE(spouseCommand->isEnabled());
  spouseCommand->trigger();
  Settle();
  ASSERT_EQ(window.Commands().CurrentClient(), &spouse);

  QTreeWidget& tree = window.Navigator().Tree();
  const std::vector<QTreeWidgetItem*> newCopy = NavigatorItems(tree, QStringLiteral("Self-employment (SA103#)"));
  ASSERT_EQ(newCopy.size(), 1u);
  Click(tree, newCopy.front());
  TypeBusinessName("Dunn Design");
  MenuCommand(window, QStringLiteral("New form"))->trigger();
  Settle();
  TypeBusinessName("Eden Events");
  EXPECT_EQ(SelfEmploymentCopies(spouse), 2);
  EXPECT_EQ(SelfEmploymentCopies(taxpayer), 0);
  std::size_t listed = 0;
  for (QTreeWidgetItem* item : NavigatorItems(tree, QStringLiteral("Self-employment: ")))
    listed += item->parent() != tree.topLevelItem(0) ? 1 : 0;
  EXPECT_EQ(listed, 2u) << "both of the spouse's copies";

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9, Qt::ControlModifier);
  Settle();
  WalkToSecondCopysAddressMessage();
  EXPECT_EQ(FrontPosition().FormNo, kSelfEmploymentForm);
  EXPECT_EQ(FrontPosition().Slip, 1);
  EXPECT_EQ(TextBox(*FrontBrowser(), "SA103", kBusinessName)->Text, "Eden Events") << "the spouse's own copy";

  spouseCommand->trigger();
  Settle();
  EXPECT_EQ(window.Commands().CurrentClient(), &taxpayer);
  EXPECT_TRUE(NavigatorItems(tree, QStringLiteral("Self-employment: Dunn Design")).empty());

  ASSERT_TRUE(window.Commands().SaveReturn(false));
  com::ComPtr<IKBFile> saved = window.Services().OpenFile(Utf8ToWide(path.string()), true);
  ASSERT_TRUE(saved);
  ASSERT_NE(saved->GetSpouse(), nullptr);
  EXPECT_EQ(SelfEmploymentCopies(*saved->GetClient()), 0);
  ASSERT_EQ(SelfEmploymentCopies(*saved->GetSpouse()), 2);
  EXPECT_EQ(BusinessName(*saved->GetSpouse(), 0), "Dunn Design");
  EXPECT_EQ(BusinessName(*saved->GetSpouse(), 1), "Eden Events");
}

}  // namespace
