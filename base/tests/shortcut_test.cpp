/*
 * Checks how a key code and shift flags combine into one shortcut number, and that copying a
 * global block duplicates its bytes in new storage.
 */
#include <gtest/gtest.h>

#include "base/globalhandle.h"
#include "base/shortcut.h"

namespace {

TEST(Conversions, ShortCutsAndGlobalBlocks) {
  EXPECT_EQ(MakeShortCut('S', ssCtrl), 0x4000 + 'S');
  EXPECT_EQ(MakeShortCut('S', ssCtrl | ssShift | ssAlt), 0xE000 + 'S');
  // The result is 0x8000 for ssAlt plus 0x70; ssLeft adds nothing.
  EXPECT_EQ(MakeShortCut(0x70, ssAlt | ssLeft), 0x8070);
  EXPECT_EQ(MakeShortCut(0x170, ssCtrl), 0);

  EXPECT_EQ(CopyGlobalHandle(nullptr), nullptr);
  GlobalHandle block = std::make_unique<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 0, 255});
  GlobalHandle copy = CopyGlobalHandle(block);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), block.get());
  EXPECT_EQ(*copy, *block);
}

}  // namespace
