// A changed return is saved automatically once its interval has passed,
// while the user does nothing more: the autosave copy appears beside the
// return and holds the change.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sainfo.h"
#include "module/file/autosaveinterval.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace autosave {
namespace {

namespace SAInfo = fields::SAInfo;

// A hundredth of a minute: the copy is due 0.6 s after the change.
class ShortAutoSaveInterval {
 public:
  ShortAutoSaveInterval() { setenv(kAutoSaveMinutesVariable, "0.01", 1); }
  ~ShortAutoSaveInterval() { unsetenv(kAutoSaveMinutesVariable); }
};

constexpr int kMostMillisecondsForTheCopy = 60000;

TStep AutoSaveCopyAppears(const std::string& name) {
  return {"do nothing until the autosave copy " + name + " appears", [name](Journey& journey) {
            const std::filesystem::path copy = journey.HomeFile(name);
            EXPECT_TRUE(
                qttesting::WaitUntil([&copy] { return std::filesystem::exists(copy); }, kMostMillisecondsForTheCopy))
                << "no autosave copy while the program was left alone";
          }};
}

TEST_F(Journey, AChangedReturnIsSavedAutomaticallyWithoutFurtherInput) {
  const ShortAutoSaveInterval interval;
  const TBox firstNames = TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText);
  MakeReturn("Work.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Work.S03"), Navigate("Personal information"), TypeInto(firstNames, "Johnny"),
       AutoSaveCopyAppears("Work.903")});
  ExpectStored("Work.903", {{firstNames, "Johnny"}});
}

}  // namespace
}  // namespace autosave
}  // namespace journeys
