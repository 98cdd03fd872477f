// TKBFormSet: the in-memory definition of a module, read from its resources:
// the data structure of its returns (INDEX), its forms and fields per
// language (language sets), and the lookups the rest of the system asks of
// it (field references, form and field definitions, resource filers). It is
// the module object the host reaches (TKBModule) and the form set that the
// syntax evaluator checks expressions against.
//
// Loading: Initialize, then LoadModuleDefinition over the module's
// resources; afterwards exactly one language set, the module's own, is
// current. Further languages come from language files (LoadLanguageFile of
// a set made by SelectLanguage).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/inifiles.h"
#include "framework/array1d.h"
#include "framework/eval/fieldresolver.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/amount.h"
#include "framework/imagelist.h"
#include "framework/module/ikbformset.h"
#include "framework/module/languageset.h"
#include "framework/module/module.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/printers.h"
#include "framework/moduledef/formsetservices.h"
#include "framework/moduledef/predictivetyping.h"
#include "framework/moduledef/printjob.h"
#include "framework/moduledef/registrystringlist.h"
#include "framework/moduledef/toolbarlist.h"

// No language set of the asked kind or id.
class FISCORA_EXPORT ENoLanguageResource : public Exception {
 public:
  using Exception::Exception;
};

class TKBFormSet : public TKBModule, public IKBFormSet, public SyntaxFormSet, public FormSetServices {
 public:
  // The module prefix of the resources' names is fixed by the caller of
  // LoadModuleDefinition; Initialize runs here.
  TKBFormSet();
  ~TKBFormSet() override;

  // Empties every definition list and selects an empty English set.
  virtual void Initialize();
  // Reads INDEX and the module's own LANGUAGEINDEX from the resources of
  // Module under Prefix; the module's set becomes the only and current one.
  // A missing or damaged record, or a refused language index, raises.
  void LoadModuleDefinition(ModuleHandle module, const std::string& prefix, const std::string& registryKey);
  // Reads the INDEX values in their stored order, then frees every
  // language set: the caller creates and selects one afterwards.
  void ReadModuleIndex(TKBFiler& filer);

  // The set of that id, created empty (and inserted) when there is none;
  // Created tells which. With MakeCurrent it becomes current.
  TKBLanguageSet* SelectLanguage(uint16_t languageId, bool makeCurrent, bool* created = nullptr);
  // Which selects the current (kCurrentLanguage) or the secondary
  // (kSecondaryLanguage) set; LanguageID 0 the first set of the list, any
  // other the set of exactly that id. Choosing the current set also makes
  // its id the module's language. ENoLanguageResource ("Invalid language
  // type." or "Language not available.") changes nothing.
  void SetLanguage(int32_t which, int32_t languageId);
  // -1 the current set; -2 the secondary set (with Fallback the current one
  // when there is none); 0 the first set; another id the last set of that
  // language (SameLanguageID), with Fallback the first set. Null otherwise.
  TKBLanguageSet* GetLanguageSet(int32_t which, bool fallback);
  // The secondary set's id for -2 when there is one, else the current id.
  uint16_t GetLanguageID(int32_t which) const;
  // "English" for 0 and 2308, "Français" for 3084, else empty.
  static std::string GetLanguageName(int32_t languageId);
  // Each set's name, as the current language calls it, with its id.
  std::vector<std::pair<std::string, uint16_t>> GetLanguageNames();
  // What a language's container does when it lacks a record: the current
  // language's id looks in the secondary set, the secondary's in the
  // current set, any other in the first set; that set's container is read
  // without a further fallback. Null when that set does not exist.
  TKBFiler* ResourceFallback(const std::string& name, int16_t languageId);

  static constexpr int32_t kCurrentLanguage = -1;
  static constexpr int32_t kSecondaryLanguage = -2;
  TKBLanguageSet* CurrentLanguage() const { return currentLanguage_; }
  TKBLanguageSet* SecondaryLanguage() const { return secondaryLanguage_; }
  TLanguageSetList& LanguageSets() { return languageSets_; }

  // The module's own resources (null before loading).
  TResourceAttached* ModuleResources() const { return moduleResources_.get(); }
  // A filer over the named resource of the current language (falling back
  // to the module's own); EResNotFound when neither has it. Caller frees.
  std::unique_ptr<TKBFiler> GetResourceFiler(const std::string& name);
  // The form or field definition of a number in the current language, else
  // in the first set; null when none.
  TFormInformationAbstract* GetFormInfo(int32_t number);

  // Text of a reference: "NULL" for a negative form, else the group name
  // with "Spouse." before it for a spouse reference, ".S"/".B" for a text
  // or choice and the indexes the group's kind uses; with UseCaption the
  // field's alias when it has one.
  std::string GetFieldReferenceText(const TQReference& reference, bool useCaption);
  // The form position that a code typed by the user names: a form's short
  // name, "#n" for copy n, "-n" for selector bit n or "/c" for selector
  // digit or letter c. FormNo -1 when nothing matches. Without a client,
  // Filter -1 and no form list.
  void ParseFieldCode(const std::string& code, int32_t mask, TFormRef& position);

  // Resolves Name (unknown names raise) and gives its dictionary item (the
  // alias entry, or the item of the reference) the notification id.
  // False when the field has no dictionary item.
  bool RegisterFieldNotification(const std::string& name, int32_t id);

  // Graph fields: a graph's name, ".G[", an integer and "]".
  bool IsGraphFieldName(const std::string& name);
  // The definition of the graph named before the first "."; empty when none.
  std::string GetGraphDefinition(const std::string& name);
  // Each graph's name followed by ".G[0]".
  std::vector<std::string> GetGraphFieldNames();

  // ---- SyntaxFormSet ----
  void ResolveFieldReference(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                             TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                             TQReference& reference) override;
  TFieldDictionaryItem* FindFieldInfo(const TQReference& reference) override;
  TVariableList* GetModuleAliases() override { return moduleAliases_; }
  void SetModuleAliases(TVariableList* aliases);

  // The form set's syntax evaluator.
  TSyntaxEvaluator& GetEvaluator();

  // ---- FormSetServices ----
  std::int32_t FindUniqueName(const std::string& name) override;
  std::string GetFieldLocationText(std::int32_t style, std::int32_t formNumber, std::uint16_t copy,
                                   std::uint32_t pages) override;
  // Module strings are the return module's; the framework has none.
  std::string GetModuleString(std::int32_t /*number*/) override { return {}; }
  std::int32_t FindGroupNumber(const std::string& name) override { return DataStructure.IndexOfName(name); }
  std::string GetGroupName(std::int32_t group) override;
  std::int32_t GetGroupTextCount(std::int32_t group) override;

  // ---- IKBFormSet ----
  std::u16string GetFileTemplate() override;
  int32_t GetBaseModuleNumber() override { return BaseModuleNumber; }

  // ---- INDEX ----
  int32_t AuditFormNumber = -1;
  int32_t DefaultFormNumber = -1;
  int32_t BaseModuleNumber = -1;
  TCombinationList Combinations;
  TDataStructure DataStructure;
  TDivisionList Divisions;
  TEDIElementList EDIElements;
  TFieldDefaultCollection FieldDefaults;
  T1DArray FormOrder;
  TGraphInfoCollection GraphInfos;
  ImageList FormIconsHot;
  TIndexList IndexList;
  TPriceInformationList Prices;
  int32_t IndexValue4 = -1;
  TKBPrinterCollection Printers;
  TPrintJobList PrintJobs{this};
  int32_t FormTabImageIndex = -1;
  ImageList FormIcons;
  // The predictive-typing store; its owner-name table is part of INDEX.
  TPredictiveTyping PredictiveTyping{this};
  int32_t IndexValue6 = -1;
  TToolBarList ToolBars{this};
  int32_t IndexValue7 = -1;

  std::string RegistryKey;

  // ---- Settings (formsetsettings.cpp) ----
  // Reads the user's settings: from Folder + product name + ".ini" when
  // Folder is given (it ends with "/"), else from the registry under
  // RegistryKey. The form explorer's state always comes from the registry.
  // The host's printer set-up for each printer class, over the settings of
  // RegistryKey + "\Printers"; a failing call ends the loop silently.
  using ReadPrinterCallback = std::function<void(TCustomIniFile& settings, const std::string& printerName,
                                                 TKBPrinterInformation& printer, bool useDefaultPrinter,
                                                 int32_t flags)>;
  using WritePrinterCallback = std::function<void(TCustomIniFile& settings, const std::string& printerName,
                                                  TKBPrinterInformation& printer)>;
  void LoadSettings(const std::string& folder, const ReadPrinterCallback& readPrinter = {});
  // Writes them where LoadSettings reads them; a settings file is replaced
  // atomically.
  void SaveSettings(const std::string& folder, const WritePrinterCallback& writePrinter = {});
  // Whether the settings differ from those last read or written through a
  // settings file.
  bool SettingsModified();

  // The feature flag under which print jobs are kept with the settings.
  static constexpr uint8_t kFeaturePrintJobSettings = 0x20;
  // Records NewText (when given) as the latest entry of a field's typing
  // history, first bringing the history in line with the caller's list
  // Strings (sorted: StringsSorted) when that holds fewer entries. The key is
  // (Selector, 0) for a negative Selector, else (Group, Field); Selector 1
  // records nothing. A text already held (any case) moves to the top with
  // NewText's spelling; otherwise it goes on top, the last entry dropped when
  // PredictiveTypingLimit (above 0) entries are held.
  void UpdatePredictiveTyping(int16_t selector, int16_t group, int16_t field, const TStringList& strings,
                              bool stringsSorted, const std::string* newText);
  // The host's maximum history length; 0 (no host options here): no limit.
  int32_t PredictiveTypingLimit = 0;

  // Print option bits (the FormSelection keys).
  enum : uint16_t {
    kPrintInstructions = 0x1, kDateInHeading = 0x2, kUseDefaultPrinter = 0x4, kMergePrintSets = 0x8,
    kShowOnlySelected = 0x10, kAllowMultipleJobs = 0x20, kFourPerPage = 0x40, kReviewMarks = 0x80,
    kDuplex = 0x100, kPDFDelete = 0x200,
  };
  // TabOpen values other than a category index.
  enum : int32_t { kTabAll = -1, kTabUsed = -2, kTabDataEntered = -3, kTabLastYear = -4, kTabChecked = -5 };

  uint16_t PrintOptions = 0;
  bool KeepSelections = false;
  int32_t PDFResolution = 300;
  int32_t DataLockClientMask = 0;
  int32_t DataLockEFILEMask = 0;
  bool DataLockWarning = false;
  std::string EmailTemplate;
  TRegistryStringList EmailTemplateList;
  std::string FileTemplate;
  std::string LabelID;
  std::string MutualFundDatabase;
  int32_t VarianceDefault = 0;
  Amount VarianceMinimumDollar = 0;
  Amount VarianceMinimumPercent = 0;
  int32_t TabOpen = kTabAll;
  int32_t DivisionMask = 0;
  uint32_t SettingsChecksum = 0;
  bool SettingsLoaded = false;

 protected:
  void* FindInterface(const GUID& iid) override;

 private:
  // The resolver over the data structure and the current language's
  // dictionary and forms, made on first use and dropped when the language
  // changes.
  StructureFieldResolver& Resolver();
  // The read and write paths of the predictive-typing file: one file under
  // the user's data folder.
  void ChoosePredictiveTypingPaths(const std::string& prefix);
  // Empties the INDEX values and lists (lists load by appending).
  void ClearIndex();
  // The settings store of Folder (a settings file) or of the registry.
  std::unique_ptr<TCustomIniFile> OpenSettings(const std::string& folder);
  void ReadSettings(TCustomIniFile& settings, bool inFile);
  void WriteSettings(TCustomIniFile& settings, bool inFile);
  uint32_t ComputeSettingsChecksum();
  void ReadFormExplorer();
  void WriteFormExplorer();
  void LanguageChanged();

  std::unique_ptr<TResourceAttached> moduleResources_;
  TLanguageSetList languageSets_;
  TKBLanguageSet* currentLanguage_ = nullptr;
  TKBLanguageSet* secondaryLanguage_ = nullptr;
  TVariableList* moduleAliases_ = nullptr;
  std::unique_ptr<StructureFieldResolver> resolver_;
  std::unique_ptr<TSyntaxEvaluator> evaluator_;
};
