// Saving a return under a name (with its backup copy and a read-back
// check), the links to the family's files, and the autosave copy.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string_view>

#include "base/appkey.h"
#include "base/daycount.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/header/fileerrors.h"
#include "framework/messages.h"
#include "framework/module/autosavekey.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/windowmessages.h"
#include "framework/stream.h"
#include "framework/variantstream.h"
#include "module/file/filepaths.h"
#include "module/file/returnfile.h"
#include "platform/cp1252.h"
#include "platform/fileaccess.h"
#include "platform/registry.h"
#include "platform/volumekind.h"

namespace fs = std::filesystem;
using namespace returnfile;

namespace {

// Reads the file back whole and compares it with what was written; the
// position returns to the start.
bool WrittenAsBuilt(TStream& file, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> readBack(bytes.size() + 1);
  file.Seek(0, SeekOrigin::Begin);
  std::size_t total = 0;
  while (total < readBack.size()) {
    const std::size_t got = file.Read(readBack.data() + total, readBack.size() - total);
    if (got == 0) break;
    total += got;
  }
  file.Seek(0, SeekOrigin::Begin);
  return total == bytes.size() && std::equal(bytes.begin(), bytes.end(), readBack.begin());
}

// The refusal of a save whose file could not be locked.
EKBFileException LockRefusal(const std::string& name, int error) {
  return error == EWOULDBLOCK ? FileInUse(name) : EKBFileException(FileAccessText(name, error, true));
}

}  // namespace

// Saves are read back unless the host's options turn that off.
bool TKBFile::VerifySaves() {
  com::ComPtr<IKBGlobalOptions> options = Options();
  return !options || options->GetVerifySaves();
}

// Backups are made unless the host's options turn them off.
bool TKBFile::MakeBackups() {
  com::ComPtr<IKBGlobalOptions> options = Options();
  return !options || options->GetMakeBackups();
}

void TKBFile::RecordModification() {
  const double now = LocalNowDateTime();
  const std::string preparer = PreparerOption();
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client == nullptr) continue;
    client->AddHistoryEvent(caModified, 0, client->HistoryComment, client->PendingHistoryTime, preparer, now);
    client->HistoryComment.clear();
    client->PendingHistoryTime = 0;
  }
}

// Sends 0x2401 for each client whose display name changed since it was
// last announced.
void TKBFile::AnnounceDisplayNames() {
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr) client->CheckDisplayNameChange();
  }
}

void TKBFile::SaveFileAs(const std::u16string& fileName, const std::vector<IKBFileHeader*>* directoryInfo,
                         bool withOptions, bool report, bool makeBackup, bool recordHistory) {
  SaveUnder(WideToUtf8(fileName), directoryInfo, withOptions, report, makeBackup, recordHistory);
}

void TKBFile::SaveFileAs(const std::string& fileName, bool makeBackup, bool recordHistory) {
  SaveUnder(fileName, nullptr, false, false, makeBackup, recordHistory);
}

// The save takes the file's lock first (the lock a program holds while the
// return is open) and is refused when another program holds it; the new
// file is renamed into place already locked, and its lock becomes the hold
// of the open return. A name that does not exist yet appears only when the
// whole file is behind it: nothing is made under it before that rename.
// A save refused before its file is in place (a full disk, a folder that
// cannot be written, a return too large) leaves the return as it was: its
// name, its mode and its hold on the file it came from.
void TKBFile::SaveUnder(const std::string& fileName, const std::vector<IKBFileHeader*>* directoryInfo, bool withOptions,
                        bool report, bool makeBackup, bool recordHistory) {
  const auto started = fs::file_time_type::clock::now();
  const std::string name = platform::cp1252::FromUtf8(fileName);
  const bool sameFile = platform::cp1252::SameText(name, platform::cp1252::FromUtf8(FileName()));
  std::error_code error;
  if ((sameFile && readOnly_) || HasReadOnlyAttribute(fileName)) throw EKBFileException(Message(kMsgOpenedReadOnly));
  // A name that is a symbolic link saves to the file it leads to, as
  // opening it reads that file: the link stays, its target gets the return.
  const std::string path = platform::LinkedFile(fileName).string();
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, error)) {
    throw EKBFileException::ForFile(kMsgNoDirectory, platform::cp1252::FromUtf8(folder.string()));
  }
  platform::PathLock lock = LockForSaving(path, name);
  const std::u16string previousName = GetFileName();
  const bool previousReadOnly = readOnly_;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  const std::vector<std::uint8_t>& bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  platform::UniqueFd written;
  try {
    readOnly_ = false;
    SetFileName(Utf8ToWide(fileName));
    AnnounceDisplayNames();
    UpdateDirectoryInfo(directoryInfo);
    watcher_.reset();
    if (recordHistory) RecordModification();
    SaveToFiler(filer, false, false);
    platform::RemoveStaleTemporaries(path, started);
    written = PutSavedFile(path, name, bytes, lock, makeBackup);
  } catch (...) {
    KeepPlaceOfRefusedSave(previousName, previousReadOnly, lock);
    throw;
  }
  // The read-back goes through the descriptor this save wrote with: a
  // program that replaced the file since cannot make it fail.
  platform::ShareHeldLock(written.Get());  // others may read the open return, not write it
  openFile_ = std::make_unique<TFileStream>(written.Release(), fileName);
  if (VerifySaves() && !WrittenAsBuilt(*openFile_, bytes)) {
    throw EReadError(FormatMessage1(Message(kMsgNotVerified), name));
  }
  if (report) ReportToFileDatabase(withOptions);

  SetModifiedSinceSave(kWordFalse);
  notAutoSave_ = true;
  // The saved return holds all its autosave copy held: a later start
  // recovers no older state from it, and the next copy goes beside the
  // name the return now has.
  std::error_code ignored;  // a copy left behind is replaced by the next autosave
  if (!autoSaveName_.empty()) fs::remove(autoSaveName_, ignored);
  autoSaveName_.clear();
  NotifyServices(msg::kFileState, this, kFileStateSaved);
}

// A refused save gives the return back its name and mode, announced as
// before, and its hold on the file it came from: a Save As never let that
// go; a save over the return's own file holds it again through the lock it
// took, where that is still the file under the name.
void TKBFile::KeepPlaceOfRefusedSave(const std::u16string& previousName, bool previousReadOnly,
                                     platform::PathLock& lock) {
  readOnly_ = previousReadOnly;
  SetFileName(previousName);
  AnnounceDisplayNames();
  StartChangeWatch();
  if (openFile_ || !lock.fd.Valid() || !platform::IsFileAt(lock.fd.Get(), WideToUtf8(previousName))) return;
  platform::ShareHeldLock(lock.fd.Get());
  openFile_ = std::make_unique<TFileStream>(lock.fd.Release(), WideToUtf8(previousName));
}

// Puts the saved bytes under the name: a new name is created by the rename
// of the whole file; an existing file (locked by Lock) is first copied to
// its backup when asked, then replaced. A name another program creates
// while this save runs is then locked and replaced as an existing file.
platform::UniqueFd TKBFile::PutSavedFile(const std::string& fileName, const std::string& name,
                                         const std::vector<std::uint8_t>& bytes, platform::PathLock& lock,
                                         bool makeBackup) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int cause = 0;
  if (!lock.fd.Valid()) {
    platform::UniqueFd created = platform::CreateHoldingLock(fileName, view, kReturnFileMode, cause);
    if (created.Valid() || cause != EEXIST) {
      if (!created.Valid()) throw EWriteError(FileAccessText(name, cause, true));
      return created;
    }
    lock = LockForSaving(fileName, name);
  }
  const std::string backupExtension = ModuleExtension(&IKBManifest::GetSecondBackupExtension, kBackupExtension);
  std::error_code error;
  if (makeBackup && MakeBackups() && !backupExtension.empty() && fs::file_size(fileName, error) > 0) {
    if (!fs::copy_file(fileName, WithExtension(fileName, backupExtension), fs::copy_options::overwrite_existing,
                       error)) {
      throw EWriteError(FileAccessText(name, error.value(), true));
    }
  }
  platform::UniqueFd replaced = platform::ReplaceHoldingLock(fileName, view, kReturnFileMode, cause);
  if (!replaced.Valid()) throw EWriteError(FileAccessText(name, cause, true));
  return replaced;
}

// The exclusive lock on the file to be saved; none (an invalid lock) when
// no file has that name yet. The return's own hold on that file is given
// up for it; when the lock cannot be had the hold is taken again where it
// can be, and the save is refused naming the cause.
platform::PathLock TKBFile::LockForSaving(const std::string& fileName, const std::string& name) {
  const bool heldHere = openFile_ && platform::IsFileAt(openFile_->Handle(), fileName);
  if (heldHere) openFile_.reset();
  platform::PathLock lock = platform::LockExistingPathExclusive(fileName);
  // A Save As keeps its hold on the file it came from until the new file
  // holds the return.
  if (lock.fd.Valid() || lock.error == ENOENT) return lock;
  if (heldHere) {
    try {
      openFile_ = std::make_unique<TFileStream>(fileName, FileMode::OpenRead, FileShare::DenyWrite);
    } catch (const EFOpenError&) {
      // Another program took the file meanwhile; the return stays open unheld.
    }
  }
  throw LockRefusal(name, lock.error);
}

// The family's other named files become the header's links.
void TKBFile::UpdateDirectoryInfo(const std::vector<IKBFileHeader*>* files) {
  if (files == nullptr) return;
  TFileLinkList& links = *GetFileLinks();
  if (static_cast<std::int32_t>(files->size()) != links.Count() + 1) TKBFileHeader::SetModifiedSinceSave(kWordTrue);
  links.FreeAll();
  for (IKBFileHeader* header : *files) {
    if (header == nullptr || header == static_cast<IKBFileHeader*>(this)) continue;
    const std::u16string linkedName = header->GetFileName();
    if (linkedName.empty()) continue;
    TFileLink link;
    link.FileName = platform::cp1252::FromUtf16(linkedName);
    link.DisplayName = header->GetDisplayName();
    link.ClientText0 = header->GetInfoTextH(0);
    if (header->GetFileKind() >= 2) link.ClientText1 = header->GetInfoTextH(1);
    link.Date = header->GetInfoDateN();
    links.Add(std::move(link));
  }
}

// An unnamed file whose suggested name has no folder gets no autosave copy:
// it would land wherever the program happens to run. Nor does a return on
// a removable drive, a CD-ROM or a RAM disk: the copy would leave with the
// medium, could not be written, or would not outlive the crash it is for.
void TKBFile::AutoSaveFile() {
  if (autoSaveName_.empty()) {
    const std::string suggested = SuggestedFileName();
    const std::string extension = ModuleExtension(&IKBManifest::GetBackupExtension, kAutoSaveExtension);
    if (fs::path(suggested).has_parent_path() && !extension.empty())
      autoSaveName_ = WithExtension(suggested, extension);
  }
  modified_ = 0;
  if (autoSaveName_.empty() || platform::VolumeKindOf(autoSaveName_) != platform::VolumeKind::Fixed) return;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  SaveToFiler(filer, false, false);
  const std::vector<std::uint8_t>& bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int cause = 0;
  if (!platform::ReplaceHoldingLock(autoSaveName_, view, kReturnFileMode, cause).Valid()) {
    throw EWriteError(FileAccessText(platform::cp1252::FromUtf8(autoSaveName_), cause, true));
  }
  platform::RegistryStore& store = platform::RegistryStore::ForHive(platform::Hive::CurrentUser);
  const std::string key = AppRegistryKey() + "\\" + kAutoSaveSection;
  store.CreateKey(key);
  store.SetValue(key, kAutoSaveFileNameValue, {platform::RegType::String, autoSaveName_ + std::string(1, '\0')});
}
