// The accounting import's dialogs driven as a user would, and one import
// through them over the data link's test double.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/host/testing/fakereturn.h"
#include "app/import/qt/accountingdialogs.h"
#include "app/import/qt/dlgimportfilter.h"
#include "app/import/qt/dlgorvanelink.h"
#include "app/import/qt/dlgorvanestatus.h"
#include "app/import/testing/xbrg32double.h"
#include "app/lib/progress/qt/progressbar.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"

namespace {

// Clicks the first button, at any depth, whose caption matches exactly. A missing caption is
// recorded as a failure, but the test goes on.
void Press(QWidget& window, const QString& caption) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->text() == caption) return button->click();
  }
  ADD_FAILURE() << "no button " << caption.toStdString();
}

class AccountingDialogsTest : public ::testing::Test {
 protected:
  // Initialised with the fixture, so the application exists before a test body creates its first
  // widget.
  QApplication& app = TestWidgetApplication();
};

TEST_F(AccountingDialogsTest, TheSetupStartsWithTheYear2002AndImportsAllItems) {
  TDlgOrvaneLink dialog(nullptr, "/data/company.tly");
  const TImportSetup setup = dialog.Setup();
  EXPECT_EQ(setup.Start.Day, 1);
  EXPECT_EQ(setup.Start.Month, 1);
  EXPECT_EQ(setup.Start.Year, 2002);
  EXPECT_EQ(setup.End.Day, 31);
  EXPECT_EQ(setup.End.Month, 12);
  EXPECT_EQ(setup.End.Year, 2002);
  EXPECT_TRUE(setup.UseFiscalYear);
  EXPECT_FALSE(setup.AskEachLine);
  dialog.show();
  // The box starts checked, so the first click clears it and disables the period boxes; the second
  // click enables them again.
  dialog.UseFiscalYear().click();
  EXPECT_FALSE(dialog.StartDay().isEnabled());
  EXPECT_FALSE(dialog.EndYear().isEnabled());
  dialog.UseFiscalYear().click();
  EXPECT_TRUE(dialog.StartDay().isEnabled());
  dialog.ImportGroup().button(1)->click();
  EXPECT_TRUE(dialog.Setup().AskEachLine);
  // The comparison comes after the clicks, so the reference shows the fiscal year checked and the
  // per-line choice selected.
  ExpectLooksLikeReference(dialog, "app/import/qt/tests/dlgorvanelink.png");
}

TEST_F(AccountingDialogsTest, TheFilterAnswersByItsButtons) {
  // One dialog serves all three cases, so an answer left over from the previous question would
  // show up as a mismatch.
  TDlgImportFilter filter(nullptr);
  const struct {
    const char* button;
    TLineAnswer answer;
  } cases[] = {{"OK", TLineAnswer::Import}, {"Skip", TLineAnswer::Skip}, {"Cancel", TLineAnswer::Cancel}};
  for (const auto& c : cases) {
    qttesting::TModalDriver answers;
    // The press is queued before Ask, because Ask returns only when the dialog has its answer.
    answers.ThenAny([&](QWidget& window) { Press(window, c.button); });
    EXPECT_EQ(filter.Ask("Line: 2", "1000 Turnover"), c.answer) << c.button;
    EXPECT_EQ(filter.Line().text(), "Line: 2");
    EXPECT_EQ(filter.Target().text(), "1000 Turnover");
  }
}

TEST_F(AccountingDialogsTest, TheStatusBarTurnsAtItsEnd) {
  TDlgOrvaneStatus status(nullptr);
  // Fifty steps lead from 0 to 50 and the next one back to 49. The dialog's own timer adds no
  // steps, since no event loop runs between these calls.
  for (int i = 0; i < 50; ++i) status.Step();
  EXPECT_EQ(status.Bar().Model().Position(), 50);
  status.Step();
  EXPECT_EQ(status.Bar().Model().Position(), 49);
}

TEST_F(AccountingDialogsTest, AnImportThroughTheDialogsReportsWhatReachedTheReturn) {
  namespace fs = std::filesystem;
  const fs::path library = fs::path(DATALINK_DOUBLE_DIR) / "libXBRG32.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW);
  ASSERT_NE(handle, nullptr);
  TXbrgDoubleScript script;
  script.Items = {{0, 10, 1}, {0, 20, 1}};
  reinterpret_cast<XbrgDoubleSetScriptFunction>(dlsym(handle, kXbrgDoubleSetScript))(script);
  // The file is given this client's address; declared first, the client is destroyed after the
  // file pointer.
  FakeClient client("Smith, Anne");
  com::ComPtr<FakeFile> file(new FakeFile);
  file->Hold(&client);
  file->TakesSums = true;
  const fs::path mapping = fs::temp_directory_path() / ("import-dialogs-" + std::to_string(getpid()));
  fs::create_directories(mapping);
  std::ofstream(mapping / "BUSTAXCA.SCD") << "1 A 1000 Turnover\n";

  QWidget owner;
  TAccountingImportDialogs dialogs(&owner);
  qttesting::TModalDriver answers;
  // The answers follow the order of the windows: Continue in the set-up, then acceptance of the
  // closing message.
  answers.ThenAny([](QWidget& window) { Press(window, "Continue"); }).ThenAny(qttesting::TModalDriver::Accept);
  TAccountingImport import(DATALINK_DOUBLE_DIR, mapping.string(), dialogs);
  EXPECT_TRUE(import.Run(file.Get(), &client));
  EXPECT_EQ(answers.Seen, (std::vector<QString>{"Conduit Setup", "Items Imported: 2"}));
  EXPECT_EQ(file->Sums.size(), 1u);
  EXPECT_EQ(file->Recalculations, 1);
  fs::remove_all(mapping);
  dlclose(handle);
}

}  // namespace
