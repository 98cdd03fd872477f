// The main window's commands following the layout and the viewer with the
// focus, with the real module: every command the menus' and the tool bar's
// layouts name was added by the window or a feature, the Form menu and the tool bar's editing
// buttons show only where the forms do, the interview's pages wait for a
// return, and while the interview page's viewer has the focus the edit
// commands, the pop-up, the monitors and the modules' field code take its
// field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/testing/auditfeatureof.h"
#include "app/interview/qt/interviewpane.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/commands/qt/toollayout.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/shell/statusbar/monitorpanels.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/monitorlist.h"
#include "qtshared/testing/guardedwait.h"

namespace {

using shellwindowtest::ChooseLayout;
using shellwindowtest::Interview;
using shellwindowtest::InterviewPane;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;

// The monitor type that shows the focused field's code.
constexpr std::uint8_t kFieldCodeMonitor = 2;
constexpr std::uint8_t kFieldCodeText = 0;

QAction& Named(TFrmFiscora2003Main& window, const char* name) {
  auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(action, nullptr) << name;
  return *action;
}

// The action's button as the tool bar shows it.
bool ButtonShown(TFrmFiscora2003Main& window, QAction& button) {
  QWidget* widget = window.findChild<QToolBar*>(QStringLiteral("tbrShortCuts"))->widgetForAction(&button);
  return widget != nullptr && widget->isVisible();
}

// The pop-up's item whose caption reads so (without its letter's "&").
QAction* PopupItem(TFrmFiscora2003Main& window, const QString& text) {
  auto* popup = window.findChild<QMenu*>(QStringLiteral("HTMLPopUp"));
  if (popup == nullptr) return nullptr;
  emit popup->aboutToShow();
  for (QAction* action : popup->actions())
    if (action->text().remove(QLatin1Char('&')) == text) return action;
  return nullptr;
}

// The pop-up on a box: its links (Help first), then the commands, parted
// by lines; no item reads "-" and no line stands at an end or beside another.
TEST_F(ReturnWindow, ThePopupOnABoxHasNoStrayDashOrLine) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Popup.S03").string()});
  THTMLBrowser* browser = FocusMainReturnBox(fields::SA100::kBox11_1);
  ASSERT_NE(browser, nullptr);
  auto* popup = window.findChild<QMenu*>(QStringLiteral("HTMLPopUp"));
  ASSERT_NE(popup, nullptr);
  emit popup->aboutToShow();
  std::vector<std::string> shown;
  for (QAction* action : popup->actions())
    if (action->isVisible()) shown.push_back(action->isSeparator() ? "|" : action->text().toStdString());
  std::string all;
  for (const std::string& item : shown) all += item + ", ";
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front(), "|") << all;
  EXPECT_NE(shown.back(), "|") << all;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_NE(shown[i], "-") << all;
    EXPECT_FALSE(i > 0 && shown[i] == "|" && shown[i - 1] == "|") << all;
  }
  emit popup->aboutToHide();
}

// A name a layout gives that nobody added would be left out of its menu or
// the tool bar without a word.
TEST_F(ReturnWindow, EveryCommandTheMenusAndTheToolBarNameWasAddedBySomeone) {
  TFrmFiscora2003Main& window = Start({});
  Settle();
  std::vector<TMenuLayout> layouts(std::begin(kMenuLayouts), std::end(kMenuLayouts));
  layouts.push_back(kHelpMenuLayout);
  for (const TMenuLayout& layout : layouts)
    for (const TMenuSlot& slot : layout.Slots) {
      if (slot.Kind == TMenuSlotKind::Command) {
        EXPECT_NE(window.Features().Find(slot.Name), nullptr) << layout.Menu << " menu: " << slot.Name;
      }
    }
  for (const TToolSlot& slot : kToolBarLayout) {
    if (slot.Kind != TSlotKind::Separator) {
      EXPECT_NE(window.findChild<QAction*>(QString::fromLatin1(slot.Name)), nullptr) << "tool bar: " << slot.Name;
    }
  }
  for (const TToolImage& image : kToolImages)
    EXPECT_NE(window.findChild<QAction*>(QString::fromLatin1(image.Action)), nullptr) << "tool image: " << image.Action;
}

TEST_F(ReturnWindow, TheFormMenuAndTheEditingButtonsShowOnlyWhereTheFormsDo) {
  layoutMode_ = kLayoutInterview;
  TFrmFiscora2003Main& window = Start({});
  Settle();
  TInterviewHost& host = Interview(window);
  QTabWidget& pages = host.PageControl();
  for (const TInterviewPage page : {TInterviewPage::Prepare, TInterviewPage::Check, TInterviewPage::Finish})
    EXPECT_FALSE(pages.isTabEnabled(static_cast<int>(page))) << "no return: only the start page";
  ASSERT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
  Settle();
  for (const TInterviewPage page : {TInterviewPage::Prepare, TInterviewPage::Check, TInterviewPage::Finish})
    EXPECT_TRUE(pages.isTabEnabled(static_cast<int>(page)));
  EXPECT_EQ(host.PageInFront(), TInterviewPage::Prepare);

  QAction& formMenu = Named(window, "FormMenu");
  QAction& memo = Named(window, "AEditAttachMemo");
  QAction& navigator = Named(window, "NavigatorButton");
  QAction* editing[] = {&Named(window, "AEditAttachMemoButton"), &Named(window, "AEditAttachTapeButton"),
                        &Named(window, "AEditOverrideButton"),   &Named(window, "FormBackTrackButton"),
                        &Named(window, "FormJumpButton"),        &Named(window, "AFormNewButton"),
                        &Named(window, "AFormPrintButton"),      &navigator,
                        &Named(window, "AAuditShowButton")};
  EXPECT_FALSE(formMenu.isVisible());
  for (QAction* button : editing) EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
  EXPECT_TRUE(ButtonShown(window, Named(window, "AFileSave"))) << "the file buttons stay";
  EXPECT_TRUE(memo.isVisible()) << "hiding a button leaves its menu item";

  ChooseLayout(window, kLayoutForms);
  EXPECT_TRUE(formMenu.isVisible());
  // (A narrow window keeps the last ones behind the bar's extension button.)
  for (QAction* button : editing) EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
  EXPECT_TRUE(navigator.isEnabled());

  // In the dual layout the interview's pages show: the navigator button
  // waits for the forms layout and the auditor stays hidden.
  ChooseLayout(window, kLayoutDual);
  EXPECT_TRUE(formMenu.isVisible());
  EXPECT_TRUE(editing[0]->isVisible());
  EXPECT_FALSE(navigator.isEnabled());
  AuditFeatureOf(window).ShowAuditor(true);
  Settle();
  EXPECT_FALSE(AuditFeatureOf(window).Panel().isVisible());
  EXPECT_FALSE(Named(window, "AAuditShow").isEnabled());
}

TEST_F(ReturnWindow, TheOpenButtonsDropDownListsTheRecentFilesAndOpensTheOneChosen) {
  const std::string first = SaveNewReturn("First.S03").string();
  const std::string second = SaveNewReturn("Second.S03").string();
  TFrmFiscora2003Main& window = Start({});
  QMenu* menu = Named(window, "AFileOpenButton").menu();
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text().toStdString(), "&1  Second.S03: " + second) << "the last closed first";
  EXPECT_EQ(items[1]->text().toStdString(), "&2  First.S03: " + first);
  EXPECT_EQ(items[1]->statusTip().toStdString(), "Open file: " + first);
  items[1]->trigger();
  ASSERT_TRUE(window.File());
  EXPECT_EQ(window.File()->GetFileName(), Utf8ToWide(first));
  emit menu->aboutToShow();
  EXPECT_EQ(menu->actions().size(), 2) << "rebuilt, not added to";
}

class InterviewViewer : public ReturnWindow {
 protected:
  // A new return in the interview layout with the interview's tax
  // reference box focused and the main return's tab in front.
  void FocusInterviewBox() {
    layoutMode_ = kLayoutInterview;
    Start({});
    window_->activateWindow();
    ASSERT_TRUE(qttesting::WaitForWindowActive(window_.get()));
    ASSERT_TRUE(window_->Commands().NewReturn(window_->Manager().GetCurrentModule(0).Get()));
    TPagePosition sa100;
    sa100.FormNo = fields::SA100::kForm;
    ASSERT_TRUE(window_->Tabs().OpenForm(sa100, kOpenToFront));
    reference = NoQReference();
    reference.Form =
        static_cast<std::int16_t>(window_->File()->GetFormSet()->GetDataStructure()->IndexOfName("SAInfo"));
    reference.Kind = kQRefText;
    THTMLBrowser& pane = Browser();
    TFieldFrame* box = nullptr;
    for (TBasicFrame* frame : pane.Viewer().CursorMatrix)
      if (auto* field = dynamic_cast<TFieldFrame*>(frame); field != nullptr && field->FieldRef == reference)
        box = field;
    ASSERT_NE(box, nullptr) << "the interview asks for the tax reference first";
    ASSERT_TRUE(pane.SetFocusFrame(box, 0, false));
    ASSERT_NE(pane.Editor(), nullptr);
    QTest::mouseClick(pane.Editor(), Qt::LeftButton);  // the keyboard focus goes to the box
    Settle();
  }
  THTMLBrowser& Browser() { return InterviewPane(*window_).Browser(); }
  std::string Stored() {
    ISingleGroup* group = OpenForRead(window_->File()->GetClient(), reference);
    return group != nullptr ? group->GetText(reference.Field) : std::string("<no group>");
  }

  TQReference reference;
};

// The edit commands take the interview's box while it has the focus, and
// saving stores its edit in progress.
TEST_F(InterviewViewer, EditCommandsFollowItsFieldAndSavingStoresTheEditInProgress) {
  FocusInterviewBox();
  QAction& undo = Named(*window_, "AEditUndo");
  EXPECT_FALSE(undo.isEnabled());
  QTest::keyClicks(window_->focusWidget(), "1234567890");
  Settle();
  EXPECT_TRUE(undo.isEnabled()) << "the interview's box was changed";
  EXPECT_EQ(Stored(), "") << "the text is in the box's editor, not yet in the return";
  dialogs_->saveAs = Utf8ToWide((home_.Home() / "Edited.S03").string());
  ASSERT_TRUE(window_->Commands().SaveReturn(false));
  EXPECT_EQ(Stored(), "1234567890") << "saving takes the interview box's edit first";
}

TEST_F(InterviewViewer, ThePopupMonitorsAndTheModulesTakeItsFieldAndCloseFormIsHidden) {
  FocusInterviewBox();
  std::string code;
  Browser().KBViewer().GetFocusedFieldText(kFieldCodeText, code);
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(window_->Services().GetFocusedFieldText(kFieldCodeText), code);

  TMonitorList& monitors = *window_->File()->GetFormSet()->GetUserMonitors();
  TMonitorItem fieldCode;
  fieldCode.MonitorType = kFieldCodeMonitor;
  StoreMonitor(monitors, monitors.Count(), fieldCode);
  window_->Perform(msg::kFileChanged, 0, 0);
  TStatusMonitors& panels = window_->StatusMonitors();
  EXPECT_EQ(panels.PanelValue(panels.PanelCount() - 1).toStdString(), code);

  QAction* closeForm = PopupItem(*window_, QStringLiteral("Close form"));
  ASSERT_NE(closeForm, nullptr);
  EXPECT_FALSE(closeForm->isVisible());
  EXPECT_NE(PopupItem(*window_, QStringLiteral("Memo")), nullptr);
  EXPECT_NE(PopupItem(*window_, QStringLiteral("Typing list")), nullptr);

  // With the forms viewer focused the pop-up offers to close its form.
  ChooseLayout(*window_, kLayoutForms);
  ASSERT_NE(FocusMainReturnBox(fields::SA100::kBox11_1), nullptr);
  EXPECT_NE(window_->Services().GetFocusedFieldText(kFieldCodeText), code);
  EXPECT_TRUE(PopupItem(*window_, QStringLiteral("Close form"))->isVisible());
  EXPECT_TRUE(PopupItem(*window_, QStringLiteral("Print"))->isEnabled());
}

}  // namespace
