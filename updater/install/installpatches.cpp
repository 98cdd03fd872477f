// The backup and the installation of the patch engine. The new content of
// every file is inflated from the verified bytes of its signed patch file,
// checked against the description the decision was taken on and staged in
// the program folder; only when every file is staged are they all put in
// place (install transaction).
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "base/signing/stagedupdate.h"
#include "platform/cp1252.h"
#include "platform/fileaccess.h"
#include "updater/install/filenames.h"
#include "updater/install/installtransaction.h"
#include "updater/install/patcher.h"
#include "updater/patch/patchcrc.h"
#include "updater/patch/signedpatch.h"

namespace {

// Read, write and run for owner, group and others: never the set-user-id,
// set-group-id or sticky bits, which an update has no business carrying.
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kNewProgramMode = 0755;  // a new program or library
constexpr mode_t kNewDataMode = 0644;
constexpr mode_t kSignatureMode = 0644;
constexpr std::uint8_t kElfMagic[] = {0x7F, 'E', 'L', 'F'};
// The backup of a running installation, hidden in the backup folder.
constexpr char kPendingBackupPattern[] = ".backup-new-XXXXXX";

// The patch files of one installation, each read and verified once.
using VerifiedPatches = std::map<std::string, std::unique_ptr<patch::TSignedPatchFile>>;

patch::TSignedPatchFile& VerifiedPatch(VerifiedPatches& patches, const std::string& path,
                                       const signing::Ed25519Verifier& verifier) {
  std::unique_ptr<patch::TSignedPatchFile>& file = patches[path];
  // Built in place: the file is read and checked where it is kept.
  if (!file) file.reset(new patch::TSignedPatchFile(patch::TSignedPatchFile::Open(path, verifier)));
  return *file;
}

// The mode of the file a new one replaces (the file itself, never what a
// link points to); for a file that is new, that of a program when the
// content is one, else that of a data file.
mode_t ModeFor(const std::string& replaced, std::span<const std::uint8_t> content) {
  struct stat status {};
  if (::lstat(replaced.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & kPermissionBits;
  const bool program =
      content.size() >= sizeof kElfMagic && std::equal(std::begin(kElfMagic), std::end(kElfMagic), content.begin());
  return program ? kNewProgramMode : kNewDataMode;
}

std::optional<timespec> TimeOf(const TFileVersion& version) {
  timespec time{};
  if (!LastWriteTimeOf(version, time)) return std::nullopt;
  return time;
}

void CheckPlainName(const std::string& name) {
  if (!patch::IsPlainFileName(name))
    throw Exception("The patch names the file \"" + name + "\" outside the program folder");
}

bool IsLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A link in the program folder leads outside what the update may change:
// the file it names is neither replaced, deleted nor backed up.
void CheckNotALink(const std::string& path) {
  if (IsLink(path)) throw Exception("The file " + path + " is a symbolic link: it is not changed");
}

// Copies the regular file Source to Target as a new file: a temporary one
// created exclusively in the backup folder, with the source's permission
// bits alone, renamed over Target. Whatever stands at Target (a link
// planted there, an older backup) is replaced, never written through.
bool CopyToBackup(const std::string& source, const std::string& target) {
  platform::UniqueFd fd(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const std::optional<std::string> content = platform::ReadWholeFile(fd.Get());
  return content && platform::AtomicReplace(target, *content, status.st_mode & kPermissionBits);
}

// The verified content of a record's block, as the record describes it.
std::vector<std::uint8_t> ContentOf(const TPatchRecord& record, patch::TSignedPatchFile& file,
                                    const signing::Ed25519Verifier& verifier) {
  std::vector<std::uint8_t> content = file.Inflate(record.PatchFile.HeaderPosition, verifier);
  const TFileVersion& patchTo = record.PatchFile.PatchTo;
  if (static_cast<std::int64_t>(content.size()) != patchTo.FileLength || patch::PatchCRC(content) != patchTo.CRCValue)
    throw Exception("The content of " + patchTo.FileName() + " in the patch does not match its description");
  return content;
}

// The file a record changes: the installed file's own name when there is
// one (names match whatever their letter case), else the patch's.
const std::string& TargetNameOf(const TPatchRecord& record) {
  return record.Installed ? record.Installed->FileName() : record.PatchFile.PatchTo.FileName();
}

}  // namespace

// The copies are made in a hidden folder inside the backup folder; they
// replace the previous backup only once the installation has completed
// (CommitBackup), so a failed or cancelled run leaves the last good backup
// as it was.
void TPatcher::BackupFiles() {
  DiscardBackup();
  TPatchCollection& patches = GetPatches();
  std::error_code ignored;
  std::filesystem::create_directories(BackupDir, ignored);
  if (!patch::IsRealFolder(BackupDir)) {
    DoLog("Unable to backup files: " + BackupDir + " is not a folder of the program folder");
    return;
  }
  std::string pending = patch::PathIn(BackupDir, kPendingBackupPattern);
  if (::mkdtemp(pending.data()) == nullptr) {
    DoLog("Unable to backup files: " + BackupDir + ": " + std::strerror(errno));
    return;
  }
  pendingBackup_ = pending;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < patches.Count(); ++i) {
    const TPatchRecord& record = *patches.Record(i);
    if (record.Action != patch::kActionInstall && record.Action != patch::kActionDelete) continue;
    const std::string& name = TargetNameOf(record);
    const std::string source = ProgramPath(name);
    std::error_code error;
    if (!patch::IsPlainFileName(name) ||
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(source, error)))
      continue;
    if (DoProgress(patch::kStateBackingUp, source, patches.ActionCount, ++count)) return;
    if (!CopyToBackup(source, patch::PathIn(pendingBackup_, name)))
      DoLog("Unable to backup file: " + source + " to: " + patch::PathIn(BackupDir, name));
  }
}

void TPatcher::CommitBackup() {
  if (pendingBackup_.empty()) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(pendingBackup_, error)) {
    const std::string target = patch::PathIn(BackupDir, entry.path().filename().string());
    if (::rename(entry.path().c_str(), target.c_str()) != 0)
      DoLog("Unable to backup file: " + entry.path().string() + " to: " + target);
  }
  DiscardBackup();
}

void TPatcher::DiscardBackup() {
  if (pendingBackup_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(pendingBackup_, ignored);
  pendingBackup_.clear();
}

bool TPatcher::InstallPatches() {
  SelfUpdatePending = false;
  installFailure_.clear();
  TPatchCollection& patches = GetPatches();
  patch::TInstallTransaction transaction(programDir_);
  VerifiedPatches verified;
  bool stagesSelfUpdate = false;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < patches.Count(); ++i) {
    const TPatchRecord& record = *patches.Record(i);
    if (record.Action != patch::kActionInstall && record.Action != patch::kActionDelete) continue;
    const std::string& name = TargetNameOf(record);
    if (DoProgress(record.Action, name, patches.ActionCount, ++count)) {
      DiscardBackup();
      return false;
    }
    try {
      CheckPlainName(record.PatchFile.PatchTo.FileName());
      CheckNotALink(ProgramPath(name));
      patch::TSignedPatchFile& file = VerifiedPatch(verified, record.PatchPath, verifier_);
      const std::vector<std::uint8_t> content = ContentOf(record, file, verifier_);
      if (record.Action == patch::kActionDelete) {
        transaction.Remove(name, record.PatchPath);
      } else if (platform::cp1252::SameText(name, OwnFileName)) {
        // The running program is never written over: its new file waits
        // beside it, with its signature, for the main program to place.
        const signing::Signature& signature = *file.ContentSignatureAt(record.PatchFile.HeaderPosition);
        transaction.Stage(signing::StagedPathOf(name), content, ModeFor(ProgramPath(name), content),
                          TimeOf(record.PatchFile.PatchTo), record.PatchPath);
        transaction.Stage(signing::StagedSignaturePathOf(name), signature, kSignatureMode, std::nullopt,
                          record.PatchPath);
        stagesSelfUpdate = true;
      } else {
        transaction.Stage(name, content, ModeFor(ProgramPath(name), content), TimeOf(record.PatchFile.PatchTo),
                          record.PatchPath);
      }
    } catch (const std::exception& error) {
      DoLog("Unable to install file: " + record.PatchPath + "\r\n  " + error.what());
      installFailure_ = name + " could not be " + (record.Action == patch::kActionDelete ? "deleted" : "installed") +
                        ": " + error.what();
      DiscardBackup();
      return false;
    }
  }
  try {
    transaction.Commit();
  } catch (const patch::EInstallStep& failed) {
    if (failed.Deletion()) DoLog("Unable to delete file: " + failed.Target() + "\r\n  " + failed.what());
    else DoLog("Unable to install file: " + failed.Source() + "\r\n  " + failed.what());
    installFailure_ = std::filesystem::path(failed.Target()).filename().string() + " could not be " +
                      (failed.Deletion() ? "deleted" : "installed") + ": " + failed.what();
    DiscardBackup();
    return false;
  }
  CommitBackup();
  SelfUpdatePending = stagesSelfUpdate;
  return true;
}
