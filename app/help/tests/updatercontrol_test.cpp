/*
 * Runs the update control against real files and settings in a temporary home, with a recording
 * host in place of running programs. A test sets up the installed program, a signed or unsigned
 * waiting file and the stored values, calls the control and then looks at the files left, the
 * starts and the texts sent. The waiting file is accepted only with a signature by signer_, whose
 * public key the control's verifier holds. LocateUpdater or Start has to run before a command can
 * start the program.
 */
#include "app/help/updatercontrol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/regini.h"
#include "base/signing/stagedupdate.h"
#include "platform/identifiers.h"
#include "platform/testing/temphome.h"

namespace help {
namespace updatercontrol_test {

namespace fs = std::filesystem;

constexpr char kKey[] = "\\Software\\Orvane\\UpdaterControlTest";
constexpr double kNow = 37700.5;

// Notes each start and each text in order and starts nothing. Its clock stands still, so the age
// of a check is exact.
class RecordingHost : public IUpdaterHost {
 public:
  struct Start {
    std::string Path;
    std::vector<std::string> Arguments;
  };
  void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override {
    starts.push_back({path, arguments});
  }
  void SendToRunningUpdater(const std::string& text) override { sent.push_back(text); }
  double Now() override { return kNow; }

  std::vector<Start> starts;
  std::vector<std::string> sent;
};

class UpdaterControlTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return home_.Home(); }
  std::string Program() const { return (Folder() / ids::kUpdaterProgramName).string(); }
  std::string Staged() const { return signing::StagedPathOf(Program()); }

  static void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The waiting file with its signature by Signer.
  void Stage(const std::string& content, const signing::Ed25519Signer& signer) {
    Write(Staged(), content);
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    const signing::Signature signature = signer.Sign(bytes);
    std::ofstream(signing::StagedSignaturePathOf(Program()), std::ios::binary)
        .write(reinterpret_cast<const char*>(signature.data()), signature.size());
  }
  // The time is stored as the raw eight bytes of a double in days, so a fraction stands for hours:
  // 12 hours ago is 0.5.
  void SetLastCheck(double daysAgo) {
    const double value = kNow - daysAgo;
    TRegIniFile(kKey).WriteBinary(ids::kUpdateSection, ids::kLastUpdateCheckValue, &value, sizeof value);
  }

  // The members depend on this order. The folder must exist before control_ asks for it, the key
  // pair before the verifier takes its public half, and host and verifier before control_, which
  // keeps pointers to them.
  platform::testing::TempHome home_;
  signing::Ed25519Signer signer_ = signing::Ed25519Signer::Generate();
  signing::Ed25519Verifier verifier_{signer_.Public()};
  RecordingHost host_;
  TUpdaterControl control_{host_, verifier_, Folder().string(), kKey};
};

TEST_F(UpdaterControlTest, SignedWaitingFileReplacesTheProgram) {
  Write(Program(), "old");
  Stage("new", signer_);
  // True means that a reminder is due: no check is stored, so the last one counts as day 0.
  EXPECT_TRUE(control_.LocateUpdater(true));
  EXPECT_EQ(Read(Program()), "new");
  EXPECT_FALSE(fs::exists(Staged()));
  EXPECT_FALSE(fs::exists(signing::StagedSignaturePathOf(Program())));
  EXPECT_TRUE(control_.CommandsEnabled());
  EXPECT_EQ(control_.UpdaterPath(), Program());
}

TEST_F(UpdaterControlTest, WaitingFileAloneBecomesTheProgram) {
  Stage("new", signer_);
  control_.LocateUpdater(true);
  EXPECT_EQ(Read(Program()), "new");
  EXPECT_TRUE(control_.CommandsEnabled());
}

TEST_F(UpdaterControlTest, WithoutUpdateProgramCommandsAreDisabledAndNoReminder) {
  // False although no check is stored, because a reminder also needs an update program.
  EXPECT_FALSE(control_.LocateUpdater(true));
  EXPECT_FALSE(control_.CommandsEnabled());
  // Filing goes on without a question, so the callback fails the test if it is called.
  EXPECT_TRUE(control_.ConfirmUpdateBeforeFiling([](const std::string&) -> TUpdateAnswer {
    ADD_FAILURE() << "no reminder without an update program";
    return TUpdateAnswer::Cancel;
  }));
  // Neither command may reach the host while the updater path is empty.
  control_.CheckForUpdatesNow();
  control_.SetAutomaticUpdates(true);
  EXPECT_TRUE(host_.starts.empty());
}

// A waiting file signed by another key, or without its signature, is
// removed; the installed program stays and is used.
TEST_F(UpdaterControlTest, BadOrMissingSignatureKeepsTheOldProgram) {
  Write(Program(), "old");
  Stage("forged", signing::Ed25519Signer::Generate());
  control_.LocateUpdater(true);
  EXPECT_EQ(Read(Program()), "old");
  EXPECT_FALSE(fs::exists(Staged()));
  // Rejecting the waiting file does not disable the commands, since the old program is still in
  // place.
  EXPECT_TRUE(control_.CommandsEnabled());

  // The signature went away together with the rejected file, so this new waiting file has none.
  Write(Staged(), "unsigned");
  control_.LocateUpdater(true);
  EXPECT_EQ(Read(Program()), "old");
  EXPECT_FALSE(fs::exists(Staged()));
}

TEST_F(UpdaterControlTest, BadWaitingFileAloneLeavesNoUpdateProgram) {
  Write(Staged(), "unsigned");
  // The rejected file is deleted and not moved, so no program appears at the target.
  EXPECT_FALSE(control_.LocateUpdater(true));
  EXPECT_FALSE(control_.CommandsEnabled());
  EXPECT_FALSE(fs::exists(Program()));
}

TEST_F(UpdaterControlTest, ReminderAfterTwoDaysWithoutCheck) {
  Write(Program(), "old");
  const struct {
    double hoursAgo;
    // The limit lies between the two: 47 hours are about 1.96 days and 49 hours about 2.04.
    bool reminder;
  } cases[] = {{47, false}, {49, true}};
  for (const auto& c : cases) {
    SetLastCheck(c.hoursAgo / 24.0);
    EXPECT_EQ(control_.LocateUpdater(true), c.reminder) << c.hoursAgo << " hours";
  }
  // A value of another size counts as never checked.
  const std::int32_t odd = 1;
  TRegIniFile(kKey).WriteBinary(ids::kUpdateSection, ids::kLastUpdateCheckValue, &odd, sizeof odd);
  // Four bytes are not the eight of a double, so the value is ignored. Passing false reuses the
  // path found in the loop above.
  EXPECT_TRUE(control_.LocateUpdater(false));
}

TEST_F(UpdaterControlTest, ReminderAnswers) {
  Write(Program(), "old");
  const struct {
    TUpdateAnswer answer;
    bool goOn;
    // Yes starts a check and holds filing back, No goes on filing, and Cancel does neither. No
    // check time is stored, so the question comes in each round.
    bool checks;
  } cases[] = {
      {TUpdateAnswer::Yes, false, true}, {TUpdateAnswer::No, true, false}, {TUpdateAnswer::Cancel, false, false}};
  for (const auto& c : cases) {
    // Starts add up in the shared host, so the count below needs an empty list for each answer.
    host_.starts.clear();
    std::string asked;
    EXPECT_EQ(control_.ConfirmUpdateBeforeFiling([&](const std::string& text) {
      asked = text;
      return c.answer;
    }),
              c.goOn);
    EXPECT_EQ(asked, kUpdateReminder);
    ASSERT_EQ(host_.starts.size(), c.checks ? 1u : 0u);
    if (c.checks) {
      EXPECT_EQ(host_.starts[0].Arguments, std::vector<std::string>{"/check"});
    }
  }
}

TEST_F(UpdaterControlTest, AutomaticOffRemovesOnStartsAndClosingExits) {
  Write(Program(), "old");
  // SetAutomaticUpdates starts the program only when its path is already known.
  control_.LocateUpdater(true);
  control_.SetAutomaticUpdates(false);
  EXPECT_FALSE(control_.Automatic());
  EXPECT_EQ(host_.sent, std::vector<std::string>{"/remove"});
  EXPECT_TRUE(host_.starts.empty());

  control_.SetAutomaticUpdates(true);
  ASSERT_EQ(host_.starts.size(), 1u);
  EXPECT_EQ(host_.starts[0].Path, Program());
  EXPECT_TRUE(host_.starts[0].Arguments.empty());

  control_.SetAutomaticUpdates(false);
  control_.Close();
  EXPECT_EQ(host_.sent.back(), "/exit");
  // The choice made by SetAutomaticUpdates reaches the settings in Close, so it is read back only
  // now.
  EXPECT_FALSE(TRegIniFile(kKey).ReadBool(ids::kUpdateSection, ids::kAutomaticUpdatesValue, true));
}

TEST_F(UpdaterControlTest, StartFollowsTheStoredChoice) {
  Write(Program(), "old");
  TRegIniFile(kKey).WriteBool(ids::kUpdateSection, ids::kAutomaticUpdatesValue, false);
  // Start only loads the choice and finds the program. ApplyAutomaticUpdates acts on it
  // afterwards.
  control_.Start();
  EXPECT_FALSE(control_.Automatic());
  EXPECT_TRUE(host_.sent.empty()) << "nothing is told before the window shows";
  control_.ApplyAutomaticUpdates();
  EXPECT_TRUE(host_.starts.empty());
  EXPECT_EQ(host_.sent, std::vector<std::string>{"/remove"});

  RecordingHost host;
  // Nothing is stored under this other key, so automatic updates are on by default. The program
  // from above is in the same folder and can be started.
  TUpdaterControl fresh(host, verifier_, Folder().string(), "\\Software\\Orvane\\Fresh");
  fresh.Start();
  EXPECT_TRUE(fresh.Automatic());
  EXPECT_TRUE(host.starts.empty()) << "nothing is started before the window shows";
  fresh.ApplyAutomaticUpdates();
  EXPECT_EQ(host.starts.size(), 1u);
}

}  // namespace updatercontrol_test
}  // namespace help
