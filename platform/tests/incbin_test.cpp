// A file embedded through a folder whose name holds a quote, a backslash and
// a semicolon (platform/CMakeLists.txt links the folder to this one).
#include "platform/incbin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "incbinprobe.h"

FISCORA_INCBIN(incbin_probe, INCBIN_PROBE_PATH_ASM);

namespace {

TEST(Incbin, EmbedsTheFileWhateverItsFolderIsCalled) {
  const std::string path = INCBIN_PROBE_PATH;
  ASSERT_NE(path.find("/incbin \"quoted\" back\\slash;semicolon/"), std::string::npos) << path;

  const std::string embedded(reinterpret_cast<const char*>(incbin_probe_begin),
                             static_cast<std::size_t>(incbin_probe_end - incbin_probe_begin));
  EXPECT_EQ(embedded, "Embedded at build time.\n");
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  EXPECT_EQ(embedded, std::string(std::istreambuf_iterator<char>(file), {}));
}

}  // namespace
