/*
 * Checks that OpenMenuItems turns recent file paths into menu items: captions number from 1, Tag
 * for the second item is 1, and an empty list gives no items.
 */
#include "app/shell/returns/openmenu.h"

#include <gtest/gtest.h>

TEST(OpenMenuTest, OneNumberedItemPerRecentFileInListOrder) {
  const std::vector<TOpenMenuItem> items = OpenMenuItems({"/home/a/Smith.S03", "/home/a/old/Jones.S03"});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Caption, "&1  Smith.S03: /home/a/Smith.S03");
  EXPECT_EQ(items[0].Hint, "Open file: /home/a/Smith.S03");
  EXPECT_EQ(items[1].Caption, "&2  Jones.S03: /home/a/old/Jones.S03");
  EXPECT_EQ(items[1].Tag, 1);
  EXPECT_EQ(items[1].FileName, "/home/a/old/Jones.S03");
  EXPECT_TRUE(OpenMenuItems({}).empty());
}
