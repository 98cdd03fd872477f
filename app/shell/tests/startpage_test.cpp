/*
 * Tests the start page's logic without a window: the mode that entry and module clicks move
 * through, the list of known files, and the merged listing of returns. Each test builds its own
 * objects, so nothing carries over between tests. Inside the first test all clicks go to one page,
 * and their order decides every result.
 */
#include "app/shell/startpage/startpage.h"

#include <gtest/gtest.h>

namespace {

TEST(StartPageTest, OpenEntryListsFilesThenOpensTheDialogAndAnotherModuleResets) {
  TStartPage page;
  TStartAction action = page.EntryClicked(TStartPageMode::Open, true);
  EXPECT_TRUE(action.ShowFiles);
  EXPECT_FALSE(action.RunCommandFirst);
  action = page.EntryClicked(TStartPageMode::Open, true);
  EXPECT_TRUE(action.RunCommandFirst);  // the second click opens the dialog
  page.ModuleClicked(true);             // the same module keeps the mode
  EXPECT_EQ(page.Mode(), TStartPageMode::Open);
  page.ModuleClicked(false);
  EXPECT_EQ(page.Mode(), TStartPageMode::None);
  // The other module's click put the mode back to None, so this Open click counts as a first one
  // again.
  EXPECT_FALSE(page.EntryClicked(TStartPageMode::Open, true).RunCommandFirst);
  // Bring forward is a mode of its own; collapsing hides the files.
  EXPECT_FALSE(page.EntryClicked(TStartPageMode::BringForward, true).RunCommandFirst);
  EXPECT_FALSE(page.EntryClicked(TStartPageMode::BringForward, false).ShowFiles);
  EXPECT_EQ(page.Mode(), TStartPageMode::None);
}

TEST(StartPageTest, KnownFilesKeptAndEachFoundFileAddedOnce) {
  TStringList files;
  files.Add("/home/a/returns/Smith.S03");
  TKnownFiles known(files);
  EXPECT_FALSE(known.Add("/home/a/returns/Smith.S03"));
  EXPECT_TRUE(known.Add("/home/a/Jones.S03"));
  ASSERT_EQ(known.Items().size(), 2u);
  // The count goes from 1 to 2 because Add writes through to the list the object was built on.
  EXPECT_EQ(files.Count(), 2);
  EXPECT_EQ(known.Items()[0].Name, "Smith.S03");
  EXPECT_EQ(known.Items()[0].Folder, "/home/a/returns/");
  EXPECT_EQ(SplitFileName("Bare.S03").Folder, "");
}

// Known files first, then the recent ones, then the folder's: each once.
TEST(StartPageTest, TheListedReturnsTakeEachFileOnceAtItsFirstPlace) {
  const std::vector<std::string> known{"/h/A.S03", "/h/B.S03"};
  const std::vector<std::string> recent{"/h/C.S03", "/h/A.S03", ""};
  // The last path shares its name with the first known file but lies in another folder, so it
  // stays.
  const std::vector<std::string> folder{"/h/B.S03", "/h/D.S03", "/h/sub/A.S03"};
  std::vector<std::string> listed;
  for (const TStartFileItem& item : StartPageFiles({&known, &recent, &folder}))
    listed.push_back(item.Folder + item.Name);
  EXPECT_EQ(listed, (std::vector<std::string>{"/h/A.S03", "/h/B.S03", "/h/C.S03", "/h/D.S03", "/h/sub/A.S03"}));
}

}  // namespace
