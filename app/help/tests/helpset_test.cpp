/*
 * Checks how a help file name leads to a folder and how that folder's two map files lead to pages
 * and popups. The map tests work on strings alone, and the last test writes real files below a
 * temporary home and opens them through THelpSet.
 */
#include "app/help/helpset.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/temphome.h"

namespace help {
namespace {

TEST(HelpSetTest, FolderIsNamedAfterTheHelpFile) {
  EXPECT_EQ(HelpSetFolder("/opt/f", "Ret2003.CHM"), std::filesystem::path("/opt/f/help/Ret2003"));
  EXPECT_EQ(HelpSetFolder("/opt/f", "/opt/f/FISCORAP.CHM"), std::filesystem::path("/opt/f/help/FISCORAP"));
  // Backslashes separate folders here too, so just the name "x" is left and the result stays below
  // help.
  EXPECT_EQ(HelpSetFolder("/opt/f", "..\\..\\x.chm"), std::filesystem::path("/opt/f/help/x"));
}

TEST(HelpSetTest, MapsRoundTripAndBadLinesAreSkipped) {
  const TContextPages pages = {{1011, "form11.html"}, {50011, "printsetup.html"}};
  EXPECT_EQ(ReadContextPages(WriteContextPages(pages)), pages);
  const TPopupTexts popups = {{52448, "Line one\nback\\slash"}, {52449, "carriage\r"}};
  EXPECT_EQ(ReadPopupTexts(WritePopupTexts(popups)), popups);

  const TContextPages read = ReadContextPages(
      "12 ok.html\r\n"
      "x bad.html\n13 ../escape.html\n14 /abs.html\n15 page.txt\n16\n17 .html\n99999999999 big.html\n18 last.html\n"
      "19 at.html#box1.8\n20 at.html#\n21 at.html#a b\n22 at.html#a\"x\n23 #box1.8\n");
  // A bad line is dropped without stopping the lines after it: 18 is read although 99999999999
  // before it exceeds 32 bits. A carriage return at the line end is accepted, as is a place such
  // as "#box1.8" behind a page name.
  EXPECT_EQ(read, (TContextPages{{12, "ok.html"}, {18, "last.html"}, {19, "at.html#box1.8"}}));
}

TEST(HelpSetTest, OpenReadsThePagesAndPopups) {
  platform::testing::TempHome home;
  const std::filesystem::path folder = home.Home() / "set";
  // This must come before the folder is created, as a missing folder is what makes Open fail.
  EXPECT_FALSE(THelpSet::Open(folder).has_value());
  std::filesystem::create_directories(folder);
  std::ofstream(folder / kContextMapFile) << "7 seven.html\n9 nine.html#field3\n";
  std::ofstream(folder / kPopupFile) << "7 pop\\nup\n";
  const std::optional<THelpSet> set = THelpSet::Open(folder);
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->PageOf(7), folder / "seven.html");
  EXPECT_TRUE(set->PageOf(8).empty());
  // A context may show a place on its page.
  EXPECT_EQ(set->PageOf(9), folder / "nine.html");
  EXPECT_EQ(set->TopicOf(9)->Anchor, "field3");
  EXPECT_TRUE(set->TopicOf(7)->Anchor.empty());
  EXPECT_EQ(set->PopupText(7), "pop\nup");
  EXPECT_EQ(set->Contents(), folder / kContentsPage);
}

}  // namespace
}  // namespace help
