// IKBManifest and IKBModule: the interfaces through which the main program
// reaches a calculation module. IKBManifest says what the module is (names,
// file extensions and signature, folders, numbering, file directories);
// IKBModule, which continues it, what the module does (create, open and
// carry forward return files, create file headers, hold the host's service
// objects). One interface reference serves both.
//
// Conventions of the C++ form:
// - Operations keep their fixed order.
// - "Wide" texts are UTF-16; other texts are Windows-1252; folders and
//   file names that the system opens are wide texts, folders handed to the
//   directory callback are UTF-8 paths.
// - An interface an operation answers comes as a counted reference
//   (com::ComPtr); an empty pointer stands for nil.
// - Safe-call operations let their exceptions travel to the caller, who
//   turns them into error results.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "framework/variant.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

class IKBFile;
class IKBFileDirectory;
class IKBGlobalOptions;
class IKBModule;
class IKBServices;

// The host's directory callback handed to RegisterFileDirectories: the
// host's directory of that name (family, directory name, default folder,
// sort order), created when it does not exist yet; nil when it has none.
using TModuleDirectoryCallback = std::function<com::ComPtr<IKBFileDirectory>(
    const std::string& familyName, const std::string& directoryName, const std::string& folder, int32_t order)>;

class IKBManifest : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBManifest;

  virtual bool IsImportFile(const std::u16string& fileName) = 0;
  // Whether the module takes a file whose header was read for a purpose
  // (header null when reading failed).
  virtual bool CheckFlag(IKBFileHeader* header, uint8_t purpose) = 0;
  virtual uint8_t GetFeatureFlags() = 0;
  // The signature at the start of the module's return files (8 bytes); null
  // when its files carry none.
  virtual const char* GetFileSignature() = 0;
  virtual std::string GetDefaultFolder() = 0;
  virtual com::ComPtr<IKBFileDirectory> GetPriorYearDirectory() = 0;
  virtual int32_t GetAuxiliaryObject() = 0;
  virtual com::ComPtr<IKBFileDirectory> GetFileDirectory() = 0;
  virtual std::u16string GetFileDescription() = 0;
  virtual std::u16string GetFileDirectoryPath() = 0;
  virtual WordBool GetFileDirectoryLock() = 0;
  virtual std::u16string GetFileExtension() = 0;
  virtual std::u16string GetBackupExtension() = 0;
  virtual std::u16string GetSecondBackupExtension() = 0;
  virtual std::u16string GetFileExtensionList() = 0;
  virtual std::u16string GetBackupExtensionList() = 0;
  virtual std::u16string GetFileExtDescription() = 0;
  virtual std::u16string GetBackupExtDescription() = 0;
  virtual int32_t GetModuleNumber(int32_t index) = 0;
  virtual int32_t GetModuleNumberOffset() = 0;
  virtual std::u16string GetReturnDescription() = 0;
  virtual std::u16string GetFormFamily() = 0;
  virtual std::u16string GetProductName() = 0;
  virtual int32_t GetModuleKind() = 0;
  virtual com::ComPtr<IKBModule> GetCarryForwardModule() = 0;
  virtual com::ComPtr<IUnknown> GetParentModule() = 0;
  virtual int32_t GetSortKey() = 0;
  virtual int32_t GetInterfaceKind() = 0;
  virtual std::u16string GetVersionText() = 0;
  virtual int32_t GetHelpContextBase() = 0;
  virtual void RegisterFileDirectories(const TModuleDirectoryCallback& callback) = 0;
  virtual std::u16string GetModuleTitle() = 0;
  virtual void SetPriorYearDirectory(IKBFileDirectory* directory) = 0;
  virtual void SetFileDirectory(IKBFileDirectory* directory) = 0;
  virtual void SetFileDirectoryPath(const std::u16string& path) = 0;
  virtual void SetModuleNumberOffset(int32_t offset) = 0;

 protected:
  ~IKBManifest() = default;
};

class IKBModule : public IKBManifest {
 public:
  static constexpr GUID kIid = IID_IKBModule;

  virtual com::ComPtr<IKBFile> CarryForward(IKBFile* source) = 0;
  virtual com::ComPtr<IKBFile> CarryForwardFromFile(const std::u16string& fileName) = 0;
  virtual com::ComPtr<IKBFile> CreateFile(WordBool useTemplate) = 0;
  virtual com::ComPtr<IKBFileHeader> CreateFileHeader() = 0;
  virtual void AfterCreate() = 0;
  virtual Variant GetDispatchValue() = 0;
  // The class factory that created the module object; null when none did.
  virtual IClassFactory* GetFactory() = 0;
  virtual com::ComPtr<IUnknown> GetHelpProvider() = 0;
  virtual com::ComPtr<IKBGlobalOptions> GetGlobalOptions() = 0;
  // The host's module record, kept uncounted and opaque.
  virtual void* GetModuleRecord() = 0;
  virtual com::ComPtr<IKBServices> GetServices() = 0;
  virtual std::string GetTagText() = 0;
  virtual void LoadTemplate(IKBFile* file) = 0;
  virtual com::ComPtr<IKBFile> OpenFile(const std::u16string& fileName, bool readOnly) = 0;
  virtual com::ComPtr<IKBFileHeader> ReadFileHeader(const std::u16string& fileName) = 0;
  virtual void SetGlobalOptions(IKBGlobalOptions* options) = 0;
  virtual void SetModuleRecord(void* record) = 0;
  virtual void SetServices(IKBServices* services) = 0;

 protected:
  ~IKBModule() = default;
};
