// TKBModule: the module object through which the host reaches a
// calculation module. It answers IKBManifest and IKBModule with one
// interface reference and gives every operation a neutral default; the
// module definition (the form set) derives from it, and the return
// module's class and the previous-year converter derive further and supply
// the real values and file operations.
//
// The host creates the object through its class factory (one live instance
// per factory: com::Instancing::Single), then hands it its services,
// options, module record and file directories. Missing services, options
// or directories are never an error: what needs them answers nil, empty,
// 0 or False, or does nothing.
//
// The object also serves the file headers it creates (TFileHeaderServices):
// a header reaches the host's options and file database through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/header/headerservices.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbmodule.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

// One entry of the module's export menu.
struct TExportToMenuItem {
  std::string Caption;
  std::string Command;
};

class TKBModule : public com::ComObjectBase, public virtual IKBModule, public TFileHeaderServices {
 public:
  TKBModule();
  ~TKBModule() override;

  // ---- IUnknown ----
  // Every reference taken or dropped is also reported to the host
  // services, when set (IKBServices.AddObjectReference and
  // ReleaseObjectReference); the host counts its live objects by them.
  HRESULT QueryInterface(const GUID& iid, void** object) override { return InternalQueryInterface(iid, object); }
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT InternalQueryInterface(const GUID& iid, void** object) override;

  // ---- Operations the module object adds ----
  // -1 here; a module definition answers its base number.
  virtual int32_t GetBaseModuleNumber() { return -1; }
  // The export menu of the form set; empty here.
  virtual void GetExportMenuItem(int32_t index, TExportToMenuItem& item);
  virtual int32_t GetExportMenuItemCount() { return 0; }
  // Safe-call: sets the file directory's lock; nothing without one.
  virtual void Set_FileDirectoryLock(WordBool locked);

  // Another module object by class id: the host's (FindModuleByClassID)
  // when services are set, else a new COM object of that class asked for
  // IKBModule. Any failure answers nil.
  com::ComPtr<IKBModule> CreateModuleObject(const GUID& classId);

  // ---- IKBManifest ----
  bool IsImportFile(const std::u16string& fileName) override;
  // True exactly when a header was read.
  bool CheckFlag(IKBFileHeader* header, uint8_t purpose) override;
  uint8_t GetFeatureFlags() override { return 32; }
  const char* GetFileSignature() override { return nullptr; }
  // The user's documents folder, else the program's folder.
  std::string GetDefaultFolder() override;
  com::ComPtr<IKBFileDirectory> GetPriorYearDirectory() override { return priorYearDirectory_; }
  int32_t GetAuxiliaryObject() override { return 0; }
  com::ComPtr<IKBFileDirectory> GetFileDirectory() override { return fileDirectory_; }
  std::u16string GetFileDescription() override { return {}; }
  std::u16string GetFileDirectoryPath() override;
  WordBool GetFileDirectoryLock() override;
  std::u16string GetFileExtension() override { return {}; }
  std::u16string GetBackupExtension() override { return {}; }
  std::u16string GetSecondBackupExtension() override { return {}; }
  std::u16string GetFileExtensionList() override { return {}; }
  std::u16string GetBackupExtensionList() override { return {}; }
  std::u16string GetFileExtDescription() override { return {}; }
  std::u16string GetBackupExtDescription() override { return {}; }
  // Index plus the offset; a negative Index takes the base module number
  // instead, and -1 is answered when that is negative too.
  int32_t GetModuleNumber(int32_t index) override;
  int32_t GetModuleNumberOffset() override { return moduleNumberOffset_; }
  std::u16string GetReturnDescription() override { return {}; }
  std::u16string GetFormFamily() override { return GetProductName(); }
  std::u16string GetProductName() override { return {}; }
  int32_t GetModuleKind() override { return 0; }
  com::ComPtr<IKBModule> GetCarryForwardModule() override { return {}; }
  com::ComPtr<IUnknown> GetParentModule() override { return {}; }
  int32_t GetSortKey() override { return 0; }
  int32_t GetInterfaceKind() override { return 1; }
  // The product name, a tab and the version of the module's own file.
  std::u16string GetVersionText() override;
  int32_t GetHelpContextBase() override { return 0; }
  void RegisterFileDirectories(const TModuleDirectoryCallback& callback) override;
  std::u16string GetModuleTitle() override { return GetProductName(); }
  void SetPriorYearDirectory(IKBFileDirectory* directory) override;
  void SetFileDirectory(IKBFileDirectory* directory) override;
  void SetFileDirectoryPath(const std::u16string& path) override;
  void SetModuleNumberOffset(int32_t offset) override { moduleNumberOffset_ = offset; }

  // ---- IKBModule ----
  // A new file from the carry-forward module, filled from Source; raises
  // "Cannot carry forward %s files." when there is no such module.
  com::ComPtr<IKBFile> CarryForward(IKBFile* source) override;
  // Raises: the framework class carries no file forward.
  com::ComPtr<IKBFile> CarryForwardFromFile(const std::u16string& fileName) override;
  com::ComPtr<IKBFile> CreateFile(WordBool useTemplate) override;
  // A bare header bound to this module (and to its form set, when it has
  // one).
  com::ComPtr<IKBFileHeader> CreateFileHeader() override;
  void AfterCreate() override {}
  Variant GetDispatchValue() override { return {}; }
  IClassFactory* GetFactory() override { return CreatingFactory(); }
  com::ComPtr<IUnknown> GetHelpProvider() override { return {}; }
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override { return globalOptions_; }
  void* GetModuleRecord() override { return moduleRecord_; }
  com::ComPtr<IKBServices> GetServices() override { return services_; }
  std::string GetTagText() override { return tagText_; }
  // Opens the form set's template file into File; nothing when no template
  // is set; raises "Cannot load template: %s" when it does not exist.
  void LoadTemplate(IKBFile* file) override;
  // Raises "Cannot open %s files.".
  com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool readOnly) override;
  // A bare header: the file is not read.
  com::ComPtr<IKBFileHeader> ReadFileHeader(const std::u16string& fileName) override;
  void SetGlobalOptions(IKBGlobalOptions* options) override;
  void SetModuleRecord(void* record) override { moduleRecord_ = record; }
  void SetServices(IKBServices* services) override;

  // ---- TFileHeaderServices ----
  THeaderGlobalOptions* HostGlobalOptions() override;
  THeaderGlobalOptions* ModuleGlobalOptions() override { return globalOptions_.Get(); }
  THeaderFileDatabase* FileDatabase() override;
  // No form set here: no answer.
  std::optional<bool> IsDataLocked(int32_t clientStatus, int32_t efileStatus) override;

 protected:
  virtual void* FindInterface(const GUID& iid);

  // The module's own directory besides the prior-year and file directories
  // (a module that registers a directory of its own keeps it here); it is
  // released only when the object goes.
  com::ComPtr<IKBFileDirectory> OwnDirectory() const { return ownDirectory_; }
  void SetOwnDirectory(IKBFileDirectory* directory);
  void SetTagText(const std::string& text) { tagText_ = text; }

 private:
  IUnknown* Identity() { return static_cast<IUnknown*>(static_cast<IKBModule*>(this)); }
  void RemoveFromDirectory(com::ComPtr<IKBFileDirectory>& directory);

  com::ComPtr<IKBFileDirectory> priorYearDirectory_;
  com::ComPtr<IKBFileDirectory> fileDirectory_;
  com::ComPtr<IKBFileDirectory> ownDirectory_;
  com::ComPtr<IKBGlobalOptions> globalOptions_;
  com::ComPtr<IKBServices> services_;
  // What the host services last gave, kept so that the pointers handed to
  // headers stay valid while the module lives.
  com::ComPtr<IKBGlobalOptions> hostOptions_;
  com::ComPtr<IKBFileDatabase> fileDatabase_;
  void* moduleRecord_ = nullptr;
  int32_t moduleNumberOffset_ = 0;
  std::string tagText_;
  // Set while the destructor runs: references taken and dropped by the
  // directories the object leaves then neither count nor destroy it again.
  bool destroying_ = false;
};
