/*
 * Keeps the settings of file directories and the sorted list that hands them out.
 * GetModuleDirectory finds a directory by name or creates one; loading and saving then go through
 * SettingsTarget, which picks the registry or an INI file, and the section helpers make one layout
 * serve both. SaveDirectorySettings also feeds the checksum, so what is stored and what counts as
 * a change stay the same set of values.
 */
#include "app/shell/returns/filedirectory.h"

#include <algorithm>
#include <filesystem>

#include "base/inifile.h"
#include "base/listcount.h"
#include "base/meminifile.h"
#include "base/regini.h"
#include "base/strutil.h"
#include "framework/textutil.h"
#include "framework/userfolders.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"

namespace {

// These names are the stored format: after a change to one, settings already saved under the old
// name are no longer found.
constexpr char kDatabaseSection[] = "Database";
constexpr char kFilesSection[] = "Files";
constexpr char kFileDirectoryValue[] = "FileDirectory";
constexpr char kCFFileDirectoryValue[] = "CFFileDirectory";
constexpr char kFileDirectoryLockValue[] = "FileDirectoryLock";
constexpr char kFilesOfTypeValue[] = "FilesOfType";
constexpr char kFileNameValue[] = "FileName";  // own fact: a listed file, not the autosave

// A registry key holds the values directly; any other store under "Database".
std::string BaseSection(TCustomIniFile& iniFile) {
  return dynamic_cast<TRegistryIniFile*>(&iniFile) ? std::string() : std::string(kDatabaseSection);
}

// The first item lies in "Files\Item0" in the registry and in "Database\Files\Item0" in an INI
// file.
std::string FilesSection(const std::string& base) { return base.empty() ? kFilesSection : base + '\\' + kFilesSection; }

std::string ItemSection(const std::string& filesSection, int index) {
  return filesSection + "\\Item" + std::to_string(index);
}

// Kinds is a set of bits, one per kind: the value 10 holds kinds 1 and 3. A kind above 7 is in no
// set, and the test also keeps the shift in range.
bool InKinds(TModuleLinkKinds kinds, uint8_t kind) { return kind <= 7 && (kinds & (1u << kind)) != 0; }

// The folder a new directory starts with: the documents folder in place of
// one that is empty, relative or missing.
std::string UsableDefaultFolder(const std::string& folder) {
  // With an error code, is_directory answers false instead of throwing, so a folder that can't be
  // examined is replaced too.
  std::error_code error;
  const std::filesystem::path path(folder);
  if (folder.empty() || !path.is_absolute() || !std::filesystem::is_directory(path, error)) return PersonalFolder();
  return folder;
}

}  // namespace

TKBFileDirectory::TKBFileDirectory() = default;
TKBFileDirectory::~TKBFileDirectory() = default;

// The answer is the module's place at this moment; RemoveModule closes the gap it leaves, so later
// places move down.
int32_t TKBFileDirectory::AddModule(IKBModule* module) {
  modules_.push_back(module);
  return static_cast<int32_t>(modules_.size() - 1);
}

int32_t TKBFileDirectory::AddLink(uint8_t kind, IKBModule* module) {
  links_.push_back({kind, module});
  return static_cast<int32_t>(links_.size() - 1);
}

// An empty or unused carry-forward folder reads as the ordinary one. Any bit set in the low 16
// makes the flag true, -1 as well as 1.
std::u16string TKBFileDirectory::GetFileDirectory(WordBool carryForward) {
  const bool wantsCarryForward = (carryForward & 0xFFFF) != 0;
  if (wantsCarryForward && usesCarryForward_ && !cfFileDirectory_.empty()) return cfFileDirectory_;
  return fileDirectory_;
}

// While carry-forward is off, the flag is ignored and the ordinary folder is set.
void TKBFileDirectory::SetFileDirectory(WordBool carryForward, const std::u16string& folder) {
  if ((carryForward & 0xFFFF) != 0 && usesCarryForward_) cfFileDirectory_ = folder;
  else fileDirectory_ = folder;
}

// Made on first use and owned by the directory; until then SaveDirectorySettings counts no files.
TStringList* TKBFileDirectory::GetFiles() {
  if (!files_) files_ = std::make_unique<TStringList>();
  return files_.get();
}

// When several links have the same kind, the one added first answers.
com::ComPtr<IKBModule> TKBFileDirectory::FindLinkedModule(uint8_t kind) {
  for (const Link& link : links_)
    if (link.kind == kind) return com::ComPtr<IKBModule>(link.module);
  return {};
}

bool TKBFileDirectory::HasLink(TModuleLinkKinds kinds, IKBModule* module) {
  return std::any_of(links_.begin(), links_.end(),
                     [&](const Link& link) { return InKinds(kinds, link.kind) && link.module == module; });
}

// Links hold plain pointers, so a module has to be removed before it is destroyed, or
// FindLinkedModule would use a dead one.
void TKBFileDirectory::RemoveModule(IKBModule* module) {
  std::erase_if(links_, [&](const Link& link) { return link.module == module; });
  std::erase(modules_, module);
}

// No delimiter is added: "D:\Data\" with the INI name "My Files" gives "D:\Data\MyFiles.ini".
std::string TKBFileDirectory::IniFileName(const std::string& folder) const {
  return folder + RemoveBlanksAndCR(iniName_) + ".ini";
}

std::unique_ptr<TCustomIniFile> TKBFileDirectory::SettingsTarget(const std::string& folder) const {
  if (folder.empty()) return std::make_unique<TRegistryIniFile>(registryKey_);
  return std::make_unique<TIniFile>(IniFileName(folder));
}

void TKBFileDirectory::LoadSettings(const std::string& folder) {
  {
    const std::unique_ptr<TCustomIniFile> target = SettingsTarget(folder);
    const std::string base = BaseSection(*target);
    // The present folders serve as defaults, so a missing value leaves them alone, while a missing
    // lock or filter goes back to false or empty.
    fileDirectory_ = Utf8ToWide(target->ReadString(base, kFileDirectoryValue, WideToUtf8(fileDirectory_)));
    cfFileDirectory_ = Utf8ToWide(target->ReadString(base, kCFFileDirectoryValue, WideToUtf8(cfFileDirectory_)));
    fileDirectoryLock_ = target->ReadBool(base, kFileDirectoryLockValue, false);
    filesOfType_ = target->ReadString(base, kFilesOfTypeValue, "");

    // Names are appended to what the list holds; files that are gone are dropped.
    // The items are written without a gap, so the first missing one ends
    // the list, whatever the count says: a count beyond what the settings
    // hold (damaged, or edited by hand) costs no more than the items there.
    const std::string filesSection = FilesSection(base);
    // With a count of 5 but only Item0 to Item2 stored, the loop stops at index 3.
    const int32_t count = target->ReadInteger(filesSection, kListCountValue, 0);
    for (int32_t i = 0; i < count; ++i) {
      const std::string item = ItemSection(filesSection, i);
      if (!target->SectionExists(item)) break;
      const std::string name = target->ReadString(item, kFileNameValue, "");
      std::error_code error;
      if (!name.empty() && std::filesystem::exists(name, error)) GetFiles()->Add(name);
    }
  }
  // Computed from memory after loading, so files dropped above don't count as a change. The
  // registry leaves the saved checksum as it was.
  if (!folder.empty()) savedCrc_ = SettingsChecksum();
}

void TKBFileDirectory::SaveSettings(const std::string& folder) {
  {
    const std::unique_ptr<TCustomIniFile> target = SettingsTarget(folder);
    SaveDirectorySettings(*target);
    target->UpdateFile();
  }
  if (!folder.empty()) savedCrc_ = SettingsChecksum();
}

// A value not written here, such as the name or the order, is neither kept nor noticed by
// IsModified.
void TKBFileDirectory::SaveDirectorySettings(TCustomIniFile& iniFile) {
  const std::string base = BaseSection(iniFile);
  iniFile.WriteString(base, kFileDirectoryValue, WideToUtf8(fileDirectory_));
  iniFile.WriteString(base, kCFFileDirectoryValue, WideToUtf8(cfFileDirectory_));
  iniFile.WriteBool(base, kFileDirectoryLockValue, fileDirectoryLock_);
  iniFile.WriteString(base, kFilesOfTypeValue, filesOfType_);
  // Item sections beyond the new count stay as they were.
  const std::string filesSection = FilesSection(base);
  const int count = files_ ? files_->Count() : 0;
  // The count hides old items: after 2 files are saved over 5, Item2 to Item4 remain but loading
  // stops before them.
  iniFile.WriteInteger(filesSection, kListCountValue, count);
  for (int i = 0; i < count; ++i) iniFile.WriteString(ItemSection(filesSection, i), kFileNameValue, files_->Strings(i));
}

// Writes the settings to an INI object in memory, so asking for the checksum stores nothing.
std::uint32_t TKBFileDirectory::SettingsChecksum() {
  TMemIniFile memory("");
  SaveDirectorySettings(memory);
  return memory.ContentCRC();
}

bool TKBFileDirectory::IsModified() { return SettingsChecksum() != savedCrc_; }

// The factory is built once, with the class id of the first call; later calls change nothing.
void ServeFileDirectoryClass(const GUID& classId) {
  static com::ClassFactory factory(
      classId, [] { return static_cast<com::ComObjectBase*>(new TKBFileDirectory); }, com::Instancing::Multiple);
}

TKBFileDirectoryList::TKBFileDirectoryList(std::string appRegistryKey) : appRegistryKey_(std::move(appRegistryKey)) {}

com::ComPtr<IKBFileDirectory> TKBFileDirectoryList::Find(const std::string& name) const {
  for (const com::ComPtr<IKBFileDirectory>& directory : directories_)
    if (platform::cp1252::SameText(directory->GetName(), name)) return directory;
  return {};
}

// Searches from the end, past larger orders: a new 3 among 1, 3 and 5 goes before the 5. Unsigned,
// -1 is the largest order and goes last. The order is read only here, so a later SetOrder moves
// nothing.
void TKBFileDirectoryList::Insert(com::ComPtr<IKBFileDirectory> directory) {
  const auto order = static_cast<uint32_t>(directory->GetOrder());
  auto place = directories_.end();
  while (place != directories_.begin() && static_cast<uint32_t>((*std::prev(place))->GetOrder()) > order) --place;
  directories_.insert(place, std::move(directory));
}

com::ComPtr<IKBFileDirectory> TKBFileDirectoryList::GetModuleDirectory(const std::string& moduleName,
                                                                       const std::string& directoryName,
                                                                       const std::string& defaultFolder,
                                                                       int32_t order) {
  const std::u16string folder = Utf8ToWide(UsableDefaultFolder(defaultFolder));
  // A directory found keeps its own module name, order and registry key; those passed in are
  // ignored.
  if (com::ComPtr<IKBFileDirectory> found = Find(directoryName)) {
    for (const WordBool carryForward : {kWordFalse, kWordTrue})
      if (found->GetFileDirectory(carryForward).empty()) found->SetFileDirectory(carryForward, folder);
    return found;
  }
  com::ComPtr<IKBFileDirectory> created(new TKBFileDirectory);
  created->SetName(directoryName);
  created->SetFileDirectory(kWordFalse, folder);
  created->SetFileDirectory(kWordTrue, folder);
  created->SetModuleName(moduleName);
  created->SetIniName(directoryName);
  created->SetRegistryKey(appRegistryKey_ + '\\' + directoryName);
  // Has to come before Insert, which places the directory by this value.
  created->SetOrder(order);
  Insert(created);
  return created;
}
