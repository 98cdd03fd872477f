// The field dialogs from the main window with the real module: the memo
// (F8) and the adding tape (Ctrl+F8) of the box being edited, and the About
// box listing the program and the module with their versions.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "app/fields/additionalinfo.h"
#include "app/fields/qt/aboutdialog.h"
#include "app/fields/qt/additionalinfodialog.h"
#include "app/fields/qt/memodialog.h"
#include "app/fields/qt/tapedialog.h"
#include "app/fields/qt/testing/whenshown.h"
#include "app/lib/controls/qt/extlistbox.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
#include "app/shell/tests/mainwindow/windowfixture.h"
#include "app/viewer/browser/htmledit.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/isinglegroup.h"

namespace {

using shellwindowtest::FieldFrame;
using shellwindowtest::FieldText;
using shellwindowtest::ReturnWindow;
namespace fs = std::filesystem;

using shellwindowtest::kStatePensionBox;

class FieldCommands : public ReturnWindow {
 protected:
  // The main return in front with the state pension box focused, and the
  // window's commands updated for it.
  void FocusBox() {
    const fs::path path = SaveNewReturn("Fields.S03");
    Start({path.string()});
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    THTMLBrowser* browser = FocusMainReturnBox(kStatePensionBox);
    ASSERT_NE(browser, nullptr);
    ref = FieldFrame(*browser, kStatePensionBox)->FieldRef;
  }
  IKBClient* Client() { return window_->File()->GetClient(); }
  // The Edit menu's command of that caption.
  QAction& Command(const char* text) {
    QAction* action = shellwindowtest::MenuCommand(*window_, QString::fromLatin1(text));
    EXPECT_NE(action, nullptr) << text;
    return *action;
  }

  TQReference ref;
};

TEST_F(FieldCommands, F8KeepsANoteWithTheBoxBeingEdited) {
  FocusBox();
  WhenShown<TDlgMemo>([](TDlgMemo& dialog) {
    EXPECT_FALSE(dialog.ReviewMarkBox()->isVisible());
    QTest::keyClicks(dialog.Memo(), "Pension statement");
    QTest::keyClick(dialog.Memo(), Qt::Key_Return, Qt::ControlModifier);
  });
  EXPECT_TRUE(Command("&Memo").isEnabled());
  QTest::keyClick(MainReturnBrowser()->Editor(), Qt::Key_F8);  // in the box being edited
  TAttachmentAbstract* attachment = Client()->FindAttachment(ref);
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->GetNoteText(), "Pension statement");
  ASSERT_NE(FocusMainReturnBox(kStatePensionBox), nullptr);  // the box again, as a user comes back to it
  EXPECT_TRUE(Command("&Memo").isChecked()) << "the box has a memo";
  auto* button = window_->findChild<QAction*>(QStringLiteral("AEditAttachMemoButton"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isChecked()) << "and the tool button is down";
}

TEST_F(FieldCommands, CtrlF8AddsUpATapeAndPostsItsTotalIntoTheBox) {
  FocusBox();
  WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Addition");
    QTest::keyClicks(&dialog.WorksheetControl()->CellEditor(), "\t100+\t25=");
  });
  EXPECT_TRUE(Command("A&ddition").isEnabled());
  QTest::keyClick(MainReturnBrowser()->Editor(), Qt::Key_F8, Qt::ControlModifier);
  QTest::qWait(50);
  EXPECT_EQ(FieldText(*MainReturnBrowser(), kStatePensionBox), "125");
  TAttachmentAbstract* attachment = Client()->FindAttachment(ref);
  ASSERT_NE(attachment, nullptr);
  EXPECT_TRUE(attachment->HasWorksheet());
}

TEST_F(FieldCommands, TheAboutBoxListsTheProgramAndTheModuleWithTheirVersions) {
  TFrmFiscora2003Main& window = Start({});
  WhenShown<TDlgFiscora2003About>([](TDlgFiscora2003About& dialog) {
    TExtListBox* list = dialog.ListBox1();
    ASSERT_GE(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith("Fiscora 2003\t"));
    EXPECT_TRUE(list->item(1)->text().endsWith("\t1.0.0.0")) << list->item(1)->text().toStdString();
    dialog.accept();
  });
  window.ShowAboutBox();
  // The Help menu's last item shows it too.
  WhenShown<TDlgFiscora2003About>([](TDlgFiscora2003About& dialog) { dialog.accept(); });
  QAction* about = shellwindowtest::MenuCommand(window, QStringLiteral("About..."));
  ASSERT_NE(about, nullptr);
  about->trigger();
}

// A page's link "Dlg:AdditionalInformation" edits the additional
// information of the form in front, as the Edit menu's command does.
TEST_F(FieldCommands, TheAdditionalInformationLinkEditsTheFormsAdditionalInformation) {
  FocusBox();
  const TQReference info = AdditionalInformationRefOf(&MainReturnBrowser()->KBViewer());
  ASSERT_GE(info.Form, 0);
  WhenShown<TDlgAdditionalInformation>([](TDlgAdditionalInformation& dialog) {
    QTest::keyClicks(dialog.mmoAdditionalInformation(), "Figures from the P60");
    dialog.accept();
  });
  window_->Help().BrowserHyperText("Dlg:AdditionalInformation");
  ISingleGroup* group = Client()->GetFieldGroup(info, false);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetText(info.Field), "Figures from the P60");
}

}  // namespace
