// Tests of a check for updates: a program folder with its patch folder and
// a private registry, a release key made for the test, and the local update
// service with a CA made once for the suite.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/appkey.h"
#include "platform/identifiers.h"
#include "platform/testing/temphome.h"
#include "updater/check/checkthread.h"
#include "updater/check/testing/testupdateservice.h"
#include "updater/patch/patchcrc.h"
#include "updater/patch/signedpatch.h"

namespace update::testing {

namespace fs = std::filesystem;

inline const std::string kRegistryKey = AppRegistryKeyFor(ids::kMainProgramName);
inline constexpr char kPassword[] = "Harbor4K";

// A file that cannot be opened reads as an empty string, so Logged is simply false while there is
// no log.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Offer puts a record and its bytes into the local service, MakeCheck aims a check at that
// service, and Run drives the check and returns its states. The certificates are shared by the
// suite; the folders, signer and service are new for each test.
class CheckFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fiscora::testing::TestCoreApplication();
    certificatesFolder_ = new platform::testing::TempHome("update-check-ca");
    const QString folder = QString::fromStdString(certificatesFolder_->Root().string());
    // Prepare hands only this CA to the check. The one below is for tests that need a certificate
    // from elsewhere.
    trusted_ = TestCertificates::Make(folder, "updates");
    other_ = TestCertificates::Make(folder, "other");
  }
  static void TearDownTestSuite() {
    delete certificatesFolder_;
    certificatesFolder_ = nullptr;
  }

  CheckFixture() {
    fs::create_directories(PatchFolder());
    // Made here because it needs trusted_, which SetUpTestSuite has filled by then.
    service_ = std::make_unique<TestUpdateService>(trusted_);
  }

  fs::path Program() const { return home_.Root() / "program"; }
  fs::path PatchFolder() const { return Program() / "Patch"; }
  fs::path LogFile() const { return Program() / "Patch.log"; }

  // A signed patch file that delivers Content as Name.
  std::vector<std::uint8_t> PatchBytes(const std::string& name, const std::string& content,
                                       const signing::Ed25519Signer* signer = nullptr) const {
    const std::vector<std::uint8_t> bytes(content.begin(), content.end());
    TFileVersion version;
    version.ID.FileName = name;
    version.FileType = ftDeployed;
    version.FileLength = static_cast<std::int64_t>(bytes.size());
    // Length and CRC come from the very bytes added below, so the patch is consistent; a test that
    // wants damage changes the finished bytes.
    version.CRCValue = patch::PatchCRC(bytes);
    version.StructureVersion = patch::kNoStructureVersion;
    patch::TSignedPatchWriter writer;
    writer.AddFile(version, bytes);
    // Without a signer the patch is signed with signer_, whose public half MakeCheck gives the
    // check. Passing another signer yields a well-formed patch that this key does not verify.
    return writer.Finish(signer ? *signer : signer_);
  }

  // The service's record of a patch file served at Url.
  std::unique_ptr<TPatchRecord> RecordOf(const std::vector<std::uint8_t>& bytes, const std::string& url) const {
    auto record = std::make_unique<TPatchRecord>();
    // Reads the header back with signer_'s public key, so the bytes must be signed by signer_.
    // Only the first block is recorded, which is enough for the single file PatchBytes adds.
    record->PatchFile = patch::TSignedPatchFile::FromBytes(bytes, signing::Ed25519Verifier(signer_.Public()))
                            .ReadBlocks()
                            .front()
                            .header;
    record->URLs = {url};
    return record;
  }

  // Offers a patch file for Name under FileName, to be downloaded.
  ServedFile& Offer(const std::string& fileName, const std::string& name, const std::string& content) {
    const std::vector<std::uint8_t> bytes = PatchBytes(name, content);
    // The record is taken from the intact bytes. A test can then alter the returned ServedFile,
    // and the record still describes the original.
    service_->Records.push_back(RecordOf(bytes, service_->FileUrl(fileName)));
    ServedFile& served = service_->Files[fileName];
    served.Bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return served;
  }

  void WriteLocalPatch(const std::string& fileName, const std::vector<std::uint8_t>& bytes) const {
    // The stream is a temporary, so the file is closed, and complete on disk, when this statement
    // ends.
    std::ofstream(PatchFolder() / fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A check set up as the window sets it up, reporting to this test.
  std::unique_ptr<TCheckUpdateThread> MakeCheck() {
    auto check = std::make_unique<TCheckUpdateThread>(signer_.Public());
    Prepare(check.get());
    return check;
  }
  // Must be called before the check starts. The check keeps pointers to this fixture's members and
  // a callback that captures it, so it must not outlive the fixture.
  void Prepare(TCheckUpdateThread* check) {
    check->Patcher.SetProgramDir(Program().string());
    check->Patcher.SetPatchDir(PatchFolder().string());
    check->Patcher.BackupDir = (Program() / "Backup").string();
    check->Patcher.ProductName = kDefaultProductName;
    check->Patcher.ProductPassword = kPassword;
    check->Patcher.RegistryKey = kRegistryKey;
    check->Settings.ServiceAddress = service_->Address();
    check->Settings.ExtraCaFile = trusted_.CaFile.toStdString();
    check->WindowState = &windowState_;
    check->Receiver = &receiver_;
    // Runs on the test's thread, where receiver_ lives, so reports_ needs no lock.
    check->OnReport = [this](const CheckReport& report) { reports_.push_back(report); };
    // Lets the tests run on a machine that has only a loopback address.
    check->HasLocalAddress = [] { return true; };
  }

  // Runs the check on its thread while this thread serves it; the states
  // reported, each once in a row.
  std::vector<int> Run(TCheckUpdateThread& check) {
    // A second Run in the same test returns only its own states.
    reports_.clear();
    check.start();
    EXPECT_TRUE(TTestHttpsServer::WaitFor([&check] { return check.isFinished(); }, 60000));
    // Reports queued just before the thread finished may still be waiting here; without this call
    // the last states could be missing.
    QCoreApplication::processEvents();
    std::vector<int> states;
    // Only neighbouring repeats are merged: states 2, 2, 5, 2 give 2, 5, 2.
    for (const CheckReport& report : reports_)
      if (states.empty() || states.back() != report.State) states.push_back(report.State);
    return states;
  }

  // The temporary check lives until Run has returned and is then destroyed; a test that wants to
  // look at it afterwards uses MakeCheck and Run.
  std::vector<int> RunCheck() { return Run(*MakeCheck()); }

  bool Logged(const std::string& text) const { return ReadFile(LogFile()).find(text) != std::string::npos; }

  static inline platform::testing::TempHome* certificatesFolder_ = nullptr;
  static inline TestCertificates trusted_;
  static inline TestCertificates other_;

  // Declared first, so the folders exist before the service is made and go away only after it is
  // destroyed.
  platform::testing::TempHome home_{"update-check"};
  const signing::Ed25519Signer signer_ = signing::Ed25519Signer::Generate();
  std::unique_ptr<TestUpdateService> service_;
  // Atomic because the check reads it from its own thread while a test may change it.
  std::atomic<std::uint8_t> windowState_{kStateReady};
  QObject receiver_;
  std::vector<CheckReport> reports_;
};

}  // namespace update::testing
