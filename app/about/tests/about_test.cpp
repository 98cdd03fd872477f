/*
 * Checks the entries, the split, the row layout and the memory text on plain values, without a
 * window. The expected positions are written out as numbers, so changing a layout constant means
 * changing them here too.
 */
#include "app/about/about.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutList, TheProgramComesFirstWithoutImageThenEachModule) {
  const std::vector<TAboutEntry> entries =
      AboutEntries("1.0.0.0", {{"Return 2003\t1.0.0.0", 4}, {"Converter\t2.1.0.0", -1}});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Text, "Fiscora 2003\t1.0.0.0");
  EXPECT_EQ(entries[0].ImageIndex, -1);
  EXPECT_EQ(entries[1].Text, "Return 2003\t1.0.0.0");
  EXPECT_EQ(entries[1].ImageIndex, 4);
  EXPECT_EQ(entries[2].ImageIndex, -1);
}

TEST(AboutList, AnEntrySplitsAtItsFirstTab) {
  EXPECT_EQ(SplitAboutText("Name\t1.2\tx").Name, "Name");
  // Only the first tab divides; later ones stay in the version.
  EXPECT_EQ(SplitAboutText("Name\t1.2\tx").Version, "1.2\tx");
  EXPECT_EQ(SplitAboutText("Alone").Name, "Alone");
  EXPECT_EQ(SplitAboutText("Alone").Version, "");
}

TEST(AboutList, TheNameMovesRightOfAnImageAndTheVersionKeepsToTheRight) {
  const TAboutLayout plain = LayoutAboutEntry(0, 36, 400, 0);
  EXPECT_EQ(plain.NameX, 3);
  EXPECT_EQ(plain.TextY, 39);
  // 400 - 75 = 325, whatever the image width.
  EXPECT_EQ(plain.VersionX, 325);
  const TAboutLayout withImage = LayoutAboutEntry(0, 36, 400, 16);
  EXPECT_EQ(withImage.ImageX, 3);
  EXPECT_EQ(withImage.ImageY, 37);
  EXPECT_EQ(withImage.NameX, 22);
}

TEST(AboutMemory, KilobytesAreGroupedInThousands) {
  EXPECT_EQ(PhysicalMemoryText(523744ull * 1024), "523,744 KB");
  // This byte count does not fit in 32 bits, so it also guards the 64-bit argument.
  EXPECT_EQ(PhysicalMemoryText(16ull * 1024 * 1024 * 1024), "16,777,216 KB");
  EXPECT_EQ(PhysicalMemoryText(2047), "1 KB");
  // The amount depends on the machine, so only a known, nonzero answer is required.
  EXPECT_GT(TotalPhysicalMemory(), 0u);
}

}  // namespace
