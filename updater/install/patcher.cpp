// The scan, the version list, the merge with the service's list and the
// comparison of the patch engine.
#include "updater/install/patcher.h"

#include <unistd.h>

#include <filesystem>
#include <set>

#include "base/regini.h"
#include "base/signing/builtinkey.h"
#include "base/signing/stagedupdate.h"
#include "platform/cp1252.h"
#include "updater/install/filenames.h"
#include "updater/install/patchlog.h"
#include "updater/install/versioncompare.h"
#include "updater/patch/newerfiles.h"
#include "updater/patch/signedpatch.h"
#include "updater/patch/structureversion.h"

namespace {

constexpr char kPatchFileMask[] = "*.??$";

std::string RunningProgramName() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.filename().string();
}

bool IsPatchFile(const std::string& path) { return !path.empty() && path.back() == patch::kCompressedSuffix; }

// The update program's own log is no part of the installation: it changes
// with every check and is private to the user who wrote it.
bool IsPatchLog(const std::string& path) { return std::filesystem::path(path).filename() == patch::kPatchLogName; }

// A structure version as the rule reads it: -1 for a file that is no module.
std::int32_t StructureOf(const TFileVersion& version) { return static_cast<std::int32_t>(version.StructureVersion); }

// The action of a record, before the user's earlier choices are applied.
std::uint8_t ActionOf(const TPatchRecord& record) {
  const TFileVersion& patchTo = record.PatchFile.PatchTo;
  if (patchTo.IsDeletionMarker()) return record.Installed ? patch::kActionDelete : patch::kActionNone;
  if (!record.Installed) return patch::kActionInstall;
  if (patchTo.FileType == ftUnknown) return patch::kActionNone;
  const TFileVersion& installed = *record.Installed;
  if (installed.CRCValue == patchTo.CRCValue && installed.FileLength == patchTo.FileLength) return patch::kActionNone;
  return CompareFileVersions(installed, patchTo) > 0 ? patch::kActionInstalledIsNewer : patch::kActionInstall;
}

// The service may list several patch files for one file: only the newest
// (the last listed of equals) is taken, the others are never fetched.
bool IsNewestOffer(const std::vector<std::unique_ptr<TPatchRecord>>& service, const TPatchRecord& offered) {
  const TFileVersion& mine = offered.PatchFile.PatchTo;
  bool after = false;
  for (const std::unique_ptr<TPatchRecord>& other : service) {
    if (other.get() == &offered) {
      after = true;
      continue;
    }
    const TFileVersion& theirs = other->PatchFile.PatchTo;
    if (!platform::cp1252::SameText(theirs.FileName(), mine.FileName())) continue;
    const int newer = CompareFileVersions(theirs, mine);
    if (newer > 0 || (newer == 0 && after)) return false;
  }
  return true;
}

}  // namespace

TPatcher::TPatcher(const signing::PublicKey& updateKey) : OwnFileName(RunningProgramName()), verifier_(updateKey) {}

TPatcher::TPatcher() : TPatcher(signing::BuiltInUpdateKey()) {}

void TPatcher::SetProgramDir(const std::string& folder) {
  if (folder != programDir_) ClearPatches();
  programDir_ = folder;
}

void TPatcher::SetPatchDir(const std::string& folder) {
  if (folder != patchDir_) ClearPatches();
  patchDir_ = folder;
}

std::string TPatcher::ProgramPath(const std::string& name) const { return patch::PathIn(programDir_, name); }

TPatchCollection& TPatcher::GetPatches() {
  if (patches_ && !scanStopped_) return *patches_;
  auto patches = std::make_unique<TPatchCollection>();
  scannedPatchFiles_.clear();
  std::vector<std::string> files;
  FindFiles(programDir_, kEveryFileMask, files, false);
  if (!patchDir_.empty()) {
    std::error_code error;
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(patchDir_, error));
    if (patch::IsRealFolder(patchDir_)) {
      FindFiles(patchDir_, kPatchFileMask, files, false);
    } else if (present) {
      DoLog("The patch folder " + patchDir_ + " is not a folder of the program folder: it is not read");
    }
  }
  scanStopped_ = false;
  for (const std::string& path : files) {
    // Each file may take long to read (a large program on a slow disk): a
    // stop asked for meanwhile ends the scan before the next one.
    if (StopScan && StopScan()) {
      scanStopped_ = true;
      break;
    }
    if (IsPatchLog(path)) continue;
    if (IsPatchFile(path)) ScanPatchFile(*patches, path);
    else ScanInstalledFile(*patches, path);
  }
  patches_ = std::move(patches);
  return *patches_;
}

// Lists the intact blocks of a patch file signed with the update key. A
// file that is not, or that names a file outside the program folder, is
// logged, deleted and recorded as refused: nothing of it can ever be
// installed, and a scan after the next download must not find it again.
void TPatcher::ScanPatchFile(TPatchCollection& patches, const std::string& path) {
  std::vector<patch::PatchBlock> blocks;
  patch::RefusalKind kind = patch::RefusalKind::NotSigned;
  try {
    blocks = patch::TSignedPatchFile::Open(path, verifier_).ReadBlocks();
    for (const patch::PatchBlock& block : blocks) {
      const std::string& name = block.header.PatchTo.FileName();
      if (patch::IsPlainFileName(name)) continue;
      kind = patch::RefusalKind::NameOutsideFolder;
      throw patch::EPatchRefused("The patch names the file \"" + name + "\" outside the program folder");
    }
  } catch (const patch::EPatchRefused& refused) {
    DoLog("Unable to read patch file: " + path + "\r\n  " + refused.what());
    std::error_code error;
    if (std::filesystem::remove(path, error)) DoLog("Deleted refused patch file: " + path);
    refusals_.push_back({path, kind});
    return;
  } catch (const EFOpenError& unreadable) {
    // Another user's download this user may not read: left alone for them.
    DoLog("Unable to read patch file: " + path + "\r\n  " + unreadable.what());
    return;
  }
  scannedPatchFiles_.push_back(path);
  for (const patch::PatchBlock& block : blocks) {
    TPatchRecord* record = patches.FindOrAdd(block.header.PatchTo.FileName(), 0, true);
    // Of two patch files for one file the newer wins, whichever is met last.
    if (!record->PatchPath.empty() && CompareFileVersions(record->PatchFile.PatchTo, block.header.PatchTo) > 0)
      continue;
    record->PatchFile.Assign(block.header);
    record->PatchPath = path;
  }
}

// A file this user may not read is left out of the scan: it cannot be
// compared, and it must not stop the check of the files that can.
void TPatcher::ScanInstalledFile(TPatchCollection& patches, const std::string& path) {
  auto installed = std::make_unique<TFileVersion>();
  try {
    installed->LoadFromFile(path, [this](const std::string& text) { DoLog(text); });
  } catch (const EFOpenError& unreadable) {
    DoLog("Unable to read file: " + path + "\r\n  " + unreadable.what());
    return;
  }
  TPatchRecord* record = patches.FindOrAdd(installed->FileName(), 0, true);
  if (!record->Installed) record->Installed = std::move(installed);
  else *record->Installed = *installed;
}

void TPatcher::GetVersions(std::vector<std::unique_ptr<TFileVersion>>& versions) {
  TPatchCollection& patches = GetPatches();
  for (std::int32_t i = 0; i < patches.Count(); ++i) {
    const TPatchRecord& record = *patches.Record(i);
    const TFileVersion& patchTo = record.PatchFile.PatchTo;
    if (patchTo.IsDeletionMarker()) continue;
    const TFileVersion* source = &patchTo;
    if (record.Installed) {
      const TFileVersion& installed = *record.Installed;
      const int newer = CompareFileVersions(installed, patchTo);
      if (patchTo.FileType == ftUnknown || newer > 0 || (newer == 0 && installed.CRCValue == patchTo.CRCValue))
        source = &installed;
    }
    auto version = std::make_unique<TFileVersion>();
    version->Assign(*source);
    versions.push_back(std::move(version));
  }
}

void TPatcher::MergeServerPatches(const std::vector<std::unique_ptr<TPatchRecord>>& service, bool deleteObsolete,
                                  std::vector<std::unique_ptr<TPatchRecord>>& downloads) {
  TPatchCollection& patches = GetPatches();
  for (std::int32_t i = 0; i < patches.Count(); ++i)
    patches.Record(i)->Obsolete = !patches.Record(i)->PatchPath.empty();
  for (const std::unique_ptr<TPatchRecord>& offered : service) {
    if (!IsNewestOffer(service, *offered)) continue;
    TPatchRecord* local = patches.FindOrAdd(offered->PatchFile.PatchTo.FileName(), 0, false);
    if (local != nullptr && local->PatchFile.CompressedCRC == offered->PatchFile.CompressedCRC) {
      local->Obsolete = false;
      continue;
    }
    auto download = std::make_unique<TPatchRecord>();
    download->Assign(*offered);
    downloads.push_back(std::move(download));
  }
  if (!deleteObsolete) return;
  // The patch files of obsolete records go, and those whose every block
  // lost to a newer patch of its file.
  std::set<std::string> doomed;
  std::set<std::string> holding;
  for (std::int32_t i = 0; i < patches.Count(); ++i) {
    const TPatchRecord& record = *patches.Record(i);
    if (record.Obsolete) doomed.insert(record.PatchPath);
    holding.insert(record.PatchPath);
  }
  for (const std::string& path : scannedPatchFiles_)
    if (!holding.contains(path)) doomed.insert(path);
  for (const std::string& path : doomed) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

bool TPatcher::StagedSelfUpdateExists() const {
  std::error_code error;
  return !OwnFileName.empty() && std::filesystem::exists(signing::StagedPathOf(ProgramPath(OwnFileName)), error);
}

patch::CheckResult TPatcher::CheckPatches(bool ignoreStagedSelfUpdate) {
  TPatchCollection& patches = GetPatches();
  const std::unique_ptr<TRegistryIniFile> newerFiles =
      RegistryKey.empty() ? nullptr : patch::OpenNewerFiles(RegistryKey);
  patches.ActionCount = 0;
  for (std::int32_t i = patches.Count() - 1; i >= 0; --i) {
    TPatchRecord& record = *patches.Record(i);
    record.Action = ActionOf(record);
    if (record.Action == patch::kActionInstalledIsNewer && record.PatchFile.PatchTo.MatchesNewerFiles(newerFiles.get()))
      record.Action = patch::kActionNone;
    const bool replaces = record.Action == patch::kActionInstall || record.Action == patch::kActionInstalledIsNewer;
    if (replaces && ignoreStagedSelfUpdate &&
        platform::cp1252::SameText(record.PatchFile.PatchTo.FileName(), OwnFileName) && StagedSelfUpdateExists())
      record.Action = patch::kActionNone;
    if (record.Action != patch::kActionNone) ++patches.ActionCount;
  }
  if (patches.ActionCount == 0) return patch::kNothingToDo;
  return StructureVersionsAgree(false) ? patch::kUpdateReady : patch::kStructureVersionsDisagree;
}

bool TPatcher::StructureVersionsAgree(bool useInstalledForNewer) {
  TPatchCollection& patches = GetPatches();
  std::int32_t reference = 0;
  for (std::int32_t i = 0; i < patches.Count(); ++i) {
    const TPatchRecord& record = *patches.Record(i);
    std::int32_t structure = patch::kNoStructure;
    switch (record.Action) {
      case patch::kActionNone:
        if (record.Installed) structure = StructureOf(*record.Installed);
        break;
      case patch::kActionInstall: structure = StructureOf(record.PatchFile.PatchTo); break;
      case patch::kActionInstalledIsNewer:
        structure = useInstalledForNewer && record.Installed ? StructureOf(*record.Installed)
                                                             : StructureOf(record.PatchFile.PatchTo);
        break;
      default: continue;  // files to be deleted do not count
    }
    if (structure == patch::kNoStructure || (structure == 0 && reference == 0)) continue;
    if (reference == 0) reference = structure;
    else if (structure != reference) return false;
  }
  return true;
}

patch::CheckResult TPatcher::SetUpdateReady(bool clear, bool ignoreStagedSelfUpdate) {
  patch::CheckResult result = patch::kNothingToDo;
  if (!clear) {
    ClearPatches();
    result = CheckPatches(ignoreStagedSelfUpdate);
  }
  if (!RegistryKey.empty())
    TRegIniFile(RegistryKey)
        .WriteString(patch::kUpdateSection, patch::kUpdateReadyValue, result == patch::kUpdateReady ? ProductName : "");
  return result;
}

void TPatcher::DoLog(const std::string& text) {
  if (OnLog) OnLog(text);
}

bool TPatcher::DoProgress(int state, const std::string& fileName, int total, int current) {
  bool cancel = false;
  if (OnProgress) OnProgress(state, fileName, cancel, total, current);
  return cancel;
}
