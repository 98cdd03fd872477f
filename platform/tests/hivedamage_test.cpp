/*
 * Checks the two halves of handling a damaged hive against real files in a temporary home: keeping
 * its bytes in a new file beside it, and queueing a notice that names the hive and its copy. The
 * notice queue is shared by the whole process, so what one test leaves there is seen by the next.
 */
#include "platform/hivedamage.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/fileaccess.h"
#include "platform/testing/temphome.h"

namespace fs = std::filesystem;
using platform::KeepDamagedCopy;
using platform::ReadWholeFile;

namespace {

TEST(HiveDamageTest, CopiesAreTimeStampedAndNeverReplaceAFile) {
  const platform::testing::TempHome home("hivedamage");
  const fs::path& dir = home.Root();
  const fs::path hive = dir / "current-user.reg";
  const std::time_t when = 1049500800;  // fixed, so every copy wants the same name
  const auto first = KeepDamagedCopy(hive, "first", when);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->parent_path(), dir);
  EXPECT_TRUE(std::regex_match(first->filename().string(), std::regex(R"(current-user\.reg\.bad-\d{8}T\d{6})")))
      << *first;

  // Occupies the next free name, so the second copy must pass over -2 and land on -3. The unnamed
  // stream closes at the end of the statement, so the text is on disk before it is read back.
  std::ofstream(first->string() + "-2") << "someone else's";
  // The length 7 is needed because the zero byte would otherwise end the string after "sec".
  const auto second = KeepDamagedCopy(hive, std::string("sec\0ond", 7), when);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->string(), first->string() + "-3");

  EXPECT_EQ(ReadWholeFile(*first), "first");
  EXPECT_EQ(ReadWholeFile(first->string() + "-2"), "someone else's");
  EXPECT_EQ(ReadWholeFile(*second), std::string("sec\0ond", 7));
  struct stat st {};
  ASSERT_EQ(::stat(second->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A missing folder is not created; the failure comes back as an empty result.
  EXPECT_FALSE(KeepDamagedCopy(dir / "missing" / "current-user.reg", "x", when).has_value());
}

TEST(HiveDamageTest, EachHiveFileGivesOneNotice) {
  const platform::testing::TempHome home("hivedamage");
  const fs::path& dir = home.Root();
  platform::TakeHiveDamageNotices();  // what earlier tests left
  const fs::path userHive = dir / "current-user.reg";
  const fs::path classesHive = dir / "classes-root.reg";
  platform::NoteHiveDamage(userHive, dir / "copy1");
  platform::NoteHiveDamage(userHive, dir / "copy2");
  platform::NoteHiveDamage(classesHive, dir / "copy3");

  const auto notices = platform::TakeHiveDamageNotices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].hive, userHive);
  // The first copy noted for a hive stays in its notice; copy2 is dropped.
  EXPECT_EQ(notices[0].keptCopy, dir / "copy1");
  EXPECT_EQ(notices[1].hive, classesHive);
  EXPECT_EQ(notices[1].keptCopy, dir / "copy3");
  EXPECT_TRUE(platform::TakeHiveDamageNotices().empty());

  // Taking the notices empties the queue but does not forget which hives were reported, so copy4
  // adds nothing.
  platform::NoteHiveDamage(classesHive, dir / "copy4");
  EXPECT_TRUE(platform::TakeHiveDamageNotices().empty());
}

}  // namespace
