/*
 * Registers modules, remembers which one is current or default, and carries those choices to and
 * from the settings. Registration sets a module's languages, links it to its record, directories
 * and services, and then enters the record in the display and recognition orders. The lookups here
 * walk the display order, so their results depend on which modules are registered by then. Choices
 * are stored as product names, not class ids, and turned back into modules by searching that
 * order, so settings must be read after registration.
 */
#include "app/shell/modules/modulemanager.h"

#include <algorithm>

#include "base/regini.h"
#include "base/stringlist.h"
#include "base/strutil.h"
#include "base/userlocale.h"
#include "framework/formset/languageset.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "platform/cp1252.h"
#include "platform/exception.h"

namespace {

constexpr char kModulesSection[] = "Modules";
constexpr char kDefaultTabsSection[] = "ModuleDefaultTabs";
constexpr char kDefaultFileValue[] = "DefaultFile";
// The stored current module of each purpose.
constexpr const char* kCurrentModuleValues[] = {"MRUFile", "MRUDialog"};

// Null for a null module and for one without the form set interface; the code below uses this as
// its test for modules that can be current or have settings.
com::ComPtr<IKBFormSet> FormSetOf(IKBModule* module) {
  return module ? com::ComPtr<IKBModule>(module).As<IKBFormSet>() : com::ComPtr<IKBFormSet>();
}

// Whether the module holds a language set of exactly that id.
bool HasLanguage(const TLanguageSetList& sets, std::uint16_t languageId) {
  for (int32_t i = 0; i < sets.Count(); ++i)
    if (IKBLanguageSet* set = sets.At(i); set != nullptr && set->GetLanguageID() == languageId) return true;
  return false;
}

}  // namespace

// A null module gives an empty name, so callers can pass an unset choice without checking it
// first.
std::string ModuleProductName(IKBModule* module) {
  return module ? platform::cp1252::FromUtf16(module->GetProductName()) : std::string();
}

std::string ModuleFormFamily(IKBModule* module) {
  return module ? platform::cp1252::FromUtf16(module->GetFormFamily()) : std::string();
}

TModuleManager::TModuleManager(std::string appRegistryKey) : directories_(std::move(appRegistryKey)) {}

TModuleManager::~TModuleManager() = default;

// RegisterModule calls this and ModuleAdded before the record enters either order, so a search of
// the lists does not find the new module yet.
void TModuleManager::ModuleRegistered(TKBModuleRecord&) {}
void TModuleManager::ModuleAdded(IKBModule*) {}
void TModuleManager::CurrentModuleChosen(std::uint8_t) {}

// The user's language, else the module's first; then the last other
// language the module has as the secondary one.
void TModuleManager::SetLanguages(IKBFormSet& formSet) {
  const TLanguageSetList* sets = formSet.GetLanguageSets();
  // A language the module lacks is not asked for: the refusal would raise
  // on every start of a user whose language it does not have.
  const std::uint16_t user = UserLanguageID();
  // Without a list to check, the user's language is tried anyway, and the catch below covers a
  // refusal.
  const bool hasUsers = sets == nullptr || HasLanguage(*sets, user);
  try {
    formSet.SetLanguage(kCurrentLanguageSet, hasUsers ? user : 0);
  } catch (const Exception&) {
    // The module lacks the user's language: its first one serves.
    formSet.SetLanguage(kCurrentLanguageSet, 0);
  }
  // Read back from the form set because 0 may have been passed, which does not tell which language
  // was taken.
  const std::uint16_t primary = formSet.GetLanguageID(kCurrentLanguageSet);
  if (!sets) return;
  // Counting down finds the last other language: with ids 7, 9, 12 and primary 12 the secondary is
  // 9. With no other language the secondary setting is left as it was.
  for (int32_t i = sets->Count() - 1; i >= 0; --i) {
    IKBLanguageSet* set = sets->At(i);
    if (set && set->GetLanguageID() != primary) {
      formSet.SetLanguage(kSecondaryLanguageSet, set->GetLanguageID());
      return;
    }
  }
}

// The module must not be null: it is dereferenced unchecked once the language step is past.
void TModuleManager::RegisterModule(const GUID& classId, com::ComPtr<IKBModule> module) {
  if (const com::ComPtr<IKBFormSet> formSet = FormSetOf(module.Get())) SetLanguages(*formSet.Get());

  auto record = std::make_unique<TKBModuleRecord>();
  record->ClassID = classId;
  record->Module = module;
  record->SortKey = static_cast<std::uint32_t>(module->GetSortKey());
  // The module gets the record's address before the record moves into records_. Only the owning
  // pointer moves, so the address stays valid.
  module->SetModuleRecord(record.get());
  ModuleRegistered(*record);
  ModuleAdded(module.Get());
  // The callback captures this, so it may be called only while the manager exists.
  module->RegisterFileDirectories(
      [this](const std::string& moduleName, const std::string& directoryName, const std::string& folder,
             int32_t order) { return directories_.GetModuleDirectory(moduleName, directoryName, folder, order); });
  module->SetServices(services_.Get());

  // records_ owns the record; both orders hold plain pointers to it, so a record must not be
  // removed from records_ while they still list it.
  TKBModuleRecord* kept = records_.emplace_back(std::move(record)).get();
  displayOrder_.Insert(kept);
  recognitionOrder_.Insert(kept);
}

com::ComPtr<IKBModule> TModuleManager::GetCurrentModule(std::uint8_t purpose) const {
  // The default file module outranks the stored choice for every purpose, even one beyond the
  // array. Failing both, the first module in display order with a form set serves.
  if (defaultFileModule_) return defaultFileModule_;
  if (purpose < 2 && currentModules_[purpose]) return currentModules_[purpose];
  for (int i = 0; i < displayOrder_.Count(); ++i)
    if (FormSetOf(displayOrder_.At(i)->Module.Get())) return displayOrder_.At(i)->Module;
  return {};
}

void TModuleManager::SetCurrentModule(std::uint8_t purpose, com::ComPtr<IKBModule> module) {
  if (purpose > kModulePurposeDialogs) return;
  // A module without a form set is ignored and the old choice stays, while a null module clears
  // the choice.
  if (module && !FormSetOf(module.Get())) return;
  currentModules_[purpose] = module;
  // Choosing for files also changes the dialogs choice; choosing for dialogs leaves files alone.
  if (purpose == kModulePurposeFiles) currentModules_[kModulePurposeDialogs] = module;
}

bool TModuleManager::IsDefaultModule(std::uint8_t purpose, IKBModule* module) const {
  if (!module) return false;
  const std::string family = ModuleFormFamily(module);
  const std::string product = ModuleProductName(module);
  const com::ComPtr<IKBModule> current = GetCurrentModule(purpose);
  // A current module of the same family decides alone, even when the default tab table names this
  // product. The table counts only for other families.
  if (current && platform::cp1252::SameText(ModuleFormFamily(current.Get()), family))
    return platform::cp1252::SameText(ModuleProductName(current.Get()), product);
  return std::any_of(defaultTabs_.begin(), defaultTabs_.end(), [&](const TModuleDefaultTabRecord& entry) {
    return platform::cp1252::SameText(entry.FormFamily, family) &&
           platform::cp1252::SameText(entry.ProductName, product);
  });
}

com::ComPtr<IKBModule> TModuleManager::FindByStoredName(const std::string& name) const {
  if (name.empty()) return {};
  for (int i = 0; i < displayOrder_.Count(); ++i) {
    const com::ComPtr<IKBModule>& module = displayOrder_.At(i)->Module;
    // The name is compared in the form WriteModuleManagerSettings stores, after StripAmpersands,
    // and must match exactly. Of several matches the first in display order wins.
    if (StripAmpersands(ModuleProductName(module.Get())) == name) return module;
  }
  return {};
}

void TModuleManager::SetDefaultTab(const std::string& family, const std::string& product) {
  // The binary search needs defaultTabs_ sorted by CompareText on the family. Inserting at the
  // found place keeps that order and one entry per family.
  const auto place = std::lower_bound(defaultTabs_.begin(), defaultTabs_.end(), family,
                                      [](const TModuleDefaultTabRecord& entry, const std::string& key) {
                                        return platform::cp1252::CompareText(entry.FormFamily, key) < 0;
                                      });
  if (place != defaultTabs_.end() && platform::cp1252::SameText(place->FormFamily, family))
    place->ProductName = product;
  else defaultTabs_.insert(place, {family, product});
}

void TModuleManager::ReadModuleManagerSettings(TRegIniFile& settings) {
  for (std::uint8_t purpose = 0; purpose < 2; ++purpose)
    currentModules_[purpose] =
        FindByStoredName(settings.ReadString(kModulesSection, kCurrentModuleValues[purpose], ""));
  defaultFileModule_ = FindByStoredName(settings.ReadString(kModulesSection, kDefaultFileValue, ""));

  TStringList families;
  settings.ReadSection(kDefaultTabsSection, families);
  // Counting down lets the name listed first win if two are the same family under SameText.
  // Entries already in the table for other families stay.
  for (int i = families.Count() - 1; i >= 0; --i)
    SetDefaultTab(families.Strings(i), settings.ReadString(kDefaultTabsSection, families.Strings(i), ""));
}

void TModuleManager::WriteModuleManagerSettings(TRegIniFile& settings) const {
  // Stores the explicit choices, not the result of GetCurrentModule, so a fallback module is not
  // saved as if it had been chosen.
  for (std::uint8_t purpose = 0; purpose < 2; ++purpose)
    settings.WriteString(kModulesSection, kCurrentModuleValues[purpose],
                         StripAmpersands(ModuleProductName(currentModules_[purpose].Get())));
  settings.WriteString(kModulesSection, kDefaultFileValue,
                       StripAmpersands(ModuleProductName(defaultFileModule_.Get())));
  for (auto entry = defaultTabs_.rbegin(); entry != defaultTabs_.rend(); ++entry)
    settings.WriteString(kDefaultTabsSection, entry->FormFamily, entry->ProductName);
}

void TModuleManager::ForEachSettingsOwner(
    std::string folder, const std::function<void(IKBFormSet&, const std::string&)>& formSetStep,
    const std::function<void(IKBFileDirectory&, const std::string&)>& directoryStep) {
  // The steps get a folder ending in a slash: "a/b" becomes "a/b/", while an empty folder stays
  // empty.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (int i = 0; i < displayOrder_.Count(); ++i)
    if (const com::ComPtr<IKBFormSet> formSet = FormSetOf(displayOrder_.At(i)->Module.Get()))
      formSetStep(*formSet.Get(), folder);
  for (int i = 0; i < directories_.Count(); ++i) directoryStep(*directories_.At(i), folder);
}

void TModuleManager::LoadModuleSettings(std::string folder, const TReadPrinterCallback& readPrinter,
                                        const TSlipPrintersCallback& readSlipPrinters) {
  // Loading and saving share this walk, so both visit the form sets in display order and then the
  // directories. The printer callbacks reach only the form sets.
  ForEachSettingsOwner(
      std::move(folder),
      [&](IKBFormSet& formSet, const std::string& path) { formSet.LoadSettings(path, readPrinter, readSlipPrinters); },
      [](IKBFileDirectory& directory, const std::string& path) { directory.LoadSettings(path); });
}

void TModuleManager::SaveModuleSettings(std::string folder, const TWritePrinterCallback& writePrinter,
                                        const TSlipPrintersCallback& writeSlipPrinters) {
  ForEachSettingsOwner(
      std::move(folder),
      [&](IKBFormSet& formSet, const std::string& path) {
        formSet.SaveSettings(path, writePrinter, writeSlipPrinters);
      },
      [](IKBFileDirectory& directory, const std::string& path) { directory.SaveSettings(path); });
}

// Modules without a form set are left out. The pointers returned are counted, so the modules stay
// alive while the caller holds them.
std::vector<com::ComPtr<IKBModule>> ReturnModules(const TModuleManager& manager) {
  std::vector<com::ComPtr<IKBModule>> modules;
  for (int i = 0; i < manager.DisplayOrder().Count(); ++i) {
    const com::ComPtr<IKBModule> module = manager.DisplayOrder().At(i)->Module;
    if (module && module.As<IKBFormSet>()) modules.push_back(module);
  }
  return modules;
}
