#include "base/regini.h"
#include "updater/check/damageddownloads.h"
#include "updater/check/testing/checkfixture.h"
#include "updater/check/updateservice.h"
#include "updater/install/patcher.h"
#include "updater/install/patchlog.h"
#include "updater/install/testing/otheruser.h"
#include "updater/install/testing/patchfolders.h"
#include "updater/patch/newerfiles.h"

namespace {

using namespace update;
using namespace update::testing;
using States = std::vector<int>;

class CheckThreadTest : public CheckFixture {
 protected:
  std::string UpdateReadyMark() const {
    return TRegIniFile(kRegistryKey).ReadString(patch::kUpdateSection, patch::kUpdateReadyValue, "<none>");
  }
  // The first report of an error state: what the window keeps showing.
  const CheckReport* FirstHeld() const {
    for (const CheckReport& report : reports_)
      if (report.State >= kFirstHeldState) return &report;
    return nullptr;
  }
};

TEST_F(CheckThreadTest, WithoutANetworkAddressTheServiceIsNotCalled) {
  auto check = MakeCheck();
  check->HasLocalAddress = [] { return false; };
  EXPECT_EQ(Run(*check), (States{kStateGathering, kStateNoConnection}));
  EXPECT_TRUE(service_->Requests().empty());
  EXPECT_TRUE(Logged("Query\r\n"));
}

TEST_F(CheckThreadTest, TheServicesAnswersAndFailuresGiveTheirStates) {
  struct Case {
    const char* name;
    std::function<void(TCheckUpdateThread&, TestUpdateService&)> arrange;
    States states;
    // What the last report says, for a cause the user is told by name.
    std::string says = {};
  };
  const Case cases[] = {
      {"not available",
       [](auto&, auto& service) { service.Available = false; },
       {kStateGathering, kStateChecking, kStateServerUnavailable, kStateCurrent}},
      {"product refused",
       [](auto&, auto& service) { service.Error = 1; },
       {kStateGathering, kStateChecking, kStateInvalidProduct}},
      {"SOAP fault",
       [](auto&, auto& service) { service.Fault = true; },
       {kStateGathering, kStateChecking, kStateCannotConnect}},
      {"connection refused",
       [](auto& check, auto&) { check.Settings.ServiceAddress = "https://127.0.0.1:1"; },
       {kStateGathering, kStateChecking, kStateCannotConnect}},
      {"untrusted certificate",
       [](auto& check, auto&) { check.Settings.ExtraCaFile = other_.CaFile.toStdString(); },
       {kStateGathering, kStateChecking, kStateError},
       "the update server's certificate is not trusted: The issuer certificate"},
      {"missing CA file",
       [](auto& check, auto&) { check.Settings.ExtraCaFile = "/no/such/update-ca.pem"; },
       {kStateGathering, kStateChecking, kStateError},
       "The certificate file /no/such/update-ca.pem could not be read: No such file or directory."},
      {"CA file that is not PEM",
       [this](auto& check, auto&) { check.Settings.ExtraCaFile = (home_.Root() / "notes.txt").string(); },
       {kStateGathering, kStateChecking, kStateError},
       "holds no PEM certificate."},
      {"plain http",
       [](auto& check, auto& service) { check.Settings.ServiceAddress = "http" + service.Address().substr(5); },
       {kStateGathering, kStateChecking, kStateCannotConnect}},
      {"no address",
       [](auto& check, auto&) { check.Settings.ServiceAddress.clear(); },
       {kStateGathering, kStateChecking, kStateCannotConnect}},
  };
  std::ofstream(home_.Root() / "notes.txt") << "no certificate here\n";
  for (const Case& test : cases) {
    service_ = std::make_unique<TestUpdateService>(trusted_);
    auto check = MakeCheck();
    test.arrange(*check, *service_);
    EXPECT_EQ(Run(*check), test.states) << test.name;
    if (!test.says.empty()) {
      EXPECT_NE(reports_.back().Text.find(test.says), std::string::npos) << reports_.back().Text;
    }
  }
}

TEST_F(CheckThreadTest, ACallCarriesTheProductAndThePlatformButTheLogNeverThePassword) {
  Offer("Help.ab$", "Help.txt", "help text");
  RunCheck();
  ASSERT_EQ(service_->Requests().size(), 3u);
  const RecordedRequest& call = service_->Requests()[1];
  EXPECT_EQ(call.Header("SOAPAction"), QByteArray("\"") + checkupdate::kSoapAction + "\"");
  checkupdate::Caller caller;
  checkupdate::ReadCheckModuleArrayCall(call.Body.toStdString(), caller);
  EXPECT_EQ(caller.product, kDefaultProductName);
  EXPECT_EQ(caller.password, kPassword);
  EXPECT_EQ(caller.client, ClientPlatform());
  EXPECT_TRUE(Logged("Response:\r\n"));
  EXPECT_EQ(ReadFile(LogFile()).find(kPassword), std::string::npos);
}

TEST_F(CheckThreadTest, DownloadsThatBreakAreResumedAndOnlyThoseThatNeverCompleteAreDropped) {
  Offer("First.ab$", "First.txt", std::string(50000, 'f'));
  ServedFile& second = Offer("Second.ab$", "Second.txt", std::string(40000, 's'));
  second.Breaks = 2;
  second.CutAfter = 100;
  EXPECT_EQ(RunCheck(),
            (States{kStateGathering, kStateChecking, kStateDownloading, kStateDownloadingFile, kStateUpdateReady}));
  EXPECT_TRUE(fs::exists(PatchFolder() / "First.ab$"));
  EXPECT_EQ(ReadFile(PatchFolder() / "Second.ab$"), service_->Files["Second.ab$"].Bytes.toStdString());
  EXPECT_EQ(service_->RequestsFor("Second.ab$").size(), 3u);
  EXPECT_TRUE(
      Logged("Succeeded=" + (PatchFolder() / "Second.ab$").string() + "; URL=" + service_->FileUrl("Second.ab$")));
  EXPECT_EQ(UpdateReadyMark(), kDefaultProductName);

  // Three breaks: the file goes, the one before it stays, and the check ends there.
  fs::remove_all(PatchFolder());
  fs::create_directory(PatchFolder());
  service_ = std::make_unique<TestUpdateService>(trusted_);
  Offer("First.ab$", "First.txt", std::string(50000, 'f'));
  ServedFile& broken = Offer("Second.ab$", "Second.txt", std::string(40000, 's'));
  broken.Breaks = 3;
  broken.CutAfter = 100;
  Offer("Third.ab$", "Third.txt", "never asked for");
  const States states = RunCheck();
  ASSERT_GE(states.size(), 5u);
  EXPECT_EQ(states[4], kStateDownloadFailed);
  EXPECT_TRUE(fs::exists(PatchFolder() / "First.ab$"));
  EXPECT_FALSE(fs::exists(PatchFolder() / "Second.ab$"));
  EXPECT_TRUE(service_->RequestsFor("Third.ab$").empty());
  EXPECT_TRUE(Logged("Failed=" + (PatchFolder() / "Second.ab$").string() + "; URL=" + service_->FileUrl("Second.ab$")));
  // The window holds the failure: the last text logged is still that of state 20.
  EXPECT_TRUE(Logged("Unable to download %s\r\n"));
}

TEST_F(CheckThreadTest, AnEmptyAnswerDeletesNoLocalPatch) {
  // Local patches that still make an update ready: state 6.
  WriteLocalPatch("Local.ab$", PatchBytes("Local.txt", "local"));
  EXPECT_EQ(RunCheck(), (States{kStateGathering, kStateChecking, kStateUpdateReady}));
  EXPECT_TRUE(fs::exists(PatchFolder() / "Local.ab$"));

  // A local patch already installed: nothing to do, state 13.
  std::ofstream(Program() / "Local.txt") << "local";
  EXPECT_EQ(RunCheck(), (States{kStateGathering, kStateChecking, kStateCurrent}));
  EXPECT_TRUE(fs::exists(PatchFolder() / "Local.ab$"));
  EXPECT_EQ(UpdateReadyMark(), "");
}

TEST_F(CheckThreadTest, PatchesHeldLocallyAreNotDownloadedAndUnlistedOnesAreDeleted) {
  const std::vector<std::uint8_t> held = PatchBytes("Held.txt", "held");
  WriteLocalPatch("Held.ab$", held);
  WriteLocalPatch("Gone.ab$", PatchBytes("Gone.txt", "withdrawn"));
  service_->Records.push_back(RecordOf(held, service_->FileUrl("Held.ab$")));
  EXPECT_EQ(RunCheck(), (States{kStateGathering, kStateChecking, kStateUpdateReady}));
  EXPECT_TRUE(service_->RequestsFor("Held.ab$").empty());
  EXPECT_TRUE(fs::exists(PatchFolder() / "Held.ab$"));
  EXPECT_FALSE(fs::exists(PatchFolder() / "Gone.ab$"));
}

TEST_F(CheckThreadTest, DownloadsNeedTheRightToChangeTheFolders) {
  Offer("Help.ab$", "Help.txt", "help text");
  auto check = MakeCheck();
  check->Patcher.BackupDir = "/proc";  // no user may create files there
  EXPECT_EQ(Run(*check), (States{kStateGathering, kStateChecking, kStateNeedsAdministrator}));
  EXPECT_TRUE(service_->RequestsFor("Help.ab$").empty());
}

TEST_F(CheckThreadTest, APatchOrBackupFolderThatIsALinkStopsTheCheckBeforeAnythingGoesThroughIt) {
  for (const std::string folder : {"Patch", "Backup"}) {
    SCOPED_TRACE(folder);
    // The link leads to a user's folder holding a file of the patch's name.
    const fs::path outside = home_.Root() / ("outside-" + folder);
    fs::create_directories(outside);
    std::ofstream(outside / "Help.ab$") << "the user's own file";
    fs::remove_all(Program() / folder);
    fs::create_directory_symlink(outside, Program() / folder);
    service_->Files.clear();
    service_->Records.clear();
    Offer("Help.ab$", "Help.txt", "help text");

    EXPECT_EQ(RunCheck(), (States{kStateError}));
    EXPECT_TRUE(service_->RequestsFor("Help.ab$").empty());
    EXPECT_EQ(ReadFile(outside / "Help.ab$"), "the user's own file");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);  // nothing added
    EXPECT_TRUE(Logged((Program() / folder).string() + " is not a folder of the program folder"));
    fs::remove(Program() / folder);
    fs::create_directories(PatchFolder());
  }
}

// A check run as a user other than the owner of the program folder.
class OtherUsersCheck : public TCheckUpdateThread {
 public:
  using TCheckUpdateThread::TCheckUpdateThread;

 protected:
  void run() override {
    patch::testing::ThreadAsOtherUser other;
    Execute();
  }
};

// The owner has run the update program (its Patch.log is private to them)
// and keeps a file no one else may read. Another user's check still reaches
// the service, and says that administrator access is required, never asks
// to install: whether the patch is still to be downloaded or the owner has
// already downloaded it.
TEST_F(CheckThreadTest, AnotherUsersCheckReachesTheServiceAndSaysAdministratorAccessIsRequired) {
  if (!patch::testing::ThreadAsOtherUser::Possible()) GTEST_SKIP() << "only root can check as another user";
  AppendLog(LogFile().string(), "the owner's check");
  ASSERT_EQ(fs::status(LogFile()).permissions() & fs::perms::others_read, fs::perms::none);
  std::ofstream(Program() / "Private.dat") << "the owner's alone";
  fs::permissions(Program() / "Private.dat", fs::perms::owner_read | fs::perms::owner_write);
  patch::testing::ThreadAsOtherUser::OpenWayTo(Program());
  patch::testing::ThreadAsOtherUser::OpenWayTo(PatchFolder());
  patch::testing::ThreadAsOtherUser::OpenWayTo(trusted_.CaFile.toStdString());

  const std::vector<std::uint8_t> bytes = PatchBytes("Help.txt", "help text");
  service_->Records.push_back(RecordOf(bytes, service_->FileUrl("Help.ab$")));
  service_->Files["Help.ab$"].Bytes =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  for (const bool downloaded : {false, true}) {
    SCOPED_TRACE(downloaded ? "downloaded by the owner" : "to download");
    if (downloaded) WriteLocalPatch("Help.ab$", bytes);
    patch::testing::ThreadAsOtherUser::GiveAway(home_.Config());  // their own settings
    OtherUsersCheck check(signer_.Public());
    Prepare(&check);
    EXPECT_EQ(Run(check), (States{kStateGathering, kStateChecking, kStateNeedsAdministrator}))
        << (reports_.empty() ? std::string() : reports_.back().Text);
    EXPECT_TRUE(service_->RequestsFor("Help.ab$").empty());
    EXPECT_NE(UpdateReadyMark(), kDefaultProductName);
  }
}

// The service lists two patch files for one file. The newer is fetched
// once and kept; the older is never fetched, and one an earlier check left
// in the patch folder is deleted.
TEST_F(CheckThreadTest, OfTwoPatchFilesForOneFileTheNewerIsFetchedOnceAndTheOlderNever) {
  const auto versioned = [this](const std::string& content, unsigned major) {
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    patch::TSignedPatchWriter writer;
    writer.AddFile(patch::testing::PatchVersion("Data.dat", bytes, patch::testing::VersionWords(major, 0, 0, 0)),
                   bytes);
    return writer.Finish(signer_);
  };
  const std::vector<std::uint8_t> older = versioned("release 1", 1);
  const std::vector<std::uint8_t> newer = versioned("release 2", 2);
  WriteLocalPatch("Old.ab$", older);
  for (const auto& [name, bytes] : {std::pair{"New.ab$", &newer}, std::pair{"Old.ab$", &older}}) {
    service_->Records.push_back(RecordOf(*bytes, service_->FileUrl(name)));
    service_->Files[name].Bytes =
        QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
  }

  for (int check = 1; check <= 2; ++check) {
    SCOPED_TRACE(check);
    EXPECT_EQ(RunCheck().back(), kStateUpdateReady);
    EXPECT_EQ(service_->RequestsFor("New.ab$").size(), 1u);
    EXPECT_TRUE(service_->RequestsFor("Old.ab$").empty());
    EXPECT_TRUE(fs::exists(PatchFolder() / "New.ab$"));
    EXPECT_FALSE(fs::exists(PatchFolder() / "Old.ab$"));
  }
}

TEST_F(CheckThreadTest, AUserAbortSkipsTheFinalComparison) {
  TRegIniFile(kRegistryKey).WriteString(patch::kUpdateSection, patch::kUpdateReadyValue, "as it was");
  Offer("Help.ab$", "Help.txt", "help text");
  windowState_ = kStateUserAborted;
  // Nothing compared: the download counts as not completing an update.
  EXPECT_EQ(RunCheck().back(), kStateCannotComplete);
  EXPECT_EQ(UpdateReadyMark(), "as it was");
}

TEST_F(CheckThreadTest, APatchFileOfSeveralBlocksIsDownloadedOnce) {
  patch::TSignedPatchWriter writer;
  for (const std::string name : {"One.txt", "Two.txt", "Three.txt", "Four.txt"}) {
    const std::vector<std::uint8_t> content(name.begin(), name.end());
    writer.AddFile(patch::testing::PatchVersion(name, content), content);
  }
  const std::vector<std::uint8_t> bytes = writer.Finish(signer_);
  // The service lists the file once for each block it holds.
  for (const patch::PatchBlock& block :
       patch::TSignedPatchFile::FromBytes(bytes, signing::Ed25519Verifier(signer_.Public())).ReadBlocks()) {
    auto record = std::make_unique<TPatchRecord>();
    record->PatchFile = block.header;
    record->URLs = {service_->FileUrl("Four.ab$")};
    service_->Records.push_back(std::move(record));
  }
  service_->Files["Four.ab$"].Bytes =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));

  EXPECT_EQ(RunCheck().back(), kStateUpdateReady);
  EXPECT_EQ(service_->RequestsFor("Four.ab$").size(), 1u);
  for (const CheckReport& report : reports_) {
    if (report.State == kStateDownloadingFile) {
      EXPECT_EQ(report.Total, 1);
    }
  }
  EXPECT_EQ(ReadFile(PatchFolder() / "Four.ab$"), service_->Files["Four.ab$"].Bytes.toStdString());
}

// A patch file served signed with another key, or naming a file outside the
// program folder: deleted, said why, not downloaded again for the same
// offer, and downloaded once the service offers another.
TEST_F(CheckThreadTest, ARefusedPatchIsDeletedSaidWhyAndNotFetchedAgainUntilAnotherIsOffered) {
  const signing::Ed25519Signer stranger = signing::Ed25519Signer::Generate();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> served;
    std::vector<std::uint8_t> listed;  // what the service's record describes
    const char* reason;
  };
  const Case cases[] = {
      {"signed with another key", PatchBytes("Help.txt", "help text", &stranger), PatchBytes("Help.txt", "help text"),
       "is not signed by the maker of Fiscora"},
      {"a name outside the folder", PatchBytes("../Help.txt", "help text"), PatchBytes("../Help.txt", "help text"),
       "would write outside the Fiscora program folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service_ = std::make_unique<TestUpdateService>(trusted_);
    service_->Records.push_back(RecordOf(c.listed, service_->FileUrl("Help.ab$")));
    service_->Files["Help.ab$"].Bytes =
        QByteArray(reinterpret_cast<const char*>(c.served.data()), static_cast<qsizetype>(c.served.size()));

    EXPECT_EQ(RunCheck().back(), kStateError);
    EXPECT_NE(reports_.back().Text.find(std::string("Help.ab$ ") + c.reason), std::string::npos)
        << reports_.back().Text;
    EXPECT_FALSE(fs::exists(PatchFolder() / "Help.ab$"));
    EXPECT_EQ(service_->RequestsFor("Help.ab$").size(), 1u);
    EXPECT_TRUE(Logged("Unable to read patch file: " + (PatchFolder() / "Help.ab$").string()));
    EXPECT_EQ(UpdateReadyMark(), "");

    // The very file offered again: fetched, known and deleted unread, the
    // reason said again.
    EXPECT_EQ(RunCheck().back(), kStateError);
    EXPECT_EQ(service_->RequestsFor("Help.ab$").size(), 2u);
    EXPECT_NE(reports_.back().Text.find("refused before"), std::string::npos) << reports_.back().Text;
    EXPECT_NE(reports_.back().Text.find(c.reason), std::string::npos) << reports_.back().Text;
    EXPECT_FALSE(fs::exists(PatchFolder() / "Help.ab$"));
    EXPECT_TRUE(Logged("Refused before, deleted again: " + (PatchFolder() / "Help.ab$").string()));
  }

  // Published again under the same name and listing, signed with the
  // release key, the same contents: fetched and taken.
  const std::vector<std::uint8_t> signed_ = PatchBytes("Help.txt", "help text");
  service_ = std::make_unique<TestUpdateService>(trusted_);
  service_->Records.push_back(RecordOf(signed_, service_->FileUrl("Help.ab$")));
  service_->Files["Help.ab$"].Bytes =
      QByteArray(reinterpret_cast<const char*>(signed_.data()), static_cast<qsizetype>(signed_.size()));
  EXPECT_EQ(RunCheck().back(), kStateUpdateReady);
  EXPECT_EQ(service_->RequestsFor("Help.ab$").size(), 1u);
  EXPECT_EQ(ReadFile(PatchFolder() / "Help.ab$"), service_->Files["Help.ab$"].Bytes.toStdString());
  EXPECT_EQ(UpdateReadyMark(), kDefaultProductName);
  EXPECT_EQ(ReadFile(LogFile()).find(kPassword), std::string::npos);
}

// A refused patch file holds back nothing else: the other update is
// downloaded and made ready; the refusal is logged.
TEST_F(CheckThreadTest, ARefusedPatchHoldsBackNothingElse) {
  const signing::Ed25519Signer stranger = signing::Ed25519Signer::Generate();
  const std::vector<std::uint8_t> unsigned_ = PatchBytes("Help.txt", "help text", &stranger);
  service_->Records.push_back(RecordOf(PatchBytes("Help.txt", "help text"), service_->FileUrl("Help.ab$")));
  service_->Files["Help.ab$"].Bytes =
      QByteArray(reinterpret_cast<const char*>(unsigned_.data()), static_cast<qsizetype>(unsigned_.size()));
  Offer("fix103.ab$", "Fix.txt", "the fix");
  EXPECT_EQ(RunCheck().back(), kStateUpdateReady);
  EXPECT_TRUE(fs::exists(PatchFolder() / "fix103.ab$"));
  EXPECT_FALSE(fs::exists(PatchFolder() / "Help.ab$"));
  EXPECT_EQ(UpdateReadyMark(), kDefaultProductName);
  EXPECT_TRUE(Logged("Unable to read patch file: " + (PatchFolder() / "Help.ab$").string()));
}

// The service sends the first part of a patch file with a length to match:
// the download is whole as far as the transfer goes, yet short of the
// blocks the service listed. It is damaged, not refused: deleted, said so,
// and fetched again at the next check, which makes the update ready once
// the file arrives whole.
TEST_F(CheckThreadTest, AShortDownloadIsDeletedAndFetchedAgainAtTheNextCheck) {
  std::string content;
  for (int i = 0; i < 20000; ++i) content += std::to_string(i * 7919 % 10007) + ' ';  // compresses poorly
  ServedFile& served = Offer("Help.ab$", "Help.txt", content);
  const QByteArray whole = served.Bytes;
  served.Bytes = whole.left(whole.size() / 2);

  RunCheck();
  ASSERT_NE(FirstHeld(), nullptr);
  EXPECT_EQ(FirstHeld()->Text, DamagedText("Help.ab$"));
  EXPECT_FALSE(fs::exists(PatchFolder() / "Help.ab$"));
  EXPECT_TRUE(Logged("Damaged=" + (PatchFolder() / "Help.ab$").string()));
  EXPECT_FALSE(Logged("Unable to read patch file")) << "a short file is not taken for a refused one";

  served.Bytes = whole;
  EXPECT_EQ(RunCheck().back(), kStateUpdateReady);
  EXPECT_EQ(service_->RequestsFor("Help.ab$").size(), 2u);
  EXPECT_TRUE(fs::exists(PatchFolder() / "Help.ab$"));
}

// A data byte changed on the way, every length right: the window says the
// file arrived damaged and will be fetched again. The update program's own
// checks fetch it a few times a day; then they leave it until tomorrow,
// while a check the user asks for still fetches it.
TEST_F(CheckThreadTest, ADamagedDownloadIsSaidSoAndFetchedAgainOnlyAFewTimesADay) {
  std::string content;
  for (int i = 0; i < 5000; ++i) content += std::to_string(i * 7919 % 10007) + ' ';  // compresses poorly
  ServedFile& served = Offer("Help.ab$", "Help.txt", content);
  const QByteArray whole = served.Bytes;
  served.Bytes[whole.size() / 2] = static_cast<char>(served.Bytes[whole.size() / 2] ^ 0x01);

  const auto timerCheck = [this] {
    auto check = MakeCheck();
    check->Background = true;
    Run(*check);
  };
  for (int arrival = 1; arrival <= kDamagedArrivalsPerDay; ++arrival) {
    SCOPED_TRACE(arrival);
    timerCheck();
    ASSERT_NE(FirstHeld(), nullptr);
    EXPECT_EQ(FirstHeld()->Text, DamagedText("Help.ab$"));
    EXPECT_EQ(service_->RequestsFor("Help.ab$").size(), static_cast<std::size_t>(arrival));
  }
  timerCheck();
  EXPECT_EQ(service_->RequestsFor("Help.ab$").size(), static_cast<std::size_t>(kDamagedArrivalsPerDay));
  ASSERT_NE(FirstHeld(), nullptr);
  EXPECT_EQ(FirstHeld()->Text, DamagedTooOftenText("Help.ab$"));

  served.Bytes = whole;
  EXPECT_EQ(RunCheck().back(), kStateUpdateReady);  // the user's check
  EXPECT_EQ(service_->RequestsFor("Help.ab$").size(), static_cast<std::size_t>(kDamagedArrivalsPerDay + 1));
}

TEST_F(CheckThreadTest, APlainHttpOrEscapingDownloadAddressIsRefused) {
  for (const std::string url : {"http://127.0.0.1:1/files/Help.ab$", "https://127.0.0.1:1/files/..%2FHelp.ab%24"}) {
    service_ = std::make_unique<TestUpdateService>(trusted_);
    service_->Records.push_back(RecordOf(PatchBytes("Help.txt", "help text"), url));
    const States states = RunCheck();
    EXPECT_NE(std::find(states.begin(), states.end(), kStateDownloadFailed), states.end()) << url;
    EXPECT_FALSE(fs::exists(Program() / "Help.ab$")) << url;
  }
}

}  // namespace
