/*
 * Carries out the module object's reference counting and the few default operations that do real
 * work: carrying forward, loading a template, making file headers and reaching the file directory.
 * The setters store what the host hands over, and later calls go through those pointers after
 * testing them for null. AddRef, Release and SetServices share the services pointer and together
 * keep the host's count in step with the object's own. The destructor depends on the flag that
 * AddRef and Release test, so the flag has to be set before the first directory is left.
 */
#include "framework/formset/module.h"

#include <filesystem>
#include <utility>

#include "base/fileversion.h"
#include "base/programfiles.h"
#include "framework/errors.h"
#include "framework/header/fileheader.h"
#include "framework/messages.h"
#include "framework/module/ikbformset.h"
#include "framework/userfolders.h"
#include "framework/variantstream.h"
#include "platform/com/createobject.h"
#include "platform/cp1252.h"

namespace {

// The module's file description in the message texts (Windows-1252).
std::string DescriptionText(IKBManifest& manifest) {
  return platform::cp1252::FromUtf16(manifest.GetFileDescription());
}

}  // namespace

TKBModule::TKBModule() = default;

TKBModule::~TKBModule() {
  destroying_ = true;
  RemoveFromDirectory(priorYearDirectory_);
  RemoveFromDirectory(fileDirectory_);
  RemoveFromDirectory(ownDirectory_);
}

// Takes the member itself by reference, so that it is cleared once the directory has been told,
// whether or not the call threw.
void TKBModule::RemoveFromDirectory(com::ComPtr<IKBFileDirectory>& directory) {
  if (!directory) return;
  try {
    directory->RemoveModule(static_cast<IKBModule*>(this));
  } catch (...) {
    // A destructor cannot fail: the host's directory keeps a stale entry.
  }
  directory = nullptr;
}

// ---- IUnknown ----

std::uint32_t TKBModule::AddRef() {
  // A fixed answer, not a count: the object is already being destroyed and must not be reported to
  // the host again.
  if (destroying_) return 1;
  const std::uint32_t count = InternalAddRef();
  if (services_) services_->AddObjectReference(Identity());
  return count;
}

std::uint32_t TKBModule::Release() {
  if (destroying_) return 0;
  // Taken before the count drops: the release may destroy this object and
  // with it the module's own reference to the services.
  const com::ComPtr<IKBServices> services = services_;
  // IKBModule is a virtual base, so this cast reads the object. It has to come before
  // InternalRelease, after which the object may be gone; the services then receive just the
  // pointer's value.
  IUnknown* identity = Identity();
  const std::uint32_t count = InternalRelease();
  if (services) services->ReleaseObjectReference(identity);
  return count;
}

HRESULT TKBModule::InternalQueryInterface(const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = FindInterface(iid);
  if (!*object) return E_NOINTERFACE;
  // Goes through AddRef, not InternalAddRef, so that a reference handed out by a query reaches the
  // host's count too.
  AddRef();
  return S_OK;
}

// The pointer comes back uncounted; InternalQueryInterface adds the reference. It travels as
// void*, so each branch must cast to the exact interface asked for. A derived class adds
// interfaces by overriding this.
void* TKBModule::FindInterface(const GUID& iid) {
  if (iid == IUnknown::kIid) return Identity();
  if (iid == IKBManifest::kIid) return static_cast<IKBManifest*>(this);
  if (iid == IKBModule::kIid) return static_cast<IKBModule*>(this);
  return nullptr;
}

// ---- Operations the module object adds ----

void TKBModule::GetExportMenuItem(int32_t /*index*/, TExportToMenuItem& item) { item = TExportToMenuItem{}; }

void TKBModule::Set_FileDirectoryLock(WordBool locked) {
  if (fileDirectory_) fileDirectory_->SetFileDirectoryLock(locked);
}

com::ComPtr<IKBModule> TKBModule::CreateModuleObject(const GUID& classId) {
  try {
    // With services set their answer is final: a nil from them does not lead to an attempt through
    // COM.
    if (services_) return services_->FindModuleByClassID(classId);
    return com::CreateComObject(classId).As<IKBModule>();
  } catch (...) {
    return {};
  }
}

// ---- IKBManifest ----

bool TKBModule::IsImportFile(const std::u16string& /*fileName*/) { return false; }

bool TKBModule::CheckFlag(IKBFileHeader* header, uint8_t /*purpose*/) { return header != nullptr; }

std::string TKBModule::GetDefaultFolder() {
  std::string folder = PersonalFolder();
  if (folder.empty()) folder = std::filesystem::path(ProgramFileName()).parent_path().string();
  return folder;
}

std::u16string TKBModule::GetFileDirectoryPath() {
  return fileDirectory_ ? fileDirectory_->GetFileDirectory(kWordFalse) : std::u16string();
}

WordBool TKBModule::GetFileDirectoryLock() {
  return fileDirectory_ ? fileDirectory_->GetFileDirectoryLock() : kWordFalse;
}

int32_t TKBModule::GetModuleNumber(int32_t index) {
  // With base 3 and offset 100, index 5 gives 105, while -1 and -20 both give 103. A base of -1
  // returns before the offset is added, else the answer would be 99.
  if (index < 0) {
    index = GetBaseModuleNumber();
    if (index < 0) return -1;
  }
  return index + moduleNumberOffset_;
}

std::u16string TKBModule::GetVersionText() {
  return GetProductName() + u"\t" + platform::cp1252::ToUtf16(FileVersionText(ModuleFileName()));
}

void TKBModule::RegisterFileDirectories(const TModuleDirectoryCallback& /*callback*/) {}

void TKBModule::SetPriorYearDirectory(IKBFileDirectory* directory) {
  // Replacing a directory merely drops the old reference; RemoveModule goes to the directories
  // still held when the object is destroyed.
  priorYearDirectory_ = com::ComPtr<IKBFileDirectory>(directory);
}

void TKBModule::SetFileDirectory(IKBFileDirectory* directory) {
  fileDirectory_ = com::ComPtr<IKBFileDirectory>(directory);
}

void TKBModule::SetFileDirectoryPath(const std::u16string& path) {
  if (fileDirectory_) fileDirectory_->SetFileDirectory(kWordFalse, path);
}

void TKBModule::SetOwnDirectory(IKBFileDirectory* directory) {
  ownDirectory_ = com::ComPtr<IKBFileDirectory>(directory);
}

// ---- IKBModule ----

com::ComPtr<IKBFile> TKBModule::CarryForward(IKBFile* source) {
  const com::ComPtr<IKBModule> target = GetCarryForwardModule();
  if (!target) throw Exception(FormatMessage1(Message(kMsgCannotCarryForward), DescriptionText(*this)));
  com::ComPtr<IKBFile> file = target->CreateFile(kWordTrue);
  // When the target module makes no file, the caller gets null and no exception.
  if (file) file->CarryForwardFrom(source);
  return file;
}

com::ComPtr<IKBFile> TKBModule::CarryForwardFromFile(const std::u16string& /*fileName*/) {
  throw Exception(FormatMessage1(Message(kMsgCannotCarryForward), DescriptionText(*this)));
}

com::ComPtr<IKBFile> TKBModule::CreateFile(WordBool /*useTemplate*/) { return {}; }

com::ComPtr<IKBFileHeader> TKBModule::CreateFileHeader() {
  auto* header = new TKBFileHeader;
  // Held before binding, so that an exception further down still frees the header.
  com::ComPtr<IKBFileHeader> result(static_cast<IKBFileHeader*>(header));
  header->BindModule(com::ComPtr<IUnknown>(Identity()), this);
  void* formSet = nullptr;
  // This class's FindInterface does not know IKBFormSet, so the block runs just for a derived
  // class that answers it.
  if (SUCCEEDED(QueryInterface(IKBFormSet::kIid, &formSet))) {
    // The header keeps the form set uncounted: its module reference keeps
    // this object alive.
    header->SetFormSet(static_cast<IKBFormSet*>(formSet));
    Release();
  }
  return result;
}

void TKBModule::LoadTemplate(IKBFile* file) {
  if (!file) return;
  // The template comes from the form set of the file passed in, which need not belong to this
  // module.
  IKBFormSet* formSet = file->GetFormSet();
  if (!formSet) return;
  const std::u16string name = formSet->GetFileTemplate();
  if (name.empty()) return;
  std::error_code error;
  // The error_code form reports an unreadable path as false instead of throwing, so a missing
  // file, a folder and a failed lookup all end in the same EKBFileException.
  if (!std::filesystem::is_regular_file(std::filesystem::path(WideToUtf8(name)), error)) {
    throw EKBFileException(FormatMessage1(Message(kMsgCannotLoadTemplate), platform::cp1252::FromUtf16(name)));
  }
  file->OpenFile(name, true, false, true);
}

com::ComPtr<IKBFile> TKBModule::OpenFile(const std::u16string& /*fileName*/, bool /*readOnly*/) {
  throw Exception(FormatMessage1(Message(kMsgCannotOpenFiles), DescriptionText(*this)));
}

com::ComPtr<IKBFileHeader> TKBModule::ReadFileHeader(const std::u16string& /*fileName*/) { return CreateFileHeader(); }

void TKBModule::SetGlobalOptions(IKBGlobalOptions* options) { globalOptions_ = com::ComPtr<IKBGlobalOptions>(options); }

// The host counts every reference held on the module from the first, also
// those taken before it was known: they move from the services that had
// them to the new ones, so that the count is back at 0 when the last goes.
void TKBModule::SetServices(IKBServices* services) {
  // The old services are kept in a local, so they stay alive until the loop has reported the
  // releases to them.
  const com::ComPtr<IKBServices> previous = std::move(services_);
  services_ = com::ComPtr<IKBServices>(services);
  // Skipped for the same services: with a single reference held, their count would otherwise touch
  // 0 between the release and the add.
  if (previous.Get() != services) {
    IUnknown* identity = Identity();
    // The count is read once. With two references held, the old services get two releases and the
    // new ones two adds.
    for (std::uint32_t held = InternalRefCount(); held > 0; --held) {
      if (previous) previous->ReleaseObjectReference(identity);
      if (services_) services_->AddObjectReference(identity);
    }
  }
  // Both came from the former services. HostGlobalOptions and FileDatabase have to be called again
  // after a change, as the module no longer holds their earlier results.
  hostOptions_ = nullptr;
  fileDatabase_ = nullptr;
}

// ---- TFileHeaderServices ----

THeaderGlobalOptions* TKBModule::HostGlobalOptions() {
  if (!services_) return nullptr;
  // Asked anew on each call. The member holds the reference that keeps the returned plain pointer
  // valid, until the next call or SetServices replaces it.
  hostOptions_ = services_->GetGlobalOptions();
  return hostOptions_.Get();
}

THeaderFileDatabase* TKBModule::FileDatabase() {
  if (!services_) return nullptr;
  fileDatabase_ = services_->GetFileDatabase();
  return fileDatabase_.Get();
}

std::optional<bool> TKBModule::IsDataLocked(int32_t /*clientStatus*/, int32_t /*efileStatus*/) { return std::nullopt; }
