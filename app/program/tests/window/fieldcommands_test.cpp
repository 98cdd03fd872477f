// The field dialogs from the main window with the real module: the memo
// (F8) and the adding tape (Ctrl+F8) of the box being edited, and the About
// box listing the program and the module with their versions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/about/qt/dlgabout.h"
#include "app/fields/additionalinfo.h"
#include "app/fields/qt/dlgadditionalinfo.h"
#include "app/fields/qt/dlgmemo.h"
#include "app/fields/qt/dlgtape.h"
#include "app/host/forminfront.h"
#include "app/lib/controls/qt/extlistbox.h"
#include "app/lib/controls/qt/spreadcalcwidget.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/shot/shotreturn.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/isinglegroup.h"
#include "framework/spreadcalcdata.h"
#include "module/testing/modulepath.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/modaldriver.h"

namespace {

using shellwindowtest::FieldFrame;
using shellwindowtest::FieldText;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
namespace fs = std::filesystem;

class FieldCommands : public ReturnWindow {
 protected:
  // The main return in front with the state pension box focused, and the
  // window's commands updated for it.
  void FocusBox() {
    const fs::path path = SaveNewReturn("Fields.S03");
    Start({path.string()});
    window_->activateWindow();
    ASSERT_TRUE(qttesting::WaitForWindowActive(window_.get()));
    THTMLBrowser* browser = FocusMainReturnBox(fields::SA100::kBox11_1);
    ASSERT_NE(browser, nullptr);
    ref = FieldFrame(*browser, fields::SA100::kBox11_1)->FieldRef;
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
  qttesting::WhenShown<TDlgMemo>([](TDlgMemo& dialog) {
    EXPECT_FALSE(dialog.ReviewMarkBox()->isVisible());
    QTest::keyClicks(dialog.Memo(), "Pension statement");
    QTest::keyClick(dialog.Memo(), Qt::Key_Return, Qt::ControlModifier);
  });
  EXPECT_TRUE(Command("&Memo").isEnabled());
  QTest::keyClick(MainReturnBrowser()->Editor(), Qt::Key_F8);  // in the box being edited
  TAttachmentAbstract* attachment = Client()->FindAttachment(ref);
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->GetNoteText(), "Pension statement");
  ASSERT_NE(FocusMainReturnBox(fields::SA100::kBox11_1), nullptr);  // the box again, as a user comes back to it
  EXPECT_TRUE(Command("&Memo").isChecked()) << "the box has a memo";
  auto* button = window_->findChild<QAction*>(QStringLiteral("AEditAttachMemoButton"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isChecked()) << "and the tool button is down";
}

// Ctrl+C copies the figure of the box being edited, selected or not: Edit >
// Copy and Cut are offered there as the keys work, and Copy copies it.
TEST_F(FieldCommands, TheEditMenusCopyAndCutFollowTheBoxBeingEdited) {
  FocusBox();
  THTMLEdit* editor = MainReturnBrowser()->Editor();
  QTest::keyClicks(editor, "4000");
  QTest::keyClick(editor, Qt::Key_Left);  // the caret inside the figure, nothing selected
  Settle();
  ASSERT_EQ(editor->Model().GetSelLength(), 0);
  EXPECT_TRUE(Command("&Copy").isEnabled());
  EXPECT_TRUE(Command("Cu&t").isEnabled());
  QApplication::clipboard()->clear();
  Command("&Copy").trigger();
  ASSERT_TRUE(shellwindowtest::WaitUntil([] { return !QApplication::clipboard()->text().isEmpty(); }));
  EXPECT_EQ(QApplication::clipboard()->text().remove(QLatin1Char(',')), QStringLiteral("4000"));
}

TEST_F(FieldCommands, CtrlF8AddsUpATapeAndPostsItsTotalIntoTheBox) {
  FocusBox();
  qttesting::WhenShown<TDlgSCForm>([](TDlgSCForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Addition");
    QTest::keyClicks(&dialog.WorksheetControl()->CellEditor(), "\t100+\t25=");
  });
  EXPECT_TRUE(Command("A&ddition").isEnabled());
  QTest::keyClick(MainReturnBrowser()->Editor(), Qt::Key_F8, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(FieldText(*MainReturnBrowser(), fields::SA100::kBox11_1), "125");
  TAttachmentAbstract* attachment = Client()->FindAttachment(ref);
  ASSERT_NE(attachment, nullptr);
  EXPECT_TRUE(attachment->HasWorksheet());
}

// As a user adds up two figures for an employment's pay: each row ended
// with Enter, no "=", Post left ticked, OK. The box takes the rows' total
// and the saved return keeps the tape.
TEST_F(FieldCommands, CtrlF8PostsTheTotalOfRowsLeftWithoutAnEqualsAndTheTapeIsSaved) {
  const fs::path path = SaveNewReturn("Tape.S03");
  Start({path.string()});
  window_->activateWindow();
  ASSERT_TRUE(qttesting::WaitForWindowActive(window_.get()));
  TPagePosition employment;
  employment.FormNo = fields::SA101::kForm;
  employment.Slip = kNewFormCopy;
  ASSERT_TRUE(window_->Tabs().OpenForm(employment, kOpenToFront | kOpenFocus));
  THTMLBrowser* front = window_->FormInFront().Browser();
  ASSERT_NE(front, nullptr);
  THTMLBrowser& browser = *front;
  TFieldFrame* box = FieldFrame(browser, fields::SA101::kBox1_9);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(browser.SetFocusFrame(box, 0, false));
  const TQReference pay = box->FieldRef;
  Settle();

  QString shownTotal;
  qttesting::WhenShown<TDlgSCForm>([&shownTotal](TDlgSCForm& dialog) {
    QWidget* tape = &dialog.WorksheetControl()->CellEditor();
    for (const char* row : {"\t120", "\t80"}) {
      QTest::keyClicks(tape, row);  // Tab: from the row's description to its amount
      QTest::keyClick(tape, Qt::Key_Return);
    }
    if (auto* total = dialog.findChild<QLabel*>(QStringLiteral("RunningTotal"))) shownTotal = total->text();
    EXPECT_TRUE(dialog.Post()->isChecked());
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == "O&k") QTest::mouseClick(button, Qt::LeftButton);
  });
  QTest::keyClick(browser.Editor(), Qt::Key_F8, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(shownTotal.toStdString(), "Total: 200.00");  // the tape's own decimals; the box keeps pounds
  EXPECT_EQ(FieldText(browser, fields::SA101::kBox1_9), "200");
  window_->activateWindow();  // as the window manager gives it back when the dialog closes
  ASSERT_TRUE(qttesting::WaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_FALSE(Client()->GetFile()->Get_ModifiedSinceSave());
  Close();

  TShotReturn saved(ModuleLibraryPath());
  saved.Open(path.string());
  ISingleGroup* group = saved.Client()->GetFieldGroup(pay, false);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetNumber(pay.Field), 200 * kAmountScale);
  TAttachmentAbstract* attachment = saved.Client()->FindAttachment(pay);
  ASSERT_NE(attachment, nullptr);
  const TKBSpreadCalcData* tape = attachment->GetWorksheet();
  ASSERT_NE(tape, nullptr);
  ASSERT_EQ(tape->Count(), 3);
  EXPECT_EQ(tape->GetValue(0), 120 * kAmountScale);
  EXPECT_EQ(tape->GetValue(1), 80 * kAmountScale);
  EXPECT_EQ(tape->GetTotal(), 200 * kAmountScale);
  EXPECT_NE(attachment->GetOptionFlags() & kAttachmentPostTotal, 0) << "reopens with Post ticked";
}

TEST_F(FieldCommands, TheAboutBoxListsTheProgramAndTheModuleWithTheirVersions) {
  TFrmFiscora2003Main& window = Start({});
  qttesting::WhenShown<TDlgFiscora2003About>([](TDlgFiscora2003About& dialog) {
    TExtListBox* list = dialog.ListBox1();
    ASSERT_GE(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith("Fiscora 2003\t"));
    EXPECT_TRUE(list->item(1)->text().endsWith("\t1.0.0.0")) << list->item(1)->text().toStdString();
    // The module's entry shows its drawn icon (the sheets and the gold
    // coin, moduledata/icons/moduleicon.txt), its corner transparent.
    const QPixmap* icon = nullptr;
    for (int i = 1; i < list->count() && icon == nullptr; ++i)
      icon = dialog.EntryImage(list->item(i)->data(Qt::UserRole).toInt());
    ASSERT_NE(icon, nullptr) << "no module shows an icon";
    const QImage drawn = icon->toImage();
    EXPECT_EQ(drawn.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(drawn.pixel(0, 15)), 0);
    EXPECT_EQ(drawn.pixel(9, 10), qRgb(0xF0, 0xC0, 0x30)) << "the coin";
    EXPECT_EQ(drawn.pixel(4, 3), qRgb(0x2E, 0x5F, 0xA8)) << "the sheet's band";
    dialog.accept();
  });
  window.ShowAboutBox();
  // The Help menu's last item shows it too.
  qttesting::WhenShown<TDlgFiscora2003About>([](TDlgFiscora2003About& dialog) { dialog.accept(); });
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
  qttesting::WhenShown<TDlgAdditionalInformation>([](TDlgAdditionalInformation& dialog) {
    QTest::keyClicks(dialog.mmoAdditionalInformation(), "Figures from the P60");
    dialog.accept();
  });
  shellwindowtest::HelpFeatureOf(*window_).BrowserHyperText("Dlg:AdditionalInformation");
  ISingleGroup* group = Client()->GetFieldGroup(info, false);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetText(info.Field), "Figures from the P60");
}

}  // namespace
