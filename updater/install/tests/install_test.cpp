/*
 * Takes patches through check, backup and installation, then compares the program and backup
 * folders with what they held before. An installation is all or nothing: when a block cannot be
 * placed, is refused or is cancelled, both folders must end as they began. Tests snapshot the
 * folders as maps keyed by file name, so the order of a directory listing does not matter. The
 * updater's own file is the exception to replacement: it is staged beside the running program with
 * a signature.
 */
#include "base/signing/stagedupdate.h"
#include "updater/install/testing/patchfolders.h"

namespace {

using namespace patch::testing;

class InstallTest : public PatchFolders {
 protected:
  // Backup has to come before installation, which replaces the old contents. Only the
  // installation's result is returned; a refused backup shows in the log alone.
  bool CheckAndInstall() {
    EXPECT_EQ(patcher_.CheckPatches(true), patch::kUpdateReady);
    patcher_.BackupFiles();
    return patcher_.InstallPatches();
  }

  // Every visible name and content of the program folder's files.
  std::map<std::string, std::string> ProgramFiles() const {
    // is_regular_file follows links, so a link to a file appears with its target's content, while
    // folders are left out.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(Program()))
      if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
  }

  // Every entry of the backup folder, hidden ones too: its name, and its
  // content and permissions (a folder's as "<folder>").
  std::map<std::string, std::string> BackupEntries() const {
    // symlink_status takes the permissions of the entry itself, not of a link's target. They are
    // written in decimal: a file "kept" with mode 0400 becomes "kept 256".
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(Backup()))
      entries[entry.path().filename().string()] =
          (entry.is_directory() ? std::string("<folder>") : ReadText(entry.path())) + " " +
          std::to_string(static_cast<int>(fs::symlink_status(entry.path()).permissions()));
    return entries;
  }

  const std::vector<std::uint8_t> module_ = Bytes("module, release 2");
  const std::vector<std::uint8_t> help_ = Bytes("help, release 2");
};

TEST_F(InstallTest, ASignedPatchInstallsWithBackupsOfTheReplacedFiles) {
  // One day older than the default time, so the patch, dated an hour after that time, is the newer
  // one.
  const fs::path module = Install("libRet2003.so", "module, release 1", kSpring2003 - 86400);
  fs::permissions(module, fs::perms::owner_all | fs::perms::group_read);
  Install("Old.hlp", "obsolete help");
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("libRet2003.so", module_, {}, kSpring2003 + 3600), module_);
  writer.AddFile(PatchVersion("Help.txt", help_), help_);
  writer.AddDeletion("Old.hlp");
  WritePatch("Release2.01$", writer);

  EXPECT_TRUE(CheckAndInstall());
  // The streamed log_.front() is evaluated only when the expectation fails, that is, when the log
  // has an entry; on an empty log it would be undefined.
  EXPECT_TRUE(log_.empty()) << log_.front();
  EXPECT_EQ(ReadText(module), "module, release 2");
  EXPECT_EQ(ReadText(Program() / "Help.txt"), "help, release 2");
  EXPECT_FALSE(fs::exists(Program() / "Old.hlp"));
  // The new module takes over mode 0740 from the file it replaces.
  EXPECT_EQ(fs::status(module).permissions(), fs::perms::owner_all | fs::perms::group_read);
  struct stat status {};
  ASSERT_EQ(::stat(module.c_str(), &status), 0);
  // The time comes from the patch's description, not from the moment of installation; files
  // without version numbers are compared by it later.
  EXPECT_EQ(status.st_mtim.tv_sec, kSpring2003 + 3600);
  EXPECT_EQ(ReadText(Backup() / "libRet2003.so"), "module, release 1");
  EXPECT_EQ(ReadText(Backup() / "Old.hlp"), "obsolete help");
  // Help.txt was not installed before, so there was nothing to back up.
  EXPECT_FALSE(fs::exists(Backup() / "Help.txt"));
  // Nothing is left behind, and a fresh comparison finds nothing to do.
  for (const fs::directory_entry& entry : fs::directory_iterator(Program()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  EXPECT_EQ(patcher_.SetUpdateReady(false, true), patch::kNothingToDo);
}

TEST_F(InstallTest, APatchChangedAfterTheCheckInstallsNothing) {
  Install("libRet2003.so", "module, release 1");
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("Help.txt", help_), help_);
  writer.AddFile(PatchVersion("libRet2003.so", module_), module_);
  const fs::path path = WritePatch("Release2.01$", writer);
  EXPECT_EQ(patcher_.CheckPatches(false), patch::kUpdateReady);
  const std::map<std::string, std::string> before = ProgramFiles();

  std::vector<std::uint8_t> bytes = Bytes(ReadText(path));
  // Flips a single bit after the check has accepted the file. The installation must therefore
  // verify the patch again and not rely on the earlier result.
  bytes[bytes.size() - 100] ^= 0x01;
  WriteBytes(path, bytes);
  EXPECT_FALSE(patcher_.InstallPatches());
  EXPECT_EQ(ProgramFiles(), before);
  EXPECT_TRUE(Logged("Unable to install file: " + path.string()));
  // A fresh scan does not list it at all.
  EXPECT_EQ(patcher_.SetUpdateReady(false, false), patch::kNothingToDo);
}

TEST_F(InstallTest, WhenOneFileCannotBePlacedNoneChanges) {
  Install("a.txt", "a1");
  Install("b.txt", "b1");
  // The blocks before it, a.txt and b.txt, can be placed and d.txt comes after it, so the failure
  // falls in the middle of the run.
  fs::create_directory(Program() / "c.txt");  // the third target is a folder
  Install("d.txt", "d1");
  patch::TSignedPatchWriter writer;
  for (const std::string name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
    const std::vector<std::uint8_t> content = Bytes(name + " release 2");
    // Dated one day after the installed files, which makes every block the newer side.
    writer.AddFile(PatchVersion(name, content, {}, kSpring2003 + 86400), content);
  }
  const fs::path path = WritePatch("Release2.01$", writer);
  // The backup of the last good update.
  WriteBytes(Backup() / "a.txt", Bytes("a0"));
  // A file that the patch does not mention, made read-only so that a change to its permissions
  // would show as well as a change to its content.
  WriteBytes(Backup() / "Other.txt", Bytes("kept"));
  fs::permissions(Backup() / "Other.txt", fs::perms::owner_read);
  const std::map<std::string, std::string> before = ProgramFiles();
  // Taken after the permissions are set, since the snapshot includes them.
  const std::map<std::string, std::string> backupBefore = BackupEntries();

  EXPECT_FALSE(CheckAndInstall());
  EXPECT_EQ(ProgramFiles(), before);
  // The last good backup survives as it was: b.txt and d.txt, which this
  // run would have replaced, are not added, a.txt is not overwritten.
  EXPECT_EQ(BackupEntries(), backupBefore);
  // Needs its own check, because ProgramFiles leaves folders out.
  EXPECT_TRUE(fs::is_directory(Program() / "c.txt"));
  // The log entry names the patch file, then gives the reason on a second, indented line; the
  // wording of the reason is left open here.
  EXPECT_TRUE(Logged("Unable to install file: " + path.string() + "\r\n  "));
  for (const fs::directory_entry& entry : fs::directory_iterator(Program()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(InstallTest, AReplacedFileGivesItsPermissionsButNeverItsSetIdBits) {
  const fs::path module = Install("libRet2003.so", "module, release 1", kSpring2003 - 86400);
  // 06755 is set-user-id and set-group-id on top of 0755. Only the 0755 part may pass to the new
  // file.
  ASSERT_EQ(::chmod(module.c_str(), 06755), 0);
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("libRet2003.so", module_, {}, kSpring2003 + 3600), module_);
  WritePatch("Release2.01$", writer);

  EXPECT_TRUE(CheckAndInstall());
  EXPECT_EQ(ReadText(module), "module, release 2");
  struct stat status {};
  ASSERT_EQ(::lstat(module.c_str(), &status), 0);
  // The mask 07777 keeps the set-id and sticky bits in the comparison; 0777 would hide them.
  EXPECT_EQ(status.st_mode & 07777, 0755u);
}

TEST_F(InstallTest, ATargetThatIsALinkIsRefusedAndLoggedAndNothingChanges) {
  // The link points outside the program folder, at a set-user-id file.
  const fs::path outside = home_.Root() / "outside.so";
  WriteBytes(outside, Bytes("module, release 1"));
  ASSERT_EQ(::chmod(outside.c_str(), 04755), 0);
  const struct timespec older[2] = {{kSpring2003 - 86400, 0}, {kSpring2003 - 86400, 0}};
  // The link's target gets the older time, so the comparison chooses the patch and the
  // installation reaches the link.
  ASSERT_EQ(utimensat(AT_FDCWD, outside.c_str(), older, 0), 0);
  fs::create_symlink(outside, Program() / "libRet2003.so");
  Install("Help.txt", "help, release 1", kSpring2003 - 86400);
  patch::TSignedPatchWriter writer;
  // This block could be installed by itself and precedes the link, so it shows that one refused
  // target holds back the whole patch.
  writer.AddFile(PatchVersion("Help.txt", help_, {}, kSpring2003 + 3600), help_);
  writer.AddFile(PatchVersion("libRet2003.so", module_, {}, kSpring2003 + 3600), module_);
  const fs::path path = WritePatch("Release2.01$", writer);
  const std::map<std::string, std::string> before = ProgramFiles();

  EXPECT_FALSE(CheckAndInstall());
  EXPECT_TRUE(Logged("Unable to install file: " + path.string() + "\r\n  The file " +
                     (Program() / "libRet2003.so").string() + " is a symbolic link"));
  EXPECT_EQ(ProgramFiles(), before);
  EXPECT_TRUE(fs::is_symlink(Program() / "libRet2003.so"));
  EXPECT_EQ(ReadText(outside), "module, release 1");
  // symlink_status does not follow links, so a link left in the backup folder would be noticed
  // too.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Backup() / "libRet2003.so")));  // the outside file is not copied
}

// The backup is a new file in the backup folder: a link planted there under
// the file's name is replaced, never written through, and the copy keeps
// the read, write and run permissions of the file but no set-id or sticky bit.
TEST_F(InstallTest, TheBackupReplacesALinkPlantedInItsPlaceAndDropsSetIdBits) {
  const fs::path outside = home_.Root() / "outside.so";
  WriteBytes(outside, Bytes("the user's own file"));
  fs::create_symlink(outside, Backup() / "libRet2003.so");
  // The expected backup modes are these without their first octal digit: 04755 gives 0755, 02750
  // gives 0750 and 01644 gives 0644.
  const struct {
    const char* name;
    mode_t mode;
  } files[] = {{"libRet2003.so", 04755}, {"Fiscora2003", 02750}, {"Help.txt", 01644}};
  patch::TSignedPatchWriter writer;
  for (const auto& file : files) {
    const fs::path installed = Install(file.name, std::string("release 1 of ") + file.name);
    // Set after the content is written, because writing to a file can clear its set-id bits.
    ASSERT_EQ(::chmod(installed.c_str(), file.mode), 0);
    // Old and new text have the same length and time and no version number, so only the CRC tells
    // them apart.
    const std::vector<std::uint8_t> content = Bytes(std::string("release 2 of ") + file.name);
    writer.AddFile(PatchVersion(file.name, content), content);
  }
  WritePatch("Release2.01$", writer);

  EXPECT_TRUE(CheckAndInstall());
  EXPECT_TRUE(log_.empty()) << log_.front();
  EXPECT_EQ(ReadText(outside), "the user's own file");
  for (const auto& file : files) {
    const fs::path backup = Backup() / file.name;
    struct stat status {};
    // lstat describes the entry itself; stat would follow a surviving link and report a regular
    // file.
    ASSERT_EQ(::lstat(backup.c_str(), &status), 0) << file.name;
    EXPECT_TRUE(S_ISREG(status.st_mode)) << file.name;
    EXPECT_EQ(status.st_mode & 07777, file.mode & 0777) << file.name;
    EXPECT_EQ(ReadText(backup), std::string("release 1 of ") + file.name);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(Backup()))  // no temporary left
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A backup folder that is a link leads outside the program folder: no
// backup is written through it, and the refusal is logged.
TEST_F(InstallTest, ABackupFolderThatIsALinkIsNotWrittenThrough) {
  const fs::path outside = home_.Root() / "outside";
  fs::create_directory(outside);
  WriteBytes(outside / "libRet2003.so", Bytes("the user's own file"));
  // fs::remove deletes a folder only while it is empty, so this has to happen before any backup is
  // made.
  fs::remove(Backup());
  fs::create_directory_symlink(outside, Backup());
  Install("libRet2003.so", "module, release 1");
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("libRet2003.so", module_), module_);
  WritePatch("Release2.01$", writer);

  // The refused backup does not stop the installation: the result is still true and the module is
  // replaced.
  EXPECT_TRUE(CheckAndInstall());
  EXPECT_EQ(ReadText(outside / "libRet2003.so"), "the user's own file");
  EXPECT_EQ(ReadText(Program() / "libRet2003.so"), "module, release 2");
  EXPECT_TRUE(Logged("Unable to backup files: " + Backup().string() + " is not a folder of the program folder"));
}

TEST_F(InstallTest, TheRunningProgramIsStagedBesideItWithItsSignature) {
  // The fixture gives the patcher "QFUpdate" as its own file name, which is why this file is
  // staged and not replaced.
  const fs::path running = Install("QFUpdate", "running updater");
  fs::permissions(running, fs::perms::owner_all);
  const std::vector<std::uint8_t> updater = Bytes("updater, release 2");
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("QFUpdate", updater), updater);
  writer.AddFile(PatchVersion("Help.txt", help_), help_);
  WritePatch("Release2.01$", writer);

  EXPECT_TRUE(CheckAndInstall());
  EXPECT_TRUE(patcher_.SelfUpdatePending);
  EXPECT_EQ(ReadText(running), "running updater");
  const std::string staged = signing::StagedPathOf(running.string());
  EXPECT_EQ(ReadText(staged), "updater, release 2");
  // The staged file takes the running program's permissions, 0700, so it can be run once it is put
  // in place.
  EXPECT_EQ(fs::status(staged).permissions(), fs::perms::owner_all);
  EXPECT_TRUE(signing::VerifyStagedFile(staged, signing::Ed25519Verifier(signer_.Public())));
  // A key pair made on the spot must not verify the file: the signature is bound to the release
  // key.
  EXPECT_FALSE(
      signing::VerifyStagedFile(staged, signing::Ed25519Verifier(signing::Ed25519Signer::Generate().Public())));
  EXPECT_EQ(ReadText(Program() / "Help.txt"), "help, release 2");

  // With true as the second argument the staged file counts as done; with false the running
  // program is still the old one and the update is reported.
  EXPECT_EQ(patcher_.SetUpdateReady(false, true), patch::kNothingToDo);
  EXPECT_EQ(patcher_.SetUpdateReady(false, false), patch::kUpdateReady);
  // The next installation, with nothing left to do, clears the mark.
  EXPECT_EQ(patcher_.CheckPatches(true), patch::kNothingToDo);
  // Having nothing to install is a success, not a failure.
  EXPECT_TRUE(patcher_.InstallPatches());
  EXPECT_FALSE(patcher_.SelfUpdatePending);
}

TEST_F(InstallTest, ACancelledInstallationChangesNothing) {
  Install("a.txt", "a1");
  patch::TSignedPatchWriter writer;
  writer.AddFile(PatchVersion("a.txt", module_), module_);
  writer.AddFile(PatchVersion("b.txt", help_), help_);
  WritePatch("Release2.01$", writer);
  std::vector<int> states;
  // The callback is called before an item is final, and setting cancel undoes the whole run. The
  // total is 2 even during backup, where only a.txt exists to be copied.
  patcher_.OnProgress = [&states](int state, const std::string&, bool& cancel, int total, int current) {
    states.push_back(state);
    EXPECT_EQ(total, 2);
    cancel = current == 2;
  };
  const std::map<std::string, std::string> before = ProgramFiles();
  EXPECT_FALSE(CheckAndInstall());
  EXPECT_EQ(ProgramFiles(), before);
  EXPECT_TRUE(BackupEntries().empty());  // a.txt was copied, but for an installation that did not happen
  // One backup report for a.txt, then one for each block; the second block is still reported, and
  // its callback is the one that cancels.
  EXPECT_EQ(states, (std::vector<int>{patch::kStateBackingUp, patch::kActionInstall, patch::kActionInstall}));
}

}  // namespace
