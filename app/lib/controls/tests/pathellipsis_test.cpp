#include "app/lib/controls/pathellipsis.h"

#include <gtest/gtest.h>

namespace {

int CharWidths(const std::string& text) { return static_cast<int>(text.size()) * 5; }

TEST(PathEllipsis, KeepsTheFileNameAndCutsTheFolders) {
  const std::string path = "/home/adviser/returns/2003/smith-return.ret";
  const struct {
    int width;
    const char* shown;
  } cases[] = {
      {1000, "/home/adviser/returns/2003/smith-return.ret"},  // fits: unchanged
      {5 * 30, "/home/advi.../smith-return.ret"},             // as many folder letters as fit
      {5 * 20, ".../smith-return.ret"},                       // the file name alone
      {5 * 10, ".../smi..."},                                 // too narrow even for the name
  };
  for (const auto& c : cases) EXPECT_EQ(ElidePath(path, c.width, CharWidths), c.shown) << c.width;
  EXPECT_EQ(ElidePath("plainfilename.ret", 5 * 8, CharWidths), "plain...");
}

}  // namespace
