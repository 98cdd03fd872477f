/*
 * Arranges installed files and signed patch files in a temporary program folder, then has the
 * patcher compare them and checks the result code, the action chosen for a file and the version
 * list. The comparison goes by content first, then by version number, then by last-write time;
 * deletions, structure versions and a staged self-update have rules of their own. The patcher
 * keeps its patch list between calls, so tests that change the folders and then call CheckPatches
 * first call ClearPatches, while SetUpdateReady is called directly after a rewrite.
 */
#include "base/regini.h"
#include "base/signing/stagedupdate.h"
#include "updater/install/testing/patchfolders.h"
#include "updater/install/versioncompare.h"
#include "updater/patch/newerfiles.h"

namespace {

using namespace patch::testing;

class CompareTest : public PatchFolders {
 protected:
  // The version objects belong to the local vector and die on return, so the names are copied out.
  std::vector<std::string> VersionNames() {
    std::vector<std::unique_ptr<TFileVersion>> versions;
    patcher_.GetVersions(versions);
    std::vector<std::string> names;
    for (const auto& version : versions) names.push_back(version->FileName());
    return names;
  }

  std::string UpdateReadyMark() {
    return TRegIniFile(kRegistryKey).ReadString(patch::kUpdateSection, patch::kUpdateReadyValue, "<none>");
  }

  const std::vector<std::uint8_t> content_ = Bytes("same content");
};

TEST_F(CompareTest, EqualContentNeedsNothingWhateverTheVersions) {
  Install("Same.txt", "same content", kSpring2003, "1.0.0.0");
  WriteFilePatch("Same.ab$", PatchVersion("Same.txt", content_, VersionWords(2, 0, 0, 0)), content_);
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kNothingToDo);
  EXPECT_EQ(ActionOf("Same.txt"), patch::kActionNone);
  EXPECT_EQ(patcher_.GetPatches().ActionCount, 0);
}

TEST_F(CompareTest, ANewerInstalledFileIsKeptOnceDeclinedUntilAnotherPatchVersionComes) {
  Install("Newer.txt", "installed", kSpring2003, "3.0.0.0");
  // The high version words decide here: 3.0 gives 0x00030000 for the installed file, 2.5 gives
  // 0x00020005 for the patch.
  const TFileVersion offered = PatchVersion("Newer.txt", content_, VersionWords(2, 5, 0, 0));
  WriteFilePatch("Newer.ab$", offered, content_);
  // A newer installed file still counts as something to do, because the user has yet to decide
  // about it.
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kUpdateReady);
  EXPECT_EQ(ActionOf("Newer.txt"), patch::kActionInstalledIsNewer);

  offered.SaveToNewerFiles(*patch::OpenNewerFiles(kRegistryKey));
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kNothingToDo);
  EXPECT_EQ(ActionOf("Newer.txt"), patch::kActionNone);

  const std::vector<std::uint8_t> next = Bytes("next content");
  WriteFilePatch("Newer.ab$", PatchVersion("Newer.txt", next, VersionWords(2, 6, 0, 0)), next);
  patcher_.ClearPatches();
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kUpdateReady);
  EXPECT_EQ(ActionOf("Newer.txt"), patch::kActionInstalledIsNewer);
}

TEST_F(CompareTest, FilesWithoutVersionNumbersCompareByTime) {
  // With no version numbers, the times are one day (86400 s) before and after the patch's own.
  Install("Old.txt", "old", kSpring2003 - 86400);
  Install("Young.txt", "young", kSpring2003 + 86400);
  WriteFilePatch("Old.ab$", PatchVersion("Old.txt", content_), content_);
  WriteFilePatch("Young.ab$", PatchVersion("Young.txt", content_), content_);
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kUpdateReady);
  EXPECT_EQ(ActionOf("Old.txt"), patch::kActionInstall);
  EXPECT_EQ(ActionOf("Young.txt"), patch::kActionInstalledIsNewer);

  const TFileVersion early = PatchVersion("a", {}, {}, kSpring2003);
  const TFileVersion late = PatchVersion("a", {}, {}, kSpring2003 + 1);
  // The sign describes the first argument: -1 when it is older, 1 when it is newer. One second is
  // enough.
  EXPECT_EQ(CompareFileVersions(early, late), -1);
  EXPECT_EQ(CompareFileVersions(late, early), 1);
  EXPECT_EQ(CompareFileVersions(early, early), 0);
  // A version number wins over the time.
  const TFileVersion numbered = PatchVersion("a", {}, VersionWords(0, 0, 0, 1), kSpring2003);
  EXPECT_EQ(CompareFileVersions(numbered, late), 1);
}

TEST_F(CompareTest, DeletionMarkersDeleteOnlyInstalledFilesAndAreNotReported) {
  Install("Present.txt", "present");
  patch::TSignedPatchWriter writer;
  writer.AddDeletion("Present.txt");
  writer.AddDeletion("Missing.txt");
  WritePatch("Delete.ab$", writer);
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kUpdateReady);
  EXPECT_EQ(ActionOf("Present.txt"), patch::kActionDelete);
  EXPECT_EQ(ActionOf("Missing.txt"), patch::kActionNone);
  // Two markers were delivered, but the one without an installed file needs no action and is left
  // out of the count.
  EXPECT_EQ(patcher_.GetPatches().ActionCount, 1);
  const std::vector<std::string> names = VersionNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Missing.txt"), 0);
}

TEST_F(CompareTest, TheVersionListReportsThePatchOnlyWhereItIsNewerOrOtherContent) {
  Install("Kept.txt", "kept", kSpring2003, "3.0.0.0");
  Install("Replaced.txt", "replaced", kSpring2003, "1.0.0.0");
  Install("Plain.txt", "no patch");
  WriteFilePatch("Kept.ab$", PatchVersion("Kept.txt", content_, VersionWords(2, 0, 0, 0)), content_);
  WriteFilePatch("Replaced.ab$", PatchVersion("Replaced.txt", content_, VersionWords(1, 0, 0, 0)), content_);
  WriteFilePatch("New.ab$", PatchVersion("New.txt", content_), content_);

  std::vector<std::unique_ptr<TFileVersion>> versions;
  patcher_.GetVersions(versions);
  std::map<std::string, std::uint32_t> crcs;
  // The CRC shows which side was reported, the installed file or the patch. A name missing from
  // the list makes at() throw and fails the test.
  for (const auto& version : versions) crcs[version->FileName()] = version->CRCValue;
  EXPECT_EQ(crcs.at("Kept.txt"), patch::PatchCRC(Bytes("kept")));
  EXPECT_EQ(crcs.at("Replaced.txt"), patch::PatchCRC(content_));  // same version, other content
  EXPECT_EQ(crcs.at("Plain.txt"), patch::PatchCRC(Bytes("no patch")));
  EXPECT_EQ(crcs.at("New.txt"), patch::PatchCRC(content_));
}

TEST_F(CompareTest, AModuleOfAnotherStructureVersionBlocksTheUpdate) {
  fs::copy_file(PATCH_MARKED_PATH, Program() / "libOther.so");  // structure 179
  const std::vector<std::uint8_t> module = Bytes("module of the next framework");
  // Structure 180 conflicts with the installed module's 179, although the two are different files.
  WriteFilePatch("Module.ab$", PatchVersion("libRet2003.so", module, {}, kSpring2003, 180), module);
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kStructureVersionsDisagree);
  EXPECT_EQ(patcher_.SetUpdateReady(false, false), patch::kStructureVersionsDisagree);
  // The refused call leaves the mark empty, so no update is announced.
  EXPECT_EQ(UpdateReadyMark(), "");

  WriteFilePatch("Module.ab$", PatchVersion("libRet2003.so", module, {}, kSpring2003, 179), module);
  EXPECT_EQ(patcher_.SetUpdateReady(false, false), patch::kUpdateReady);
  EXPECT_EQ(UpdateReadyMark(), kProduct);
  // With true as its first argument the call withdraws the mark and reports nothing to do, even
  // though the patch is still in the folder.
  EXPECT_EQ(patcher_.SetUpdateReady(true, false), patch::kNothingToDo);
  EXPECT_EQ(UpdateReadyMark(), "");
}

TEST_F(CompareTest, StructureRuleTakesTheFirstVersionThatIsNotZero) {
  struct Case {
    std::vector<std::uint32_t> structures;  // of new modules, in name order
    bool agree;
  };
  // Zeros before the first real version are skipped, but a zero after it disagrees: {0, 179, 179}
  // agrees on 179, {179, 0} does not. kNoStructureVersion is passed over wherever it stands.
  const Case cases[] = {
      {{0, 179, 179}, true},
      {{179, 0}, false},
      {{patch::kNoStructureVersion, 179, patch::kNoStructureVersion, 179}, true},
      {{179, 180}, false},
  };
  for (const Case& test : cases) {
    // Starts from an empty folder, or m2.so of the first case would still take part in the second,
    // which has only two modules.
    fs::remove_all(PatchFolder());
    fs::create_directory(PatchFolder());
    for (std::size_t i = 0; i < test.structures.size(); ++i) {
      const std::string name = "m" + std::to_string(i) + ".so";
      WriteFilePatch(name + ".ab$", PatchVersion(name, content_, {}, kSpring2003, test.structures[i]), content_);
    }
    patcher_.ClearPatches();
    patcher_.CheckPatches(false);
    EXPECT_EQ(patcher_.StructureVersionsAgree(false), test.agree) << ::testing::PrintToString(test.structures);
  }
}

TEST_F(CompareTest, AStagedSelfUpdateIsNotCountedWhenAsked) {
  Install("QFUpdate", "running program");
  // The patch spells the name in lower case; it must still be matched with "QFUpdate".
  WriteFilePatch("Self.ab$", PatchVersion("qfupdate", content_), content_);
  EXPECT_EQ(patcher_.CheckPatches(true), patch::kUpdateReady);
  Install(signing::StagedPathOf("QFUpdate"), "staged");
  patcher_.ClearPatches();
  EXPECT_EQ(patcher_.CheckPatches(true), patch::kNothingToDo);
  EXPECT_EQ(ActionOf("QFUpdate"), patch::kActionNone);
  // With false the staged file is disregarded and the same patch counts again.
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kUpdateReady);
}

}  // namespace
