// WriteCalculated hands the listing on in blocks of whole lines: together
// they are PrintCalculated's text, and a line longer than a block comes on
// its own, whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/retcalc/testing/modulereturns.h"

namespace {

using namespace retcalctest;

TEST(WriteCalculated, HandsOnWholeLinesThatMakeThePrintedListing) {
  // A long name between other entries, and enough figures for several blocks.
  const std::string name(3000, 'x');
  std::string lines = "SAInfo.S[2] = \"Smith\"\nSAInfo.S[1] = \"" + name + "\"\nSA100.R[2] = 1,250.00\n";
  for (int field = 3; field < 40; ++field) lines += "SA100.R[" + std::to_string(field) + "] = 1,000.00\n";
  com::ComPtr<IKBFile> file = NewReturn(lines);
  file->Recalculate();

  std::vector<std::string> blocks;
  retcalc::WriteCalculated(*file.Get(), retcalc::PrintScope::EveryValueAndFlags,
                           [&blocks](std::string_view text) { blocks.emplace_back(text); });
  std::ostringstream printed;
  retcalc::PrintCalculated(*file.Get(), printed, retcalc::PrintScope::EveryValueAndFlags);

  ASSERT_GT(blocks.size(), 2u);
  std::string joined;
  bool longLineAlone = false;
  for (const std::string& block : blocks) {
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.back(), '\n');
    if (block.find(name) != std::string::npos) {
      EXPECT_EQ(block.find('\n'), block.size() - 1) << "the long line shares its block";
      longLineAlone = true;
    }
    joined += block;
  }
  EXPECT_TRUE(longLineAlone);
  EXPECT_EQ(joined, printed.str());
  EXPECT_NE(joined.find("SAInfo.S[1] = \"" + name + "\""), std::string::npos);
}

}  // namespace
