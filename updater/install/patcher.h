// TPatcher: the update program's engine. It scans the program folder and
// the patch folder into a patch collection, lists the installed versions
// for the update service, merges the service's answer with the patches
// already downloaded, decides for each file whether it is installed,
// deleted or left alone, backs up the files it replaces, installs them all
// or none, and records in the registry whether an update is ready. Only
// patch files signed with the update key are read; any other is deleted.
//
// A patcher is used by one thread at a time. It reports through two
// events: OnLog for log texts and OnProgress for each step, whose state is
// the record's action (8 installing, 9 deleting, 10 backing up).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/signing/ed25519.h"
#include "updater/patch/patchcollection.h"

namespace patch {

// The value under the update section that names the product when an update
// is ready to install.
inline constexpr char kUpdateReadyValue[] = "UpdateReady";
// Steps reported through OnProgress besides the install and delete actions.
inline constexpr int kStateBackingUp = 10;

// The results of a comparison (TPatcher::CheckPatches).
enum CheckResult : int {
  kNothingToDo = 0,
  kUpdateReady = 1,
  kStructureVersionsDisagree = 2,
};

// Why a scan refused a patch file.
enum class RefusalKind : std::uint8_t {
  NotSigned,          // not signed with the update key, changed after signing, or damaged
  NameOutsideFolder,  // names a file outside the program folder
};

// A patch file a scan refused and deleted.
struct PatchRefusal {
  std::string path;
  RefusalKind kind = RefusalKind::NotSigned;
};

// A step: its state, the file, the total and this step's number; setting
// Cancel stops the operation.
using ProgressEvent = std::function<void(int state, const std::string& fileName, bool& cancel, int total, int current)>;

}  // namespace patch

class TPatcher {
 public:
  // Patch files must be signed with the key UpdateKey's private half.
  explicit TPatcher(const signing::PublicKey& updateKey);
  TPatcher();  // trusts the built-in update key
  ~TPatcher() { DiscardBackup(); }
  TPatcher(const TPatcher&) = delete;
  TPatcher& operator=(const TPatcher&) = delete;

  // Setting a different folder drops the scan, so the next use scans again.
  const std::string& ProgramDir() const { return programDir_; }
  void SetProgramDir(const std::string& folder);
  const std::string& PatchDir() const { return patchDir_; }  // empty: none
  void SetPatchDir(const std::string& folder);

  std::string BackupDir;
  std::string ProductName;
  std::string ProductPassword;  // sent to the service, never logged
  // The program's key under the current user's root, e.g. "\Software\Orvane\Fiscora2003".
  std::string RegistryKey;
  // The running program's own file name, which is never written over (by
  // default the name of this process's executable).
  std::string OwnFileName;
  // Set when the last installation staged the running program's own file.
  bool SelfUpdatePending = false;
  patch::LogSink OnLog;
  patch::ProgressEvent OnProgress;
  // Asked before each file a scan reads; true ends the scan there. A
  // stopped scan's collection is partial and is not kept: the next use
  // scans again.
  std::function<bool()> StopScan;

  // The collection, scanning the folders when there is none.
  TPatchCollection& GetPatches();
  void ClearPatches() { patches_.reset(); }
  // The patch files the scans refused (and deleted: such a file can never
  // be installed) since the list was last cleared.
  const std::vector<patch::PatchRefusal>& Refusals() const { return refusals_; }
  void ClearRefusals() { refusals_.clear(); }

  // Appends one version per record in key order (deletion markers left
  // out): the installed file's, or the patch's when that is newer or of the
  // same version with other content.
  void GetVersions(std::vector<std::unique_ptr<TFileVersion>>& versions);
  // Appends to Downloads a copy of each of the service's records that no
  // local patch file holds with the same compressed CRC (of several records
  // for one file, the newest alone); with DeleteObsolete, deletes the local
  // patch files the service no longer lists and those that hold nothing
  // but older patches.
  void MergeServerPatches(const std::vector<std::unique_ptr<TPatchRecord>>& service, bool deleteObsolete,
                          std::vector<std::unique_ptr<TPatchRecord>>& downloads);
  // Sets every record's action and the collection's ActionCount.
  patch::CheckResult CheckPatches(bool ignoreStagedSelfUpdate);
  // Every module the program folder would hold after the update carries
  // one and the same structure version.
  bool StructureVersionsAgree(bool useInstalledForNewer);
  // Compares afresh (unless Clear) and records the result as the
  // update-ready mark; returns it (0 with Clear).
  patch::CheckResult SetUpdateReady(bool clear, bool ignoreStagedSelfUpdate);
  // Copies each file that the installation replaces or deletes aside, for
  // the backup folder; a copy that fails is logged.
  void BackupFiles();
  // Installs every record with action 8 and deletes every one with action
  // 9, all together or none; false (and logged) when nothing was changed.
  // The copies of BackupFiles replace the previous backup only when the
  // installation completes; otherwise they are dropped.
  bool InstallPatches();
  // Drops the copies of a BackupFiles that no installation followed.
  void DiscardBackup();
  // Why the last installation changed nothing: the file it could not
  // install or delete and the reason; empty after a cancel or a success.
  const std::string& InstallFailure() const { return installFailure_; }

  void DoLog(const std::string& text);
  // True when the handler cancelled.
  bool DoProgress(int state, const std::string& fileName, int total, int current);

 private:
  void ScanPatchFile(TPatchCollection& patches, const std::string& path);
  void ScanInstalledFile(TPatchCollection& patches, const std::string& path);
  bool StagedSelfUpdateExists() const;
  std::string ProgramPath(const std::string& name) const;
  void CommitBackup();

  signing::Ed25519Verifier verifier_;
  std::string programDir_;
  std::string patchDir_;
  std::unique_ptr<TPatchCollection> patches_;
  bool scanStopped_ = false;                    // patches_ holds a partial scan
  std::vector<std::string> scannedPatchFiles_;  // the patch files the last scan read
  std::vector<patch::PatchRefusal> refusals_;
  std::string installFailure_;
  std::string pendingBackup_;  // the copies of BackupFiles, until they replace the backup
};
