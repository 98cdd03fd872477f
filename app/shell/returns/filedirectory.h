// File directories: per kind of return file, the folder its files live in
// (and an optional carry-forward folder), a lock on that setting, a file
// filter, the files known to it, the modules that use it and typed links
// to modules. A module obtains its directories through GetModuleDirectory
// while it registers; the host's list holds one reference to each until
// the program ends. Settings are kept in the registry under the program's
// key, or in an INI file of a given folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/stringlist.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbmodule.h"
#include "platform/com/comobject.h"

class TCustomIniFile;

class TKBFileDirectory : public com::ComObject<IKBFileDirectory> {
 public:
  TKBFileDirectory();
  ~TKBFileDirectory() override;

  int32_t AddModule(IKBModule* module) override;
  int32_t AddLink(uint8_t kind, IKBModule* module) override;
  TCaprisaModuleArray GetModules() override { return modules_; }
  std::string GetDescription() override { return description_; }
  // No module of this system reports capabilities: the empty set.
  TModuleCapabilities GetLinkedCapabilities(TModuleLinkKinds) override { return {}; }
  std::u16string GetFileDirectory(WordBool carryForward) override;
  WordBool GetFileDirectoryLock() override { return fileDirectoryLock_ ? kWordTrue : kWordFalse; }
  TStringList* GetFiles() override;
  std::string GetFilesOfType() override { return filesOfType_; }
  com::ComPtr<IKBModule> FindLinkedModule(uint8_t kind) override;
  int32_t GetModuleNumber() override { return moduleNumber_; }
  int32_t GetReservedValue() override { return reservedValue_; }
  std::string GetName() override { return name_; }
  bool GetUsesCarryForward() override { return usesCarryForward_; }
  int32_t GetOrder() override { return order_; }
  bool IsModified() override;
  std::string GetRegistryKey() override { return registryKey_; }
  std::string GetModuleName() override { return moduleName_; }
  std::string GetIniName() override { return iniName_; }
  bool HasLink(TModuleLinkKinds kinds, IKBModule* module) override;
  void LoadSettings(const std::string& folder) override;
  void RemoveModule(IKBModule* module) override;
  void SetDescription(const std::string& text) override { description_ = text; }
  void SetFileDirectory(WordBool carryForward, const std::u16string& folder) override;
  void SetFileDirectoryLock(WordBool locked) override { fileDirectoryLock_ = (locked & 0xFFFF) != 0; }
  void SetFilesOfType(const std::string& filter) override { filesOfType_ = filter; }
  void SetModuleNumber(int32_t value) override { moduleNumber_ = value; }
  void SetReservedValue(int32_t value) override { reservedValue_ = value; }
  void SetName(const std::string& name) override { name_ = name; }
  void SetUsesCarryForward(bool value) override { usesCarryForward_ = value; }
  void SetOrder(int32_t order) override { order_ = order; }
  void SetRegistryKey(const std::string& key) override { registryKey_ = key; }
  void SetModuleName(const std::string& name) override { moduleName_ = name; }
  void SetIniName(const std::string& name) override { iniName_ = name; }
  void SaveSettings(const std::string& folder) override;

  // Writes the settings into any settings object: directly into a registry
  // key, else under the section "Database".
  virtual void SaveDirectorySettings(TCustomIniFile& iniFile);

  // The settings file of a folder: Folder, the INI name without blanks,
  // ".ini" (Folder ends with its delimiter).
  std::string IniFileName(const std::string& folder) const;

 private:
  struct Link {
    uint8_t kind;
    IKBModule* module;
  };

  // The INI file in Folder, or the registry key when Folder is empty.
  std::unique_ptr<TCustomIniFile> SettingsTarget(const std::string& folder) const;
  std::uint32_t SettingsChecksum();

  TCaprisaModuleArray modules_;
  std::string description_;
  std::u16string fileDirectory_;
  std::u16string cfFileDirectory_;
  bool fileDirectoryLock_ = false;
  std::unique_ptr<TStringList> files_;
  std::string filesOfType_;
  std::vector<Link> links_;
  int32_t moduleNumber_ = -1;
  int32_t reservedValue_ = 0;
  std::string name_;
  bool usesCarryForward_ = false;
  int32_t order_ = 0;
  std::uint32_t savedCrc_ = 0;
  std::string registryKey_;
  std::string moduleName_;
  std::string iniName_;
};

// Serves the directory class in this process from now on: its objects are
// new, empty directories. Objects are created in-process only.
void ServeFileDirectoryClass(const GUID& classId);

// The program's directories, sorted by order (compared unsigned); a new
// directory goes after those of an equal or smaller order.
class TKBFileDirectoryList {
 public:
  // appRegistryKey: the program's key, under which each directory keeps its
  // settings in a sub-key of its name.
  explicit TKBFileDirectoryList(std::string appRegistryKey);

  // The directory of that name (compared without regard to case), created
  // when missing. A default folder that is empty, relative or missing is
  // the user's documents folder. An existing directory only gets the
  // default folder for a folder that is empty.
  com::ComPtr<IKBFileDirectory> GetModuleDirectory(const std::string& moduleName, const std::string& directoryName,
                                                   const std::string& defaultFolder, int32_t order);

  int Count() const { return static_cast<int>(directories_.size()); }
  IKBFileDirectory* At(int index) const { return directories_.at(static_cast<std::size_t>(index)).Get(); }
  void Clear() { directories_.clear(); }

 private:
  com::ComPtr<IKBFileDirectory> Find(const std::string& name) const;
  void Insert(com::ComPtr<IKBFileDirectory> directory);

  std::string appRegistryKey_;
  std::vector<com::ComPtr<IKBFileDirectory>> directories_;
};
