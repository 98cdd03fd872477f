// Modules for the manager's and the services' tests: a form-set module and
// a previous-year converter (a module without a form set) whose names,
// sort key, file patterns, signature and languages a test sets, and which
// record what the host asks of them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/formset/languageset.h"
#include "framework/formset/module.h"
#include "framework/formset/testing/plainformset.h"
#include "framework/resourcefile.h"
#include "framework/stream.h"
#include "platform/com/guid.h"

namespace shelltest {

// The class the tests register the previous-year converter under.
inline constexpr GUID kConverterClass = com::MakeGuid("{00000000-0000-0000-0000-0000000000C0}");

// What both kinds of fake module answer about themselves.
struct ModuleTraits {
  std::u16string product = u"Product";
  std::u16string family;  // empty: the product name
  int32_t sortKey = 0;
  std::u16string extensions;
  std::u16string backups;
  std::string signature;  // empty: none
  uint8_t featureFlags = 32;
  int32_t interfaceKind = 1;
  int32_t helpContextBase = 0;
  // Directories asked for at registration: name and default folder.
  std::vector<std::pair<std::string, std::string>> directories;
  bool throwOnDirectories = false;
};

inline ModuleTraits Traits(std::u16string product, int32_t sortKey) {
  ModuleTraits traits;
  traits.product = std::move(product);
  traits.sortKey = sortKey;
  return traits;
}

template <class Base>
class FakeModuleOf : public Base {
 public:
  explicit FakeModuleOf(ModuleTraits traits) : traits_(std::move(traits)) {}

  std::u16string GetProductName() override { return traits_.product; }
  std::u16string GetFormFamily() override { return traits_.family.empty() ? traits_.product : traits_.family; }
  int32_t GetSortKey() override { return traits_.sortKey; }
  std::u16string GetFileExtensionList() override { return traits_.extensions; }
  std::u16string GetBackupExtensionList() override { return traits_.backups; }
  const char* GetFileSignature() override { return traits_.signature.empty() ? nullptr : traits_.signature.c_str(); }
  uint8_t GetFeatureFlags() override { return traits_.featureFlags; }
  int32_t GetInterfaceKind() override { return traits_.interfaceKind; }
  int32_t GetHelpContextBase() override { return traits_.helpContextBase; }
  void RegisterFileDirectories(const TModuleDirectoryCallback& callback) override {
    if (traits_.throwOnDirectories) throw std::runtime_error("directories refused");
    for (const auto& [name, folder] : traits_.directories) directories.push_back(callback("FAM", name, folder, 640));
  }
  com::ComPtr<IKBFileHeader> ReadFileHeader(const std::u16string& fileName) override {
    headersRead.push_back(fileName);
    return headerReadable ? Base::ReadFileHeader(fileName) : nullptr;
  }

  std::vector<com::ComPtr<IKBFileDirectory>> directories;
  std::vector<std::u16string> headersRead;
  bool headerReadable = true;

 protected:
  ModuleTraits traits_;
};

// The previous-year converter: a module, no form set.
using FakeConverter = FakeModuleOf<TKBModule>;

class FakeFormSet : public FakeModuleOf<PlainFormSet> {
 public:
  FakeFormSet(ModuleTraits traits, const std::vector<uint16_t>& languages) : FakeModuleOf(std::move(traits)) {
    for (const uint16_t id : languages) LanguageSets().Insert(std::make_unique<TKBLanguageSet>(*this, id));
  }

  void LoadSettings(const std::string& folder, const TReadPrinterCallback&, const TSlipPrintersCallback&) override {
    settingsLoaded.push_back(folder);
  }
  void SaveSettings(const std::string& folder, const TWritePrinterCallback&, const TSlipPrintersCallback&) override {
    settingsSaved.push_back(folder);
  }

  // Named resources by exact name; others are missing, as the framework reports them.
  std::unique_ptr<TKBFiler> GetResourceFiler(const std::string& name, std::int32_t) override {
    const auto found = resources.find(name);
    if (found == resources.end()) throw EResNotFound(name);
    return std::make_unique<TKBFiler>(
        std::make_unique<TMemoryStream>(std::vector<uint8_t>(found->second.begin(), found->second.end())));
  }

  std::map<std::string, std::string> resources;
  std::vector<std::string> settingsLoaded;
  std::vector<std::string> settingsSaved;
};

// A module held by one reference, as a factory hands it to the host.
template <class T, class... Args>
com::ComPtr<IKBModule> Hold(T*& module, Args&&... args) {
  module = new T(std::forward<Args>(args)...);
  return com::ComPtr<IKBModule>(static_cast<IKBModule*>(module));
}

}  // namespace shelltest
