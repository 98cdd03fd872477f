// The form set's user settings: print options, data locks, templates,
// variance thresholds, language texts, tool bars, print jobs and the form
// explorer's state, in the registry or in a settings file.
#include <filesystem>

#include "base/meminifile.h"
#include "base/regini.h"
#include "base/registryclass.h"
#include "base/strutil.h"
#include "framework/formset/formset.h"
#include "framework/module/isinglegroup.h"
#include "platform/cp1252.h"

namespace {

// These strings name sections and values in users' stored settings. Changing one makes settings
// already saved under the old name unreachable.
constexpr const char* kFileModuleSection = "Module Options";
constexpr const char* kFrenchSection = "French";
constexpr const char* kFormSelection = "FormSelection";
constexpr const char* kForceCreateDirectory = "ForceCreateDirectoryVersionNumber";
constexpr const char* kPricing = "Pricing";
// Whole units, as stored; ReadSettings multiplies them by kAmountScale.
constexpr int32_t kDefaultVarianceDollar = 500;
constexpr int32_t kDefaultVariancePercent = 2;

// The FormSelection Booleans in the order they are written (KeepSelections
// comes first and is no print option).
struct PrintOptionKey {
  const char* name;
  uint16_t bit;
};
// Reading and writing both loop over this table, so a new option needs only a row here. A bit
// without a row isn't saved and is cleared on the next read.
constexpr PrintOptionKey kPrintOptionKeys[] = {
    {"DateInHeading", print_option::kDateInHeading},
    {"PrintInstructions", print_option::kPrintInstructions},
    {"UseDefaultPrinter", print_option::kUseDefaultPrinter},
    {"MergePrintSets", print_option::kMergePrintSets},
    {"ShowOnlySelected", print_option::kShowOnlySelected},
    {"AllowMultipleJobs", print_option::kAllowMultipleJobs},
    {"FourPerPage", print_option::kFourPerPage},
    {"ReviewMarks", print_option::kReviewMarks},
    {"Duplex", print_option::kDuplex},
    {"PDFDelete", print_option::kPDFDelete},
};

struct TabName {
  const char* name;
  int32_t value;
};
// Values of TabOpen stored under a fixed name; a tab showing a form category is stored under the
// category's name instead.
constexpr TabName kTabNames[] = {
    {"All", TKBFormSet::kTabAll},
    {"Used", TKBFormSet::kTabUsed},
    {"DataEntered", TKBFormSet::kTabDataEntered},
    {"LastYear", TKBFormSet::kTabLastYear},
    {"Checked", TKBFormSet::kTabChecked},
};

// The registry object is already opened at the module's own key, so the empty section means that
// key. A settings file needs a named section.
std::string ModuleSection(bool inFile) { return inFile ? kFileModuleSection : ""; }

// French texts get their own section: "Module Options\French" in a file and "French" in the
// registry. Other languages share the module's section.
std::string LanguageSection(const TKBLanguageSet& set, bool inFile) {
  if (set.LanguageID() != kLocaleFrenchCanada) return ModuleSection(inFile);
  return inFile ? std::string(kFileModuleSection) + "\\" + kFrenchSection : kFrenchSection;
}

// The print templates sit below "Templates\", under the French section for
// French.
std::string TemplateSection(const TKBLanguageSet& set, bool inFile) {
  // Unlike LanguageSection, this is empty for other languages in a file too.
  return set.LanguageID() == kLocaleFrenchCanada ? LanguageSection(set, inFile) : "";
}

// Built from the full registry key, because monitors are read and written through a TRegistry of
// their own and not through the settings object.
std::string MonitorKey(const std::string& registryKey, const TKBLanguageSet& set) {
  return registryKey + (set.LanguageID() == kLocaleFrenchCanada ? "\\French" : "") + "\\Monitor";
}

void ReadLanguage(TKBLanguageSet& set, TCustomIniFile& settings, bool inFile, const std::string& registryKey) {
  set.FormInformation.ReadSettings(settings, TemplateSection(set, inFile));
  const std::string section = LanguageSection(set, inFile);
  // The present value serves as the default for each text and switch, so an entry that isn't
  // stored leaves what the set already holds.
  set.Disclaimer = settings.ReadString(section, "Disclaimer", set.Disclaimer);
  set.DisclaimerBusiness = settings.ReadString(section, "DisclaimerBusiness", set.DisclaimerBusiness);
  set.Footer = settings.ReadString(section, "Footer", set.Footer);
  set.Header = settings.ReadString(section, "Header", set.Header);
  set.UseDisclaimer = settings.ReadBool(section, "UseDisclaimer", set.UseDisclaimer);
  set.UseDisclaimerBusiness = settings.ReadBool(section, "UseDisclaimerBusiness", set.UseDisclaimerBusiness);
  set.UseFooter = settings.ReadBool(section, "UseFooter", set.UseFooter);
  set.UseHeader = settings.ReadBool(section, "UseHeader", set.UseHeader);
  // User monitors always live in the registry; a user without any starts
  // from the module's own.
  TRegistry registry;
  set.UserMonitors.ReadRegistry(registry, MonitorKey(registryKey, set));
  // An empty user list can't be kept: one saved without monitors is filled again here at the next
  // read. The records are copied so that the two lists never share one.
  if (set.UserMonitors.Count() == 0)
    for (int32_t i = 0; i < set.Monitors.Count(); ++i)
      set.UserMonitors.Add(NewRecord<TMonitorItem>(*set.Monitors.Items(i)));
}

// Counterpart of ReadLanguage; sections and value names must match it. The monitors go to the
// registry whatever the settings object is, and so also when ComputeSettingsChecksum writes to its
// scratch object.
void WriteLanguage(TKBLanguageSet& set, TCustomIniFile& settings, bool inFile, const std::string& registryKey) {
  set.FormInformation.WriteSettings(settings, TemplateSection(set, inFile));
  const std::string section = LanguageSection(set, inFile);
  settings.WriteString(section, "Disclaimer", set.Disclaimer);
  settings.WriteString(section, "DisclaimerBusiness", set.DisclaimerBusiness);
  settings.WriteString(section, "Footer", set.Footer);
  settings.WriteString(section, "Header", set.Header);
  settings.WriteBool(section, "UseDisclaimer", set.UseDisclaimer);
  settings.WriteBool(section, "UseDisclaimerBusiness", set.UseDisclaimerBusiness);
  settings.WriteBool(section, "UseFooter", set.UseFooter);
  settings.WriteBool(section, "UseHeader", set.UseHeader);
  TRegistry registry;
  set.UserMonitors.WriteRegistry(registry, MonitorKey(registryKey, set));
}

}  // namespace

// An empty folder selects the registry. Otherwise the file name is appended to the folder
// directly, so the folder must end with a separator.
std::unique_ptr<TCustomIniFile> TKBFormSet::OpenSettings(const std::string& folder) {
  if (folder.empty()) return std::make_unique<TRegistryIniFile>(RegistryKey);
  std::string product;
  // The product name is narrowed to CP1252 one character at a time, then reduced to letters and
  // digits for use as a file name.
  for (char16_t c : GetProductName()) product.push_back(platform::cp1252::FromCodePoint(c));
  return std::make_unique<TMemIniFile>(folder + AlphaNumericOnly(product) + ".ini");
}

// Goes by the names found in the settings, so a price with nothing stored keeps its value in the
// group, and a stored name without a definition is ignored. Without a pricing group nothing is
// read.
void TKBFormSet::ReadPrices(TCustomIniFile& settings) {
  ISingleGroup* group = GetPricingGroup();
  if (!group) return;
  TStringList names;
  settings.ReadSection(kPricing, names);
  for (int i = 0; i < names.Count(); ++i) {
    const TPriceInformationItem* price = FindPriceInformation(names.Strings(i));
    if (!price) continue;
    const std::string& name = names.Strings(i);
    // The price's kind decides both how the text is parsed and which kind of field receives it. A
    // choice is cut to eight bits, so a stored 257 would arrive as 1.
    if (price->Kind() == kPriceNumber) group->SetNumber(price->Field(), settings.ReadCurrency(kPricing, name, 0));
    else if (price->Kind() == kPriceText) group->SetText(price->Field(), settings.ReadString(kPricing, name, ""));
    else if (price->Kind() == kPriceChoice)
      group->SetChoice(price->Field(), static_cast<uint8_t>(settings.ReadInteger(kPricing, name, 0)));
  }
}

// Goes by the definitions instead of the stored names, so every named price of a known kind is
// written. Unnamed ones are skipped, having no value name to be stored under.
void TKBFormSet::WritePrices(TCustomIniFile& settings) {
  ISingleGroup* group = GetPricingGroup();
  if (!group) return;
  for (int32_t i = Prices.Count() - 1; i >= 0; --i) {
    const TPriceInformationItem& price = *Prices.Items(i);
    if (price.Name.empty()) continue;
    if (price.Kind() == kPriceNumber) settings.WriteCurrency(kPricing, price.Name, group->GetNumber(price.Field()));
    else if (price.Kind() == kPriceText) settings.WriteString(kPricing, price.Name, group->GetText(price.Field()));
    else if (price.Kind() == kPriceChoice) settings.WriteInteger(kPricing, price.Name, group->GetChoice(price.Field()));
  }
}

void TKBFormSet::ReadSettings(TCustomIniFile& settings, bool inFile) {
  const std::string module = ModuleSection(inFile);
  ReadPrices(settings);
  // The separator is added only when there is a section before it: "Module
  // Options\EmailTemplateList" in a file, plain "EmailTemplateList" in the registry.
  EmailTemplateList.ReadRegistry(settings, module + (inFile ? "\\" : "") + "EmailTemplateList");
  for (int32_t i = languageSets_.Count() - 1; i >= 0; --i)
    ReadLanguage(*languageSets_.At(i), settings, inFile, RegistryKey);
  // The print jobs' settings are read when the jobs are first asked for
  // (PrintJobsRead): nothing at the start needs them.
  printJobSettingsPending_ = (GetFeatureFlags() & kFeaturePrintJobSettings) != 0;
  // Without the feature the jobs get their defaults now, as no later read will follow.
  if (!printJobSettingsPending_) PrintJobs.ResetToDefaults();

  KeepSelections = settings.ReadBool(kFormSelection, "KeepSelections", false);
  // Collected in a separate variable because PrintOptions still supplies the default for each
  // missing value while the loop runs.
  uint16_t options = 0;
  for (const PrintOptionKey& key : kPrintOptionKeys)
    if (settings.ReadBool(kFormSelection, key.name, (PrintOptions & key.bit) != 0)) options |= key.bit;
  PrintOptions = options;
  PDFResolution = settings.ReadInteger(kFormSelection, "PDFResolution", 300);

  DataLockClientMask = settings.ReadInteger(module, "DataLockClientMask", 0);
  DataLockEFILEMask = settings.ReadInteger(module, "DataLockEFILEMask", 0);
  DataLockWarning = settings.ReadBool(module, "DataLockWarning", false);
  EmailTemplate = settings.ReadString(module, "EmailTemplate", EmailTemplate);
  FileTemplate = settings.ReadString(module, "FileTemplate", FileTemplate);
  LabelID = settings.ReadString(module, "LabelID", "");
  MutualFundDatabase = settings.ReadString(module, "MutualFundDatabase", MutualFundDatabase);
  VarianceDefault = settings.ReadInteger(module, "VarianceDefault", 0);
  // Thresholds are stored as whole numbers and held scaled. Amount is built before multiplying so
  // that the product is computed in that type and not in 32 bits.
  VarianceMinimumDollar =
      Amount{settings.ReadInteger(module, "VarianceMinimumDollar", kDefaultVarianceDollar)} * kAmountScale;
  VarianceMinimumPercent =
      Amount{settings.ReadInteger(module, "VarianceMinimumPercent", kDefaultVariancePercent)} * kAmountScale;
  ToolBars.ReadRegistry(settings);
  GeneralOptions.ReadOptions(settings, module);
}

// Must write what ReadSettings reads, in the same sections. ComputeSettingsChecksum is built on it
// too, so a setting left out here is neither saved nor noticed as changed.
void TKBFormSet::WriteSettings(TCustomIniFile& settings, bool inFile) {
  const std::string module = ModuleSection(inFile);
  WritePrices(settings);
  EmailTemplateList.WriteRegistry(settings, module + (inFile ? "\\" : "") + "EmailTemplateList");
  for (int32_t i = languageSets_.Count() - 1; i >= 0; --i)
    WriteLanguage(*languageSets_.At(i), settings, inFile, RegistryKey);
  // PrintJobsRead brings in settings still pending first. Writing PrintJobs directly could replace
  // the user's stored jobs with ones never loaded.
  if (GetFeatureFlags() & kFeaturePrintJobSettings) PrintJobsRead().WriteSettings(settings);

  settings.WriteBool(kFormSelection, "KeepSelections", KeepSelections);
  for (const PrintOptionKey& key : kPrintOptionKeys)
    settings.WriteBool(kFormSelection, key.name, (PrintOptions & key.bit) != 0);
  settings.WriteInteger(kFormSelection, "PDFResolution", PDFResolution);

  settings.WriteInteger(module, "DataLockClientMask", DataLockClientMask);
  settings.WriteInteger(module, "DataLockEFILEMask", DataLockEFILEMask);
  settings.WriteBool(module, "DataLockWarning", DataLockWarning);
  settings.WriteString(module, "EmailTemplate", EmailTemplate);
  settings.WriteString(module, "FileTemplate", FileTemplate);
  settings.WriteString(module, "MutualFundDatabase", MutualFundDatabase);
  settings.WriteString(module, "LabelID", LabelID);
  settings.WriteInteger(module, "VarianceDefault", VarianceDefault);
  // Scaled back to whole units; a fraction is dropped, so a threshold of 2.5 is stored as 2.
  settings.WriteInteger(module, "VarianceMinimumDollar", static_cast<int32_t>(VarianceMinimumDollar / kAmountScale));
  settings.WriteInteger(module, "VarianceMinimumPercent", static_cast<int32_t>(VarianceMinimumPercent / kAmountScale));
  ToolBars.WriteRegistry(settings);
  GeneralOptions.WriteOptions(settings, module);
}

// Writes all settings in file layout to an unnamed in-memory object and takes the CRC of its
// content. On the way WriteSettings loads any pending print job settings and writes the user
// monitors to the registry.
uint32_t TKBFormSet::ComputeSettingsChecksum() {
  TMemIniFile scratch("");
  WriteSettings(scratch, true);
  return scratch.ContentCRC();
}

// Compares with the checksum of the last load or save. Those refresh it only for a settings file,
// so the answer is meaningful only when a folder is in use.
bool TKBFormSet::SettingsModified() { return ComputeSettingsChecksum() != SettingsChecksum; }

TPrintJobList& TKBFormSet::PrintJobsRead() {
  // The settings object from LoadSettings is gone by now, so the source is opened again from the
  // remembered folder. The flag is cleared first, so the read is tried only once even if it
  // throws.
  if (printJobSettingsPending_) {
    printJobSettingsPending_ = false;
    PrintJobs.ReadSettings(*OpenSettings(printJobSettingsFolder_));
  }
  return PrintJobs;
}

void TKBFormSet::LoadSettings(const std::string& folder, const TReadPrinterCallback& readPrinter,
                              const TSlipPrintersCallback& readSlipPrinters) {
  // What a first start writes (the default folder's mark, the printers' key
  // the printer classes are read from) reaches the registry in one write.
  TRegistryBatch batch;
  const bool inFile = !folder.empty();
  // Must be set before the checksum below is taken, because that already makes PrintJobsRead open
  // this folder.
  printJobSettingsFolder_ = folder;
  {
    std::unique_ptr<TCustomIniFile> settings = OpenSettings(folder);
    if (!inFile) {
      // The first run creates the module's default folder.
      const int32_t created = settings->ReadInteger("", kForceCreateDirectory, -1);
      const std::string defaultFolder = GetDefaultFolder();
      // The mark is a number: a missing one reads as -1, and the folder is made again whenever the
      // stored mark is lower than the current value. With 3 stored and 4 current it is created and
      // 4 written; the next start finds 4 and skips it.
      if (created < GetAuxiliaryObject() && !defaultFolder.empty()) {
        // Done before the mark is written, so if creation throws, the mark stays old and the next
        // start tries again.
        std::filesystem::create_directories(defaultFolder);
        settings->WriteInteger("", kForceCreateDirectory, GetAuxiliaryObject());
      }
    }
    ReadSettings(*settings, inFile);
  }
  // Taken after the read, so defaults filled in for missing entries belong to the baseline and
  // don't show up as changes.
  if (inFile) SettingsChecksum = ComputeSettingsChecksum();
  if (readPrinter) {
    TRegistryIniFile printers(RegistryKey + kPrintersSubkey);
    // Depends on PrintOptions, so the printers can only be read once ReadSettings has run.
    const bool useDefault = (PrintOptions & print_option::kUseDefaultPrinter) != 0;
    try {
      for (int32_t i = 0; i < Printers.Count(); ++i)
        readPrinter(printers, Printers.Items(i)->Name, *Printers.Items(i), useDefault, useDefault ? 2 : 0);
    } catch (const std::exception&) {
      // The host's set-up of one class failed: the rest keep their defaults.
    }
  }
  if (readSlipPrinters) {
    // The object stays owned here and is destroyed at the end of this block, so AcceptSlipPrinters
    // must take what it needs during the call. GetExtraValue may return null, and the callback is
    // called even then.
    std::unique_ptr<TObject> slipPrinters = GetExtraValue();
    readSlipPrinters(RegistryKey + "\\SlipPrinters", slipPrinters.get());
    if (slipPrinters) AcceptSlipPrinters(slipPrinters.get());
  }
  ReadFormExplorer();
  try {
    PredictiveTyping.LoadFromFile();
  } catch (const std::exception&) {
    // A damaged typing history only loses the suggestions.
  }
  SettingsLoaded = true;
  batch.Commit();
}

void TKBFormSet::SaveSettings(const std::string& folder, const TWritePrinterCallback& writePrinter,
                              const TSlipPrintersCallback& writeSlipPrinters) {
  // Every value written to the registry below reaches its file in one write.
  TRegistryBatch batch;
  const bool inFile = !folder.empty();
  {
    std::unique_ptr<TCustomIniFile> settings = OpenSettings(folder);
    WriteSettings(*settings, inFile);
    // An in-memory ini file reaches the disk only through this call; without it the changes would
    // be lost with the object.
    settings->UpdateFile();
  }
  // What was just saved becomes the new baseline, so SettingsModified reports no change right
  // after a save.
  if (inFile) SettingsChecksum = ComputeSettingsChecksum();
  if (writePrinter) {
    TRegistryIniFile printers(RegistryKey + kPrintersSubkey);
    try {
      for (int32_t i = 0; i < Printers.Count(); ++i)
        writePrinter(printers, Printers.Items(i)->Name, *Printers.Items(i));
    } catch (const std::exception&) {
      // As when reading: one failing class ends the loop.
    }
  }
  if (writeSlipPrinters) {
    std::unique_ptr<TObject> slipPrinters = GetExtraValue();
    writeSlipPrinters(RegistryKey + "\\SlipPrinters", slipPrinters.get());
  }
  WriteFormExplorer();
  batch.Commit();
  // The typing history has its own file and comes after the commit, so a failure here can't hold
  // back the other settings. Unlike at loading, the exception reaches the caller.
  PredictiveTyping.SaveToFile();
}

void TKBFormSet::ReadFormExplorer() {
  TRegistry registry;
  // The key isn't created when reading. If it doesn't exist, TabOpen and DivisionMask keep their
  // present values.
  if (!registry.OpenKey(RegistryKey + "\\FormExplorer", false)) return;
  std::string tab;
  try {
    tab = registry.ValueExists("TabOpen") ? registry.ReadString("TabOpen") : "";
  } catch (const Exception&) {
    // A value that can't be read as a string is treated like a missing one.
    tab.clear();
  }
  TabOpen = kTabAll;
  // An empty name counts as settled, which leaves kTabAll in place and skips the category search.
  bool known = tab.empty();
  for (const TabName& name : kTabNames)
    if (!known && platform::cp1252::SameText(tab, name.name)) {
      TabOpen = name.value;
      known = true;
    }
  if (!known) {
    // A category name, searched from the last down to the second; else the
    // first category.
    TabOpen = 0;
    TCategoryList* categories = currentLanguage_ ? &currentLanguage_->Categories : nullptr;
    // Index 0 needs no test, being the result when nothing matches. Without a language set the
    // loop starts at 0 and doesn't run.
    for (int32_t i = categories ? categories->Count() - 1 : 0; i > 0; --i)
      if (platform::cp1252::SameText(categories->Items(i)->Name, tab)) {
        TabOpen = i;
        break;
      }
  }
  // The mask is rebuilt from names, so it stays right if the divisions change their order. With
  // divisions A, B and C, "A;C" sets bits 0 and 2, giving 5; names no longer known are ignored.
  DivisionMask = 0;
  std::string names;
  try {
    names = registry.ValueExists("DivisionMask") ? registry.ReadString("DivisionMask") : "";
  } catch (const Exception&) {
    names.clear();
  }
  std::size_t at = 0;
  while (at <= names.size()) {
    // When no separator is left, find gives npos and min turns it into the end of the text. For
    // "A;C" the pieces run from 0 to 1 and 2 to 3; then at becomes 4, past the size of 3, and the
    // loop ends.
    const std::size_t end = std::min(names.find(';', at), names.size());
    const std::string name = names.substr(at, end - at);
    // The mask has 32 bits, so divisions from the 33rd on can't be selected. The shift uses 1u
    // because bit 31 doesn't fit a signed 1.
    for (int32_t i = 0; i < Divisions.Count() && i < 32; ++i)
      if (!name.empty() && platform::cp1252::SameText(Divisions.Items(i)->Name, name))
        DivisionMask |= static_cast<int32_t>(1u << i);
    at = end + 1;
  }
}

void TKBFormSet::WriteFormExplorer() {
  TRegistry registry;
  if (!registry.OpenKey(RegistryKey + "\\FormExplorer", true)) return;
  std::string tab;
  for (const TabName& name : kTabNames)
    if (TabOpen == name.value) tab = name.name;
  // A valid category index overrides a fixed name found above. A value that matches neither is
  // stored as an empty string, which ReadFormExplorer takes as kTabAll.
  if (TabOpen >= 0 && currentLanguage_ && TabOpen < currentLanguage_->Categories.Count())
    tab = currentLanguage_->Categories.Items(TabOpen)->Name;
  registry.WriteString("TabOpen", tab);
  std::string names;
  // Reverses the parsing in ReadFormExplorer: a mask of 5 over A, B and C becomes "A;C". The
  // semicolon goes only between names, and a name must not contain one, or it would be read back
  // as two.
  for (int32_t i = 0; i < Divisions.Count() && i < 32; ++i)
    if (DivisionMask & static_cast<int32_t>(1u << i)) names += (names.empty() ? "" : ";") + Divisions.Items(i)->Name;
  registry.WriteString("DivisionMask", names);
}
