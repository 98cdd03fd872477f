/*
 * Checks how the service's patch list is reconciled with the patch files held locally, and how a
 * download URL becomes a path in the patch folder. MergeServerPatches matches records by name and
 * compressed CRC, hands back those still to be fetched, and removes unlisted files only when
 * asked. UrlToFileName works independently of the patcher and yields no value for a name it
 * refuses.
 */
#include "updater/install/filenames.h"
#include "updater/install/testing/patchfolders.h"

namespace {

using namespace patch::testing;

class MergeTest : public PatchFolders {
 protected:
  // The service's record of a patch file, as its header describes it.
  static std::unique_ptr<TPatchRecord> Offered(const std::string& name, std::uint32_t compressedCRC) {
    auto record = std::make_unique<TPatchRecord>();
    record->PatchFile.PatchTo.ID.FileName = name;
    record->PatchFile.CompressedCRC = compressedCRC;
    record->URLs = {"https://updates.example/patches/" + name + ".ab%24"};
    return record;
  }
};

TEST_F(MergeTest, OnlyPatchesNotHeldLocallyAreDownloadedAndUnlistedOnesGo) {
  const std::vector<std::uint8_t> content = Bytes("content");
  const fs::path kept = WriteFilePatch("Kept.ab$", PatchVersion("Kept.txt", content), content);
  const fs::path dropped = WriteFilePatch("Dropped.ab$", PatchVersion("Dropped.txt", content), content);
  const fs::path replaced = WriteFilePatch("Replaced.ab$", PatchVersion("Replaced.txt", content), content);
  Install("Installed.txt", "installed, never a patch file");
  // Read from the local patch's own record, so the service's entry for it matches exactly.
  const std::uint32_t keptCRC = RecordOf("Kept.txt")->PatchFile.CompressedCRC;

  std::vector<std::unique_ptr<TPatchRecord>> service;
  // The other spelling must still match Kept.txt: names are compared without regard to case.
  service.push_back(Offered("kept.TXT", keptCRC));
  // A known name with another CRC is another version, so it has to be downloaded.
  service.push_back(Offered("Replaced.txt", 0x12345678));
  service.push_back(Offered("New.txt", 0x9ABCDEF0));

  std::vector<std::unique_ptr<TPatchRecord>> downloads;
  patcher_.MergeServerPatches(service, false, downloads);
  ASSERT_EQ(downloads.size(), 2u);
  EXPECT_EQ(downloads[0]->PatchFile.PatchTo.FileName(), "Replaced.txt");
  // The service's records keep their URLs after the merge, and the same list is used again below.
  EXPECT_EQ(downloads[0]->URLs, service[1]->URLs);
  EXPECT_EQ(downloads[1]->PatchFile.PatchTo.FileName(), "New.txt");
  EXPECT_TRUE(fs::exists(dropped));  // kept without DeleteObsolete

  // Emptied so that the size below counts the second call alone.
  downloads.clear();
  patcher_.MergeServerPatches(service, true, downloads);
  EXPECT_EQ(downloads.size(), 2u);
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_FALSE(fs::exists(dropped));
  EXPECT_FALSE(fs::exists(replaced));  // the service lists another version
  EXPECT_TRUE(fs::exists(Program() / "Installed.txt"));
}

TEST(UrlToFileName, DecodesTheLastSegmentAndRefusesNamesThatLeaveTheFolder) {
  // Names are judged after decoding: "%2E%2E" becomes "..", and "..%2F..%2Fx.ex%24" is one segment
  // until its slashes appear. Zero bytes and malformed escapes are dropped, so "a%zzb" gives "ab"
  // and "%00" leaves an empty name, which is refused.
  const struct {
    const char* url;
    const char* name;  // null: refused
  } cases[] = {
      {"https://updates.example/p/My%20File.ex%24", "My File.ex$"},
      {"https://updates.example/p/a+b.ex%24", "a b.ex$"},
      {"https://updates.example/p/a%00b.ex%24", "ab.ex$"},
      {"https://updates.example/p/a%zzb.ex%24", "ab.ex$"},
      {"https://updates.example/p/tail%4", "tail"},
      {"https://updates.example\\p\\Back.ex$", "Back.ex$"},
      {"Plain.ex$", "Plain.ex$"},
      {"https://updates.example/p/..%2F..%2Fx.ex%24", nullptr},
      {"https://updates.example/p/%2Fetc%2Fx.ex%24", nullptr},
      {"https://updates.example/p/a%5Cb.ex%24", nullptr},
      {"https://updates.example/p/..", nullptr},
      {"https://updates.example/p/%2E%2E", nullptr},
      {"https://updates.example/p/%00", nullptr},
      {"https://updates.example/p/", nullptr},
  };
  for (const auto& test : cases) {
    const std::optional<std::string> path = UrlToFileName("/srv/Patch", test.url);
    if (test.name == nullptr) {
      EXPECT_FALSE(path.has_value()) << test.url;
    } else {
      EXPECT_EQ(path, "/srv/Patch/" + std::string(test.name)) << test.url;
      // An empty folder gives the bare name, with no slash in front that would make it an absolute
      // path.
      EXPECT_EQ(UrlToFileName("", test.url), test.name) << test.url;
    }
  }
}

}  // namespace
