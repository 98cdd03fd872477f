/*
 * Checks which records the patcher lists after scanning the patch folder and the program folder,
 * which files it passes over and which patches it refuses. Each test lays out files through the
 * PatchFolders fixture and then asks RecordOf or GetPatches. Tests that need a fresh scan after an
 * earlier query call ClearPatches or SetPatchDir first. Refusals are gathered beside the list and
 * are read through Refusals.
 */
#include <random>

#include "updater/install/testing/patchfolders.h"

namespace {

using namespace patch::testing;

// Content that deflate can hardly shrink.
std::vector<std::uint8_t> NoisyBytes(std::size_t count) {
  // The fixed seed gives the same bytes on every run, so the size comparison in the first test
  // does not vary.
  std::mt19937 random(2003);
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

class ScanTest : public PatchFolders {};

TEST_F(ScanTest, EveryBlockOfAPatchFileIsListed) {
  // The noise keeps the first block's compressed data long. A reader that used the first block's
  // length for the second would run past the end of the file.
  const std::vector<std::uint8_t> module = NoisyBytes(30000);
  const std::vector<std::uint8_t> help = Bytes("short help");
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("libRet2003.so", module), module);
  writer.AddFile(PatchVersion("Help.txt", help), help);
  const fs::path path = WritePatch("Update.01$", writer);

  const TPatchRecord* first = RecordOf("libRet2003.so");
  const TPatchRecord* second = RecordOf("Help.txt");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The second block, header and all, is shorter than the first's data.
  EXPECT_LT(static_cast<std::int64_t>(fs::file_size(path)) - second->PatchFile.HeaderPosition,
            first->PatchFile.CompressedLength);
  // This equality covers the key number and the whole of FixedInfo, not just name and content, so
  // the record must carry exactly the version that was written.
  EXPECT_EQ(first->PatchFile.PatchTo, PatchVersion("libRet2003.so", module));
  EXPECT_EQ(second->PatchFile.PatchTo, PatchVersion("Help.txt", help));
  EXPECT_EQ(first->PatchPath, path.string());
  EXPECT_EQ(second->PatchPath, path.string());
  // No file of that name lies in the program folder, so the record has a patch but no installed
  // side.
  EXPECT_EQ(first->Installed, nullptr);
}

TEST_F(ScanTest, PatchFilesAreReadWhereverTheyLieAndInstalledFilesAreDescribed) {
  Install("Fiscora2003", "program");
  Install(".hidden", "not listed");
  fs::create_directory(Program() / "Sub");
  Install("Sub/Inner.txt", "not listed");
  const std::vector<std::uint8_t> fix = Bytes("fixed");
  WriteFilePatch("../Fix.ab$", PatchVersion("Fix.txt", fix), fix);  // in the program folder

  const TPatchRecord* program = RecordOf("Fiscora2003");
  ASSERT_NE(program, nullptr);
  ASSERT_NE(program->Installed, nullptr);
  EXPECT_EQ(program->Installed->CRCValue, patch::PatchCRC(Bytes("program")));
  // No patch names this file. The record exists for the installed file alone, and its PatchTo
  // keeps the unknown type.
  EXPECT_EQ(program->PatchFile.PatchTo.FileType, ftUnknown);
  ASSERT_NE(RecordOf("Fix.txt"), nullptr);
  EXPECT_EQ(RecordOf("Fix.txt")->PatchPath, (Program() / "Fix.ab$").string());
  // The patch file itself is no installed file; hidden files and subfolders are not scanned.
  EXPECT_EQ(RecordOf("Fix.ab$"), nullptr);
  EXPECT_EQ(RecordOf(".hidden"), nullptr);
  EXPECT_EQ(RecordOf("Inner.txt"), nullptr);
  EXPECT_EQ(RecordOf("Sub"), nullptr);
}

TEST_F(ScanTest, WithoutAPatchFolderOnlyTheProgramFolderIsScanned) {
  const std::vector<std::uint8_t> fix = Bytes("fixed");
  WriteFilePatch("Fix.ab$", PatchVersion("Fix.txt", fix), fix);
  Install("Fiscora2003", "program");
  // The patch still lies in its folder, but an empty folder name keeps the scan away from it.
  patcher_.SetPatchDir("");
  EXPECT_EQ(RecordOf("Fix.txt"), nullptr);
  EXPECT_NE(RecordOf("Fiscora2003"), nullptr);
  // Setting the folder again scans again.
  patcher_.SetPatchDir(PatchFolder().string());
  EXPECT_NE(RecordOf("Fix.txt"), nullptr);
}

// Stopping a check must not wait for every file of the program folder to
// be read: the scan ends before the next file, and what it found is not
// taken for the folder's whole content.
TEST_F(ScanTest, AScanAskedToStopEndsBeforeTheNextFileAndIsNotKept) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Install(name, name);
  int asked = 0;
  // The function is asked before each file. The first call tests 1 > 1 and lets one file be read;
  // the second tests 2 > 1 and ends the scan, so there is one record after two calls.
  patcher_.StopScan = [&asked] { return ++asked > 1; };
  EXPECT_EQ(patcher_.GetPatches().Count(), 1);
  EXPECT_EQ(asked, 2);

  // With no stop function the next query scans again. Had the partial list been kept, the count
  // would still be 1.
  patcher_.StopScan = nullptr;
  EXPECT_EQ(patcher_.GetPatches().Count(), 3);
}

// A patch folder that is a link leads outside the program folder: it is
// not scanned, so nothing there is read or deleted as a refused patch.
TEST_F(ScanTest, APatchFolderThatIsALinkIsNotScanned) {
  const fs::path outside = home_.Root() / "outside";
  fs::create_directory(outside);
  const std::vector<std::uint8_t> fix = Bytes("fixed");
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("Fix.txt", fix), fix);
  WritePatch("Fix.ab$", writer, nullptr, outside);
  // This is not a patch at all, so a scan that followed the link would refuse it and delete it.
  WriteBytes(outside / "Users.ab$", Bytes("the user's own file"));
  // The folder has to go before the link can take its name. fs::remove takes only an empty folder,
  // so nothing may be written there earlier in this test.
  fs::remove(PatchFolder());
  fs::create_directory_symlink(outside, PatchFolder());
  EXPECT_EQ(RecordOf("Fix.txt"), nullptr);
  EXPECT_TRUE(fs::exists(outside / "Users.ab$"));
  EXPECT_TRUE(patcher_.Refusals().empty());
  EXPECT_TRUE(
      Logged("The patch folder " + PatchFolder().string() + " is not a folder of the program folder: it is not read"));
}

TEST_F(ScanTest, APatchFileNotSignedWithTheUpdateKeyIsLoggedDeletedAndNotListed) {
  const std::vector<std::uint8_t> fix = Bytes("fixed");
  const fs::path changed = WriteFilePatch("Changed.ab$", PatchVersion("Changed.txt", fix), fix);
  std::vector<std::uint8_t> bytes = Bytes(ReadText(changed));
  // One flipped bit leaves the length as it was and is enough to make the patch refused.
  bytes[bytes.size() / 2] ^= 1;
  WriteBytes(changed, bytes);
  // The second patch is well formed, but its key is not the update key.
  const signing::Ed25519Signer stranger = signing::Ed25519Signer::Generate();
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("Foreign.txt", fix), fix);
  WritePatch("Foreign.ab$", writer, &stranger);

  EXPECT_EQ(RecordOf("Changed.txt"), nullptr);
  EXPECT_EQ(RecordOf("Foreign.txt"), nullptr);
  EXPECT_EQ(patcher_.GetPatches().Count(), 0);
  EXPECT_TRUE(Logged("Unable to read patch file: " + changed.string()));
  EXPECT_TRUE(Logged("Unable to read patch file: " + (PatchFolder() / "Foreign.ab$").string()));
  // Nothing of them can ever be installed: they are gone, and their refusal is told.
  EXPECT_FALSE(fs::exists(changed));
  EXPECT_FALSE(fs::exists(PatchFolder() / "Foreign.ab$"));
  ASSERT_EQ(patcher_.Refusals().size(), 2u);
  for (const patch::PatchRefusal& refusal : patcher_.Refusals())
    EXPECT_EQ(refusal.kind, patch::RefusalKind::NotSigned) << refusal.path;
  // Refusals and records are cleared by separate calls. The files are already deleted, so the next
  // scan finds nothing to refuse.
  patcher_.ClearRefusals();
  patcher_.ClearPatches();
  EXPECT_EQ(patcher_.GetPatches().Count(), 0);
  EXPECT_TRUE(patcher_.Refusals().empty());
}

TEST_F(ScanTest, APatchNamingAFileOutsideTheProgramFolderIsRefusedWhole) {
  const std::vector<std::uint8_t> content = Bytes("planted");
  // A step upwards, an absolute path, the parent folder itself and a backslash, which POSIX would
  // allow as an ordinary character in a file name.
  for (const std::string name : {"../x", "/tmp/x", "..", "a\\b"}) {
    patch::TSignedPatchWriter writer;
    // The sound entry comes first, so the test shows that a later bad name also keeps it from
    // being listed or installed.
    writer.AddFile(PatchVersion("Good.txt", content), content);
    writer.AddFile(PatchVersion(name, content), content);
    WritePatch("Bad.ab$", writer);
    // Each round writes Bad.ab$ again, so the list and the log of the round before must go, or the
    // checks below could pass on old results.
    patcher_.ClearPatches();
    log_.clear();

    EXPECT_EQ(patcher_.CheckPatches(false), patch::kNothingToDo) << name;
    EXPECT_EQ(patcher_.GetPatches().Count(), 0) << name;
    EXPECT_TRUE(Logged("Unable to read patch file: ")) << name;
    EXPECT_FALSE(fs::exists(PatchFolder() / "Bad.ab$")) << name;
    ASSERT_FALSE(patcher_.Refusals().empty()) << name;
    // The last refusal is the one of this round, whatever earlier rounds have left in the list.
    EXPECT_EQ(patcher_.Refusals().back().kind, patch::RefusalKind::NameOutsideFolder) << name;
    EXPECT_TRUE(patcher_.InstallPatches());
    EXPECT_FALSE(fs::exists(Program() / "Good.txt")) << name;
    EXPECT_FALSE(fs::exists(home_.Root() / "x")) << name;
  }
}

}  // namespace
