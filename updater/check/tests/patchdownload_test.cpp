/*
 * Fetches one file of 300004 bytes from the fixture's service and checks what is left when the
 * transfer breaks off, meets an HTTP error or does not trust the server. Each test sets the
 * faults, runs the fetch, then compares the requests the service recorded with the file in the
 * patch folder.
 */
#include "updater/check/patchdownload.h"

#include "qtshared/securerequest.h"
#include "updater/check/testing/checkfixture.h"

namespace {

using namespace update;
using namespace update::testing;

class PatchDownloadTest : public CheckFixture {
 protected:
  PatchDownloadTest() { service_->Files["Big.ab$"].Bytes = QByteArray(300000, 'b') + "tail"; }

  bool Fetch() { return download_.Fetch(service_->FileUrl("Big.ab$"), (PatchFolder() / "Big.ab$").string()); }

  static SecureRequestSettings Trusting(const QString& caFile) {
    SecureRequestSettings settings;
    settings.ExtraCaFile = caFile;
    return settings;
  }

  // Declared ahead of the download, which is constructed from it and the stop flag and so needs
  // both built first.
  TSecureRequester requester_{Trusting(trusted_.CaFile)};
  std::atomic<bool> stop_{false};
  TPatchDownload download_{requester_, stop_};
};

TEST_F(PatchDownloadTest, AfterABreakTheRestIsAskedForFromTheCutBackFile) {
  ServedFile& file = service_->Files["Big.ab$"];
  file.Breaks = 1;
  file.CutAfter = 200000;
  // The byte counts of the first transfer's progress events.
  std::vector<std::int64_t> firstTry;
  download_.OnProgress = [this, &firstTry](std::int64_t count, std::int64_t) {
    // While one request is recorded the first transfer is still running; the counts of the resumed
    // one stay out.
    if (service_->Requests().size() == 1) firstTry.push_back(count);
  };
  EXPECT_TRUE(Fetch());
  EXPECT_EQ(download_.State(), DownloadState::Done);
  EXPECT_EQ(ReadFile(PatchFolder() / "Big.ab$"), file.Bytes.toStdString());

  const std::vector<RecordedRequest> requests = service_->RequestsFor("Big.ab$");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].Header("Range").isEmpty());
  ASSERT_GE(firstTry.size(), 2u);
  EXPECT_LE(firstTry.back(), 200000);
  // The resume starts at the last but one count reported: had the counts ended 120000, 180000, it
  // would ask for "bytes=120000-".
  EXPECT_EQ(requests[1].Header("Range"), "bytes=" + QByteArray::number(firstTry[firstTry.size() - 2]) + "-");
}

TEST_F(PatchDownloadTest, AnHttpErrorIsRetriedLikeABreak) {
  service_->Files["Big.ab$"].NotFound = 2;
  EXPECT_TRUE(Fetch());
  EXPECT_EQ(service_->RequestsFor("Big.ab$").size(), 3u);
  EXPECT_EQ(ReadFile(PatchFolder() / "Big.ab$").size(), 300004u);

  // Two errors leave a third try that succeeds; three use up the tries.
  service_->Files["Big.ab$"].NotFound = 3;
  EXPECT_FALSE(Fetch());
  EXPECT_EQ(download_.State(), DownloadState::Failed);
  // The fetch before had left a whole file here, so a failed one must not leave even that.
  EXPECT_FALSE(fs::exists(PatchFolder() / "Big.ab$"));
}

TEST_F(PatchDownloadTest, AnUntrustedServerIsNotTriedAgain) {
  TSecureRequester untrusting{Trusting(other_.CaFile)};
  TPatchDownload download{untrusting, stop_};
  EXPECT_FALSE(download.Fetch(service_->FileUrl("Big.ab$"), (PatchFolder() / "Big.ab$").string()));
  EXPECT_TRUE(service_->RequestsFor("Big.ab$").empty());
  EXPECT_FALSE(fs::exists(PatchFolder() / "Big.ab$"));
}

}  // namespace
