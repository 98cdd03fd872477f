// Underlined letters of menu captions: read, and given where a caption has none.
#include "app/shell/commands/accelerators.h"

#include <gtest/gtest.h>

namespace {

TEST(Accelerators, TheLetterAfterASingleAmpersand) {
  EXPECT_EQ(AcceleratorLetter("&Open..."), 'o');
  EXPECT_EQ(AcceleratorLetter("Fo&rm"), 'r');
  EXPECT_EQ(AcceleratorLetter("Smith && Sons"), 0);
  EXPECT_EQ(AcceleratorLetter("Smith && &Sons"), 's');
  EXPECT_EQ(AcceleratorLetter("Toolbar"), 0);
  EXPECT_EQ(AcceleratorLetter("Ends in &"), 0);
}

TEST(Accelerators, AGivenLetterIsTheFirstNoSiblingHas) {
  struct TCase {
    const char* Caption;
    const char* Taken;
    const char* Marked;
  };
  const TCase cases[] = {
      {"Core return (SA100)", "", "&Core return (SA100)"},
      {"Core return (SA100)", "corw", "Cor&e return (SA100)"},
      {"Core return (SA100)", "coretun", "Core return (&SA100)"},
      // The caption's own ampersands are shown, not taken as marks.
      {"Smith & Sons", "s", "S&mith && Sons"},
      // No letter free: the caption only made safe to show.
      {"Ab & a", "ab", "Ab && a"},
  };
  for (const TCase& c : cases) {
    const std::string marked = WithAcceleratorLetter(c.Caption, c.Taken);
    EXPECT_EQ(marked, c.Marked) << c.Caption << " / " << c.Taken;
  }
}

}  // namespace
