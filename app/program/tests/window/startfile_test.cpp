// Which return the window opens at start and from a second start, and a
// refused close.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/shell/window/qt/settingskeeper.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "platform/identifiers.h"
#include "platform/ipc/frame.h"
#include "qtshared/testing/guardedwait.h"

namespace {

namespace fs = std::filesystem;
using shellwindowtest::ReturnWindow;

// Empty while no return is open, so a test can compare or poll the name without checking File()
// first.
std::string FileName(TFrmFiscora2003Main& window) {
  return window.File() ? WideToUtf8(window.File()->GetFileName()) : std::string();
}

// Read in binary, so two results compare byte for byte. A file that cannot be opened also gives an
// empty string, so equal results alone do not prove that the file exists.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(ReturnWindow, ASecondStartOpensItsFileAndASwitchOnlyBringsTheWindowForward) {
  const fs::path path = SaveNewReturn("Second.S03");
  TFrmFiscora2003Main& window = Start({});
  // The answer 1 says the message was taken, not that a return opened: "/x" gets it too, and
  // File() stays null.
  EXPECT_EQ(window.WMCopyData({ids::kCopyDataOpenFile, 0, "/x"}), 1);
  EXPECT_FALSE(window.File());
  EXPECT_EQ(window.WMCopyData({ids::kCopyDataOpenFile, 0, path.string()}), 1);
  // Taken at once, opened once the window runs its events.
  EXPECT_TRUE(qttesting::WaitUntil([&] { return FileName(window) == path.string(); })) << FileName(window);
  // The same path was accepted just above, so only the changed channel number can turn the answer
  // into 0.
  EXPECT_EQ(window.WMCopyData({ids::kCopyDataOpenFile + 1, 0, path.string()}), 0) << "another channel's data";
}

// The recovery stays recorded while its return is open (a second crash
// offers it again); a copy that does not open is not offered again.
TEST_F(ReturnWindow, TheAutoSaveNameWinsOverTheCommandLineAndStaysWhileItsReturnIsOpen) {
  // Both files are real returns that could open, so the name found after the start shows which
  // source won.
  const fs::path named = SaveNewReturn("Named.S03");
  const fs::path saved = SaveNewReturn("AutoSaved.S03");
  TRegIniFile(AppRegistryKey()).WriteString("AutoSave", "FileName", saved.string());

  TFrmFiscora2003Main& window = Start({named.string()});
  EXPECT_EQ(FileName(window), saved.string());
  EXPECT_EQ(TRegIniFile(AppRegistryKey()).ReadString("AutoSave", "FileName", "unread"), saved.string());
}

TEST_F(ReturnWindow, AnAutoSaveCopyThatDoesNotOpenIsNotOfferedAgain) {
  const fs::path damaged = home_.Home() / "Damaged.903";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // window starts.
  std::ofstream(damaged) << "not a return";
  TRegIniFile(AppRegistryKey()).WriteString("AutoSave", "FileName", damaged.string());

  TFrmFiscora2003Main& window = Start({});
  EXPECT_FALSE(window.File());
  // The default "unread" would come back if the value were missing, so this expects a value that
  // is present and empty, not a deleted one.
  EXPECT_EQ(TRegIniFile(AppRegistryKey()).ReadString("AutoSave", "FileName", "unread"), "");
}

TEST_F(ReturnWindow, CancelAtTheSaveQuestionKeepsTheWindowAndWritesNoSettings) {
  const fs::path path = SaveNewReturn("Changed.S03");
  TFrmFiscora2003Main& window = Start({path.string()});
  ASSERT_TRUE(window.File());
  // Set by hand in place of an edit, so that closing has something to ask about.
  window.File()->Set_ModifiedSinceSave(kWordTrue);
  // A write of settings the start changed (the return opened joins the
  // recent files) ends first: the settings are compared from then on.
  shellwindowtest::Settle();
  TSettingsKeeper* keeper = shellwindowtest::SettingsKeeperOf(window);
  ASSERT_NE(keeper, nullptr);
  ASSERT_TRUE(shellwindowtest::WaitUntil([keeper] { return !keeper->Pending(); })) << "the placement was never written";
  const fs::path hive = home_.Config() / "Orvane" / "current-user.reg";
  // Taken only once nothing is pending; a delayed write landing after this read would look like
  // one made by the cancelled close.
  const std::string before = Contents(hive);
  // An unreadable file would read as empty both times and let the later comparison pass.
  ASSERT_FALSE(before.empty()) << hive;

  dialogs_->saveAnswer = TSaveAnswer::Cancel;
  EXPECT_FALSE(window.close());
  // Runs what the refused close may have queued before the window is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.File());
  ASSERT_EQ(dialogs_->asked.size(), 1u);
  // rfind with position 0 tests the start of the question only; the rest of its wording is left
  // open.
  EXPECT_EQ(dialogs_->asked[0].rfind("Save file Changed.S03", 0), 0u) << dialogs_->asked[0];
  EXPECT_EQ(Contents(hive), before);

  // The return is still modified, so the second close depends on a different answer to get
  // through.
  dialogs_->saveAnswer = TSaveAnswer::No;
  EXPECT_TRUE(window.close());
}

TEST_F(ReturnWindow, AClosedReturnIsListedInTheFileMenuWhichOpensItAgain) {
  const fs::path path = SaveNewReturn("Recent.S03");
  // Started without a file, so the return open at the end can only come from the menu entry.
  TFrmFiscora2003Main& window = Start({});
  QAction* entry =
      shellwindowtest::MenuCommand(window, [](const QString& text) { return text.contains("Recent.S03"); });
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(FileName(window), path.string());
}

TEST_F(ReturnWindow, AFailedSaveLeavesTheReturnOpenAndModifiedAndTheFileOnDiskAsItWas) {
  const fs::path path = SaveNewReturn("Kept.S03");
  const std::string saved = Contents(path);
  TFrmFiscora2003Main& window = Start({path.string()});
  ASSERT_TRUE(window.File());
  window.File()->Set_ModifiedSinceSave(kWordTrue);
  // The target's folder does not exist, so the save has nowhere to write; the original lies one
  // level up under the same file name.
  dialogs_->saveAs = Utf8ToWide((home_.Home() / "missing folder" / "Kept.S03").string());

  QAction* saveAs = shellwindowtest::MenuCommand(window, QStringLiteral("Save as..."));
  ASSERT_NE(saveAs, nullptr);
  saveAs->trigger();
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs_->saveDialogs.size(), 1u);
  EXPECT_TRUE(window.File());
  EXPECT_TRUE(window.File()->Get_ModifiedSinceSave());
  EXPECT_EQ(Contents(path), saved);
  // A failed save must not create the folder as a side effect either.
  EXPECT_FALSE(fs::exists(home_.Home() / "missing folder"));
  // The box is looked up after trigger() has returned and must still be visible, so the failure is
  // shown without holding up the command until it is answered.
  const auto boxes = window.findChildren<QMessageBox*>();
  ASSERT_EQ(boxes.size(), 1) << "the failure is shown";
  EXPECT_TRUE(boxes.front()->isVisible());
}

}  // namespace
