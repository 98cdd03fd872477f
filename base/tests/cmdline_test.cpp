#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/cmdline.h"
#include "platform/testing/temphome.h"

namespace {

struct SwitchCase {
  std::vector<std::string> arguments;
  bool multi;
};

TEST(CmdLineSwitch, MultiFoundOnlyAsSwitch) {
  platform::testing::TempHome temp;
  const std::string file = (temp.Root() / "multi").string();
  std::ofstream(file) << "x";
  ASSERT_FALSE(std::filesystem::exists("/multi"));
  ASSERT_FALSE(std::filesystem::exists("/TMP"));

  const SwitchCase cases[] = {
      {{}, false},
      {{"-multi"}, true},
      {{"-MULTI"}, true},
      {{"/multi"}, true},  // no such path: a switch
      {{"/Multi"}, true},
      {{"file.S03", "-Multi"}, true},
      {{"multi"}, false},  // a plain name is never a switch
      {{file}, false},     // an absolute path ending in "multi"
      {{"-multiple"}, false},
      {{"-"}, false},
      {{"/"}, false},
      {{"--multi"}, false},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += a + " ";
    EXPECT_EQ(FindCmdLineSwitch(c.arguments, "multi"), c.multi) << shown;
  }
}

TEST(CmdLineSwitch, ExistingAbsolutePathIsNotASwitch) {
  // "/tmp" exists, "/TMP" does not: only the latter is the switch "tmp".
  EXPECT_FALSE(FindCmdLineSwitch({"/tmp"}, "tmp"));
  EXPECT_TRUE(FindCmdLineSwitch({"/TMP"}, "tmp"));
  EXPECT_TRUE(FindCmdLineSwitch({"-tmp"}, "TMP"));
  EXPECT_FALSE(IsSwitchArgument("/tmp"));
  EXPECT_TRUE(IsSwitchArgument("/register"));
  EXPECT_TRUE(IsSwitchArgument("-x"));
  EXPECT_FALSE(IsSwitchArgument("return.S03"));
}

TEST(CmdLineSwitch, FirstFileArgumentPassesOverSwitches) {
  ASSERT_FALSE(std::filesystem::exists("/nowhere"));
  const struct {
    std::vector<std::string> arguments;
    std::string file;
  } cases[] = {
      {{}, ""},
      {{"-x"}, ""},
      {{"-x", "/nowhere", "/MULTI"}, ""},  // only switches: no file
      {{"-x", "a.S03", "b.S03"}, "a.S03"},
      {{"", "/tmp", "a.S03"}, "/tmp"},  // an existing absolute path is a file name
  };
  for (const auto& c : cases) EXPECT_EQ(FirstFileArgument(c.arguments), c.file) << c.arguments.size();
}

}  // namespace
