// The return file's plain IKBFile answers, its ICaprisaFile members that
// only forward, and the counting of its interfaces.
#include <filesystem>

#include "framework/errors.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/windowmessages.h"
#include "module/file/returnfile.h"

namespace {

// The user-entry bit of a group's change mask.
constexpr std::int32_t kChangedByUser = 0x40;

}  // namespace

// ---- interfaces and counting -------------------------------------------------------------------------------------

void* TKBFile::FindInterface(const GUID& iid) {
  if (iid == IKBFile::kIid) return static_cast<IKBFile*>(this);
  return TKBFileHeader::FindInterface(iid);
}

// ICaprisaFile is handed out counted through its own AddRef, so that the
// host's live-object count sees it.
HRESULT TKBFile::InternalQueryInterface(const GUID& iid, void** object) {
  if (iid != ICaprisaFile::kIid) return TKBFileHeader::InternalQueryInterface(iid, object);
  if (object == nullptr) return E_POINTER;
  *object = static_cast<ICaprisaFile*>(this);
  CaprisaAddRef();
  return S_OK;
}

com::ComPtr<ICaprisaModule> TKBFile::Get_CaprisaModule() {
  IKBFormSet* formSet = FormSet();
  if (formSet == nullptr) return {};
  return com::ComPtr<IKBFormSet>(formSet).As<ICaprisaModule>();
}

// One identity whichever interface is asked: IUnknown is the header's.
HRESULT TKBFile::CaprisaQueryInterface(const GUID& iid, void** object) { return InternalQueryInterface(iid, object); }

std::uint32_t TKBFile::CaprisaAddRef() {
  if (destroying_) return kBypassedCount;
  if (com::ComPtr<IKBServices> services = Services()) {
    services->AddObjectReference(static_cast<ICaprisaFile*>(this));
  }
  return InternalAddRef();
}

std::uint32_t TKBFile::CaprisaRelease() {
  if (destroying_) return kBypassedCount;
  if (com::ComPtr<IKBServices> services = Services()) {
    services->ReleaseObjectReference(static_cast<ICaprisaFile*>(this));
  }
  return InternalRelease();
}

// ---- the module's answers ------------------------------------------------------------------------------------------

bool TKBFile::IsImportFile(const std::u16string& fileName) {
  IKBManifest* manifest = GetManifest();
  return manifest != nullptr && manifest->IsImportFile(fileName);
}

com::ComPtr<IKBFileDirectory> TKBFile::GetDirectoryItem() {
  IKBManifest* manifest = GetManifest();
  return manifest != nullptr ? manifest->GetFileDirectory() : nullptr;
}

void TKBFile::GetFamilyFiles(std::vector<IKBFileHeader*>& files) {
  files.clear();
  if (IKBFormSet* formSet = FormSet()) {
    for (IKBFile* file : formSet->GetFamilyFiles(this)) files.push_back(file);
  } else {
    files.push_back(static_cast<IKBFile*>(this));
  }
}

namespace {

std::u16string ManifestText(IKBManifest* manifest, std::u16string (IKBManifest::*text)()) {
  return manifest != nullptr ? (manifest->*text)() : std::u16string();
}

}  // namespace

std::u16string TKBFile::GetModuleTextA() { return ManifestText(GetManifest(), &IKBManifest::GetFileDescription); }
std::u16string TKBFile::GetModuleTextB() { return ManifestText(GetManifest(), &IKBManifest::GetFileExtDescription); }
std::u16string TKBFile::GetModuleTextC() { return ManifestText(GetManifest(), &IKBManifest::GetFileExtension); }
std::u16string TKBFile::GetModuleTextD() { return ManifestText(GetManifest(), &IKBManifest::GetBackupExtension); }
std::u16string TKBFile::GetModuleTextE() { return ManifestText(GetManifest(), &IKBManifest::GetSecondBackupExtension); }
std::u16string TKBFile::GetModuleTextF() { return ManifestText(GetManifest(), &IKBManifest::GetBackupExtensionList); }

bool TKBFile::IsSameFile(IKBFile* file, bool flag) { return !flag && file == static_cast<IKBFile*>(this); }

// ---- the recalculation -------------------------------------------------------------------------------------------

// The form set drives the steps; a file without one runs them itself.
void TKBFile::Recalculate() {
  if (IKBFormSet* formSet = FormSet()) {
    formSet->CalculateFile(this);
    return;
  }
  PrepareClients();
  try {
    RunCalculation();
  } catch (...) {
    CommitClients();
    throw;
  }
  CommitClients();
}

void TKBFile::PrepareClients() {
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr) client->BeginCalculation();
  }
}

void TKBFile::RefreshClients() {
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr) client->RefreshLinks();
  }
}

void TKBFile::CommitClients() {
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr) client->EndCalculation();
  }
  AnnounceDisplayNames();
  NotifyServices(msg::kFileChanged, this, 1);
  UpdateDirectoryInfo(nullptr);
}

// ---- ICaprisaFile ------------------------------------------------------------------------------------------------

// The password is written only: reading it back would hand it to any
// automation client.
std::u16string TKBFile::Get_FilePassword() { throw ENotSupported("The file password cannot be read."); }

void TKBFile::LoadFile(const std::u16string& fileName, WordBool readOnly) {
  OpenFile(fileName, readOnly != kWordFalse, true, false);
}

// A return whose user entries were not yet calculated is recalculated
// before it is saved.
void TKBFile::SaveFile(const std::u16string& fileName) {
  std::int32_t changed = 0;
  for (TKBClient* client : {first_.get(), second_.get()}) {
    if (client != nullptr) changed |= client->GetChangedMask();
  }
  if ((changed & kChangedByUser) != 0) Recalculate();
  SaveFileAs(fileName, nullptr, true, true, true, true);
}

com::ComPtr<ICaprisaFile> TKBFile::CarryForward() {
  IKBModule* module = GetModule();
  if (module == nullptr) throw ENotSupported("The return has no module to carry it forward.");
  com::ComPtr<IKBFile> carried = module->CarryForward(this);
  return carried ? carried.As<ICaprisaFile>() : nullptr;
}
