// The main window with the real module, driven as a user would: a
// password-protected return started from the command line, a box typed on
// the main return's tab, saved with Ctrl+S and found again at the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/forminfront.h"
#include "app/lib/events/qt/postedmessage.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "framework/array1d.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/pageformat/pagefield.h"
#include "framework/variantstream.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"
#include "testpaths.h"

namespace {

using shellwindowtest::FieldFrame;
using shellwindowtest::FieldText;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;
namespace fs = std::filesystem;

// SA100 box 11.1 (field 28) feeds the working sheet of income after
// deductions: its box 11 reads 2,535 with 4,000 there (whole pounds, as the forms show them).
constexpr std::int16_t kDeductionsSheet = 403;
constexpr std::int16_t kIncomeAfterDeductions = 11;

TEST_F(ReturnWindow, AProtectedReturnIsEditedSavedWithCtrlSAndFoundAgain) {
  // The return is made and saved before the first start, so the path can be handed to the window
  // as a command-line argument.
  const fs::path path = SaveProtectedReturn();

  TFrmFiscora2003Main& window = Start({path.string()});
  ASSERT_TRUE(window.File()) << "the return opens once the password is given";
  // Comparing the whole vector checks the number of prompts as well as the file: a second request
  // for the password would add an entry and fail here.
  EXPECT_EQ(dialogs_->passwordFiles, std::vector<std::u16string>{Utf8ToWide(path.string())});
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Protected.S03 - SA100 2003 Personal"));

  // The working sheet is opened before the amount is typed, so its tab already exists when box
  // 11.1 changes. The main return is then brought in front of it and takes the focus for typing.
  TPagePosition sheet;
  sheet.FormNo = kDeductionsSheet;
  ASSERT_TRUE(window.Tabs().OpenForm(sheet, kOpenToFront));
  TPagePosition sa100;
  sa100.FormNo = fields::SA100::kForm;
  ASSERT_TRUE(window.Tabs().OpenForm(sa100, kOpenToFront | kOpenFocus));
  THTMLBrowser* browser = MainReturnBrowser();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(window.FormTabControl().currentWidget(), browser);

  TFieldFrame* box = FieldFrame(*browser, fields::SA100::kBox11_1);
  ASSERT_NE(box, nullptr);
  // The browser's editor receives the keys below, so the box must hold the focus first.
  ASSERT_TRUE(browser->SetFocusFrame(box, 0, false));
  QTest::keyClicks(browser->Editor(), "4000");
  // Tab leaves the box and so enters the amount: the typed 4000 then reads 4,000 in the frame,
  // with the return marked as modified.
  QTest::keyClick(browser->Editor(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(FieldText(*browser, fields::SA100::kBox11_1), "4,000");
  // This must hold before the save, or the unmodified state checked after Ctrl+S would prove
  // nothing.
  EXPECT_TRUE(window.File()->Get_ModifiedSinceSave());

  // The sheet comes to the front again because FormInFront gives the browser of the front form
  // only. Its box 11 should now show the result worked out from the new amount.
  ASSERT_TRUE(window.Tabs().OpenForm(sheet, kOpenToFront));
  THTMLBrowser* sheetBrowser = window.FormInFront().Browser();
  ASSERT_NE(sheetBrowser, nullptr);
  EXPECT_EQ(FieldText(*sheetBrowser, kIncomeAfterDeductions), "2,535");

  // The main return goes back in front before the shortcut and the picture, which shows the whole
  // window with this form in it.
  ASSERT_TRUE(window.Tabs().OpenForm(sa100, kOpenToFront | kOpenFocus));
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_TRUE(dialogs_->saveDialogs.empty()) << "a named return is saved under its name";
  EXPECT_FALSE(window.File()->Get_ModifiedSinceSave());
  ExpectLooksLikeReference(window, "app/program/tests/window/returnwindow.png");
  Close();

  // The second start gets nothing but the path, so the 4,000 read below can come only from the
  // saved file.
  TFrmFiscora2003Main& again = Start({path.string()});
  ASSERT_TRUE(again.File());
  ASSERT_TRUE(again.Tabs().OpenForm(sa100, kOpenToFront));
  THTMLBrowser* reopened = MainReturnBrowser();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(FieldText(*reopened, fields::SA100::kBox11_1), "4,000");
}

// A form opened behind the one in front is not laid out until its tab
// comes forward; finding its tab again does not lay it out either.
TEST_F(ReturnWindow, AFormOpenedBehindIsLaidOutWhenItsTabComesForward) {
  TFrmFiscora2003Main& window = Start({});
  IKBModule* module = window.Manager().GetCurrentModule(0).Get();
  ASSERT_NE(module, nullptr) << window.ModuleLoadError();
  ASSERT_TRUE(window.Commands().NewReturn(module));
  TFormTabs& tabs = window.Tabs();
  TPagePosition main, employment;
  main.FormNo = fields::SA100::kForm;
  employment.FormNo = fields::SA101::kForm;
  ASSERT_TRUE(tabs.OpenForm(main, kOpenToFront | kOpenFocus));
  // Without kOpenToFront or kOpenFocus the employment form gets a tab while the main return stays
  // in front.
  ASSERT_TRUE(tabs.OpenForm(employment, 0));
  Settle();
  // The tab count stands for "not found", as it is one past the last index: with three tabs the
  // valid indexes are 0 to 2, and a result of 3 fails the assertion after the loop. Tabs without a
  // view are passed over.
  std::size_t behindIndex = tabs.Count();
  for (std::size_t i = 0; i < tabs.Count(); ++i)
    if (tabs.Tab(i).View && tabs.Tab(i).View->GetPage().FormNo == employment.FormNo) behindIndex = i;
  ASSERT_LT(behindIndex, tabs.Count());
  auto* view = dynamic_cast<TBrowserTabView*>(tabs.Tab(behindIndex).View.get());
  ASSERT_NE(view, nullptr);
  THTMLBrowser& behind = view->Browser();
  EXPECT_TRUE(behind.LayoutPending());
  const std::size_t count = tabs.Count();
  // The same request again must reuse the tab, so the count stays as it was and the layout is
  // still pending.
  ASSERT_TRUE(tabs.OpenForm(employment, 0));
  EXPECT_EQ(tabs.Count(), count) << "the tab behind is found again";
  EXPECT_TRUE(behind.LayoutPending());

  // Selecting the tab is what triggers the layout. Afterwards the cursor matrix holds the page's
  // frames.
  tabs.SelectTab(behindIndex);
  Settle();
  EXPECT_FALSE(behind.LayoutPending());
  EXPECT_FALSE(behind.Viewer().CursorMatrix.empty());
  EXPECT_EQ(tabs.FrontView()->GetPosition().FormNo, employment.FormNo);
}

TEST_F(ReturnWindow, ClearFormAsksAndYesEmptiesTheFormInFront) {
  const fs::path path = SaveNewReturn("Clear.S03");
  TFrmFiscora2003Main& window = Start({path.string()});
  THTMLBrowser* browser = FocusMainReturnBox(fields::SA100::kBox11_1);
  ASSERT_NE(browser, nullptr);
  shellwindowtest::TypeIntoFocusedBox(*browser, "4000");
  ASSERT_EQ(FieldText(*browser, fields::SA100::kBox11_1), "4,000");

  QAction* clear = shellwindowtest::MenuCommand(window, QStringLiteral("Clear form"));
  ASSERT_NE(clear, nullptr);
  // The scripted dialogs answer no first: the question must be asked once, and the amount must
  // survive it.
  dialogs_->ok = false;
  clear->trigger();
  Settle();
  ASSERT_EQ(dialogs_->asked.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the rest of the question open.
  EXPECT_EQ(dialogs_->asked[0].rfind("Clear the form: ", 0), 0u) << dialogs_->asked[0];
  EXPECT_EQ(FieldText(*MainReturnBrowser(), fields::SA100::kBox11_1), "4,000");

  dialogs_->ok = true;
  clear->trigger();
  Settle();
  // The browser is fetched afresh after the command. The check asks only that the typed amount is
  // gone, not what an emptied box shows.
  EXPECT_NE(FieldText(*MainReturnBrowser(), fields::SA100::kBox11_1), "4,000");
}

}  // namespace
