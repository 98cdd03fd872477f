// The module manager: every calculation module the program has loaded (and
// the previous-year converter, registered like a module), in display order
// and in file-recognition order; the module that is current for files and
// for dialogs; each module's language, services and file directories; and
// the manager's own choices in the program's settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/modules/modulelists.h"
#include "app/shell/returns/filedirectory.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbformset.h"

class TRegIniFile;

// Purposes of the current module.
inline constexpr std::uint8_t kModulePurposeFiles = 0;
inline constexpr std::uint8_t kModulePurposeDialogs = 1;

// The default module of a form family, from the section "ModuleDefaultTabs".
struct TModuleDefaultTabRecord {
  std::string FormFamily;
  std::string ProductName;
};

class TModuleManager {
 public:
  // appRegistryKey: the program's key, under which the directories keep
  // their settings.
  explicit TModuleManager(std::string appRegistryKey);
  virtual ~TModuleManager();
  TModuleManager(const TModuleManager&) = delete;
  TModuleManager& operator=(const TModuleManager&) = delete;

  // The services handed to every module that registers from now on.
  void SetServices(com::ComPtr<IKBServices> services) { services_ = std::move(services); }

  // Called once the record is filled; adds nothing here.
  virtual void ModuleRegistered(TKBModuleRecord& record);
  virtual void ModuleAdded(IKBModule* module);
  // Registers one created module (never nil). An exception of the module
  // propagates; the module is then in neither list.
  virtual void RegisterModule(const GUID& classId, com::ComPtr<IKBModule> module);
  // A dialog has set the current module of a purpose.
  virtual void CurrentModuleChosen(std::uint8_t purpose);

  // The module for a purpose: the default-file module, else the current
  // one, else the first form set in display order; nil when none.
  com::ComPtr<IKBModule> GetCurrentModule(std::uint8_t purpose) const;
  // Purpose 0 sets purpose 1 too; a module that is no form set is ignored,
  // nil clears.
  void SetCurrentModule(std::uint8_t purpose, com::ComPtr<IKBModule> module);
  bool IsDefaultModule(std::uint8_t purpose, IKBModule* module) const;

  // The sections "Modules" and "ModuleDefaultTabs" of the program's key.
  void ReadModuleManagerSettings(TRegIniFile& settings);
  void WriteModuleManagerSettings(TRegIniFile& settings) const;

  // Every form set's settings, in display order, then every directory's;
  // an empty folder means the registry.
  void LoadModuleSettings(std::string folder, const TReadPrinterCallback& readPrinter,
                          const TSlipPrintersCallback& readSlipPrinters);
  void SaveModuleSettings(std::string folder, const TWritePrinterCallback& writePrinter,
                          const TSlipPrintersCallback& writeSlipPrinters);

  const TKBSortedModuleList& DisplayOrder() const { return displayOrder_; }
  const TKBScanModuleList& RecognitionOrder() const { return recognitionOrder_; }
  TKBFileDirectoryList& Directories() { return directories_; }
  const std::vector<TModuleDefaultTabRecord>& DefaultTabs() const { return defaultTabs_; }

 private:
  static void SetLanguages(IKBFormSet& formSet);
  // The first module in display order whose product name without "&"
  // equals the name exactly; nil for an empty name or none.
  com::ComPtr<IKBModule> FindByStoredName(const std::string& name) const;
  void SetDefaultTab(const std::string& family, const std::string& product);
  // Every form set in display order, then every directory, with the folder
  // (a trailing delimiter added when it is not empty).
  void ForEachSettingsOwner(std::string folder, const std::function<void(IKBFormSet&, const std::string&)>& formSetStep,
                            const std::function<void(IKBFileDirectory&, const std::string&)>& directoryStep);

  // Released last: modules leave their directories when they go.
  TKBFileDirectoryList directories_;
  std::vector<std::unique_ptr<TKBModuleRecord>> records_;
  TKBSortedModuleList displayOrder_;
  TKBScanModuleList recognitionOrder_;
  com::ComPtr<IKBServices> services_;
  com::ComPtr<IKBModule> defaultFileModule_;
  com::ComPtr<IKBModule> currentModules_[2];
  std::vector<TModuleDefaultTabRecord> defaultTabs_;
};

// The product name of a module in the settings' text; empty for nil.
std::string ModuleProductName(IKBModule* module);
// The registered modules that make returns (expose a form set), in display order.
std::vector<com::ComPtr<IKBModule>> ReturnModules(const TModuleManager& manager);
std::string ModuleFormFamily(IKBModule* module);
