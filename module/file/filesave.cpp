// Saving a return under a name (with its backup copy and a read-back
// check), the links to the family's files, and the autosave copy.
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "base/appkey.h"
#include "base/daycount.h"
#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/messages.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/windowmessages.h"
#include "framework/stream.h"
#include "framework/variantstream.h"
#include "module/file/filepaths.h"
#include "module/file/returnfile.h"
#include "platform/cp1252.h"
#include "platform/fileaccess.h"
#include "platform/registry.h"

namespace fs = std::filesystem;
using namespace returnfile;

namespace {

constexpr int kMsgWriteFailed = 12;
constexpr int kMsgNotVerified = 10;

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

void TKBFile::SaveUnder(const std::string& fileName, const std::vector<IKBFileHeader*>* directoryInfo,
                        bool withOptions, bool report, bool makeBackup, bool recordHistory) {
  const std::string name = platform::cp1252::FromUtf8(fileName);
  if (!platform::cp1252::SameText(name, platform::cp1252::FromUtf8(FileName()))) readOnly_ = false;
  std::error_code error;
  if (readOnly_ || HasReadOnlyAttribute(fileName)) throw EKBFileException(Message(kMsgOpenedReadOnly));
  const fs::path folder = fs::path(fileName).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, error)) {
    throw EKBFileException::ForFile(kMsgNoDirectory, platform::cp1252::FromUtf8(folder.string()));
  }
  SetFileName(Utf8ToWide(fileName));
  AnnounceDisplayNames();
  UpdateDirectoryInfo(directoryInfo);
  watcher_.reset();
  if (recordHistory) RecordModification();

  TKBFiler filer(new TMemoryStream);
  SaveToFiler(filer, false, false);
  const std::vector<std::uint8_t>& bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  const auto fail = [&name] { return EWriteError(FormatMessage1(Message(kMsgWriteFailed), name)); };
  openFile_.reset();
  const std::string backupExtension = ModuleExtension(&IKBManifest::GetSecondBackupExtension, kBackupExtension);
  if (makeBackup && MakeBackups() && !backupExtension.empty() && fs::exists(fileName, error) &&
      fs::file_size(fileName, error) > 0) {
    if (!fs::copy_file(fileName, WithExtension(fileName, backupExtension), fs::copy_options::overwrite_existing,
                       error)) {
      throw fail();
    }
  }
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::AtomicReplace(fileName, view, kReturnFileMode)) throw fail();
  openFile_ = std::make_unique<TFileStream>(fileName, FileMode::OpenRead, FileShare::DenyWrite);
  if (VerifySaves() && !WrittenAsBuilt(*openFile_, bytes)) {
    throw EReadError(FormatMessage1(Message(kMsgNotVerified), name));
  }
  if (report) ReportToFileDatabase(withOptions);

  SetModifiedSinceSave(kWordFalse);
  notAutoSave_ = true;
  NotifyServices(msg::kFileState, this, kFileStateSaved);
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
// it would land wherever the program happens to run.
void TKBFile::AutoSaveFile() {
  if (autoSaveName_.empty()) {
    const std::string suggested = SuggestedFileName();
    const std::string extension = ModuleExtension(&IKBManifest::GetBackupExtension, kAutoSaveExtension);
    if (fs::path(suggested).has_parent_path() && !extension.empty()) autoSaveName_ = WithExtension(suggested, extension);
  }
  modified_ = 0;
  if (autoSaveName_.empty()) return;
  TKBFiler filer(new TMemoryStream);
  SaveToFiler(filer, false, false);
  const std::vector<std::uint8_t>& bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::AtomicReplace(autoSaveName_, view, kReturnFileMode)) {
    throw EWriteError(FormatMessage1(Message(kMsgWriteFailed), platform::cp1252::FromUtf8(autoSaveName_)));
  }
  platform::RegistryStore& store = platform::RegistryStore::ForHive(platform::Hive::CurrentUser);
  const std::string key = AppRegistryKey() + "\\AutoSave";
  store.CreateKey(key);
  store.SetValue(key, "FileName", {platform::RegType::String, autoSaveName_ + std::string(1, '\0')});
}
