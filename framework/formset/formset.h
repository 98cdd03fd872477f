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
//
// Automation callers reach the same object as ICaprisaModule, each member
// answered by the form set's own operation (formsetcaprisa.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/custominifile.h"
#include "framework/amount.h"
#include "framework/array1d.h"
#include "framework/eval/fieldresolver.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/formset/languageset.h"
#include "framework/formset/module.h"
#include "framework/imagelist.h"
#include "framework/module/icaprisamodule.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/formsetservices.h"
#include "framework/moduledef/keywordlist.h"
#include "framework/moduledef/moduleindex.h"
#include "framework/moduledef/pluginregistry.h"
#include "framework/moduledef/predictivetyping.h"
#include "framework/moduledef/printers.h"
#include "framework/moduledef/printjob.h"
#include "framework/moduledef/registrystringlist.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/moduledef/toolbarlist.h"
#include "framework/moduledef/treeoption.h"

// No language set of the asked kind or id.
class FISCORA_EXPORT ENoLanguageResource : public Exception {
 public:
  using Exception::Exception;
};

class TKBFormSet : public TKBModule,
                   public IKBFormSet,
                   public ICaprisaModule,
                   public SyntaxFormSet,
                   public FormSetServices,
                   public BoxCodeLookup {
 public:
  // Initialize runs here.
  TKBFormSet();
  ~TKBFormSet() override;

  // Empties every definition list and selects an empty English set.
  virtual void Initialize();
  // Reads INDEX and the module's own LANGUAGEINDEX from the resources of
  // Module under Prefix; the module's set becomes the only and current one.
  // A missing or damaged record, or a refused language index, raises.
  void LoadModuleDefinition(ModuleHandle module, const std::string& prefix, const std::string& registryKey);

  // The set of that id, created empty (and inserted) when there is none;
  // Created tells which. With MakeCurrent it becomes current.
  TKBLanguageSet* SelectLanguageSet(uint16_t languageId, bool makeCurrent, bool* created = nullptr);
  // What a language's container does when it lacks a record: the current
  // language's id looks in the secondary set, the secondary's in the
  // current set, any other in the first set; that set's container is read
  // without a further fallback. Null when that set does not exist.
  TKBFiler* ResourceFallback(const std::string& name, int16_t languageId);
  // "English" for 0 and 2308, "Français" for 3084, else empty.
  static std::string LanguageName(int32_t languageId);

  TKBLanguageSet* CurrentLanguage() const { return currentLanguage_; }
  TKBLanguageSet* SecondaryLanguage() const { return secondaryLanguage_; }
  TLanguageSetList& LanguageSets() { return languageSets_; }

  // The module's own resources (null before loading).
  TResourceAttached* ModuleResources() const { return moduleResources_.get(); }
  // The form or field definition of a number in the current language (with
  // the other languages' fallback of GetFormInfo).
  TFormInformationAbstract* GetFormInfo(int32_t number) { return GetFormInfo(number, kCurrentLanguageSet); }

  // Resolves Name (unknown names raise) and gives its dictionary item (the
  // alias entry, or the item of the reference) the notification id.
  // False when the field has no dictionary item.
  bool RegisterFieldNotification(const std::string& name, int32_t id);

  // Adds a field plug-in class to the plug-in registry; a module's
  // RegisterPlugIns calls it for each of its classes.
  void RegisterPlugIn(const std::string& className, TPlugInClass plugInClass);

  // ---- Virtual operations a module's form set may replace (slot order) ----
  virtual void FillAuditTabs(TAuditTabCollection& /*tabs*/) {}
  virtual void FillFieldTabs(TFieldTabs& /*tabs*/) {}
  void CalculateFile(IKBFile* file) override;
  IUnknown* CreateFieldPlugIn(const std::string& /*name*/) override { return nullptr; }
  // The line look-up of box-code references (see BoxCodeLookup).
  bool FindFieldLine(const TFieldKey& key, std::int16_t formNumber, std::int32_t copy, TQReference& reference,
                     IKBClient* client) override;
  // Module strings are the return module's; the framework has none.
  std::string GetModuleString(std::int32_t /*index*/) override { return {}; }
  void AfterLoad() override {}
  std::vector<IKBFile*> GetFamilyFiles(IKBFile* file) override { return {file}; }
  std::string GetReservedText() override { return {}; }
  std::int32_t GetCategoryMask() override { return -1; }
  std::u16string GetImportFilter() override { return {}; }
  std::u16string GetMutualFundDatabase() override;
  std::int32_t GetExtraFormCount() override { return 0; }
  std::int32_t GetExtraFormFlags() override { return 0; }
  std::string GetStartPageName() override { return "QuickStart"; }
  std::unique_ptr<TObject> GetExtraValue() override { return nullptr; }
  std::int32_t GetExtraValue2() override { return 0; }
  void GetSplashInfo(std::int32_t /*index*/, TSplashInfo& info) override { info = TSplashInfo{}; }
  void AfterLanguageChange() override {}
  // Every concrete form set registers its field plug-in classes here.
  virtual void RegisterPlugIns() = 0;
  void SetMutualFundDatabase(const std::u16string& text) override;
  void AcceptSlipPrinters(TObject* /*slipPrinters*/) override {}
  // A group of the return's data model (TSingleGroup.CreateForModule in the
  // return module): the framework has no group class and answers null.
  virtual ModuleGroupPtr CreateModuleGroup(const std::string& /*name*/, std::int16_t /*numbers*/,
                                           std::int16_t /*texts*/, std::int16_t /*choices*/) {
    return nullptr;
  }

  // ---- IUnknown, shared by the module's interfaces and ICaprisaModule ----
  HRESULT QueryInterface(const GUID& iid, void** object) override { return TKBModule::QueryInterface(iid, object); }
  std::uint32_t AddRef() override { return TKBModule::AddRef(); }
  std::uint32_t Release() override { return TKBModule::Release(); }

  // ---- ICaprisaModule (formsetcaprisa.cpp) ----
  std::u16string Get_FileDescription() override;
  std::u16string Get_FileDirectory() override;
  void Set_FileDirectory(const std::u16string& path) override;
  WordBool Get_FileDirectoryLock() override;
  void Set_FileDirectoryLock(WordBool locked) override;
  std::u16string Get_FileExtension() override;
  std::u16string Get_FileExtensionList() override;
  std::u16string Get_FileExtDescription() override;
  std::u16string Get_FileTemplate() override;
  void Set_FileTemplate(const std::u16string& fileName) override;
  std::u16string Get_Disclaimer() override;
  void Set_Disclaimer(const std::u16string& text) override;
  std::u16string Get_Header() override;
  void Set_Header(const std::u16string& text) override;
  WordBool Get_UseDisclaimer() override;
  void Set_UseDisclaimer(WordBool value) override;
  WordBool Get_UseHeader() override;
  void Set_UseHeader(WordBool value) override;
  std::int32_t Get_DataLockClientMask() override;
  void Set_DataLockClientMask(std::int32_t mask) override;
  std::int32_t Get_DataLockEFILEMask() override;
  void Set_DataLockEFILEMask(std::int32_t mask) override;
  WordBool Get_DataLockWarnOnCreate() override;
  void Set_DataLockWarnOnCreate(WordBool value) override;
  WordBool Get_GeneralOptionCheckBox(const std::u16string& name) override;
  void Set_GeneralOptionCheckBox(const std::u16string& name, WordBool value) override;
  std::int32_t Get_GeneralOptionRadio(const std::u16string& name) override;
  void Set_GeneralOptionRadio(const std::u16string& name, std::int32_t value) override;
  // Nil: the module hands out no dictionary object (a module's form set
  // may replace it).
  com::ComPtr<IUnknown> Get_Dictionary() override { return {}; }

  // ---- SyntaxFormSet ----
  void ResolveFieldReference(TEvaluator* evaluator, std::string_view text, std::int32_t& position,
                             TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                             TQReference& reference) override;
  // The current set's item (with row retry), else the secondary set's.
  TFieldDictionaryItem* FindFieldInfo(const TQReference& reference) override;
  std::optional<std::uint8_t> FindFieldValueKind(const TQReference& reference) override;
  // The links of the item FindFieldInfo finds, or none, without building it.
  std::optional<TFieldLinks> FindFieldLinks(const TQReference& reference);
  // Its FormatText, likewise (a view that lasts while the item is unchanged).
  std::optional<std::string_view> FindFieldFormatText(const TQReference& reference);
  TVariableList* GetModuleAliases() override { return moduleAliases_; }

  // ---- FormSetServices ----
  std::int32_t FindUniqueName(const std::string& name) override { return FindUniqueName(name, kCurrentLanguageSet); }
  std::string GetFieldLocationText(std::int32_t style, std::int32_t formNumber, std::uint16_t copy,
                                   std::uint32_t pages) override {
    return GetFieldLocationText(style, formNumber, copy, pages, kCurrentLanguageSet, nullptr);
  }
  // The numbered strings of the current language (the print jobs' copy names),
  // not the named texts of GetModuleString, which this framework leaves empty.
  std::string GetLanguageString(std::int32_t number) override { return GetStrings()->GetString(number); }
  std::int32_t FindGroupNumber(const std::string& name) override { return DataStructure.IndexOfName(name); }
  std::string GetGroupName(std::int32_t group) override;
  std::int32_t GetGroupTextCount(std::int32_t group) override;

  // ---- BoxCodeLookup ----
  // Through the client's forms when there is a client, else the form of
  // that short name in the current language (then the first).
  std::int32_t FindBoxCodeForm(const std::string& shortName, std::int32_t copy, IKBClient* client) override;
  TFormInformationAbstract* GetBoxCodeFormInfo(std::int32_t formNumber) override { return GetFormInfo(formNumber); }

  // ---- TFileHeaderServices ----
  std::optional<bool> IsDataLocked(int32_t clientStatus, int32_t efileStatus) override {
    return IsDataLocked(static_cast<uint8_t>(clientStatus), static_cast<uint8_t>(efileStatus));
  }

  // ---- IKBModule ----
  int32_t GetBaseModuleNumber() override { return BaseModuleNumber; }

  // ---- IKBFormSet (formsetlookups.cpp, formsetinterface.cpp) ----
  void ResetMonitors(bool allLanguages) override;
  void GetFieldNameList(TStringList& list) override;
  void GetGraphFieldNames(TStringList& list) override;
  void ApplyPricing(ISingleGroup* target, ISingleGroup* source) override;
  void Clear() override;
  bool SelectLanguage(std::uint16_t languageId, bool makeCurrent) override;
  std::string GetFieldCaption(const TQReference& reference) override;
  TFieldDictionaryItem* FindCT23Information(std::int32_t number) override;
  TEDIElement* FindEDIElement(std::int16_t structure, std::int16_t number) override;
  TFieldDictionaryItem* FindAlias(const std::string& name) override;
  void ParseFieldCode(const std::string& code, std::int32_t filter, std::int32_t mask, const TFormReferenceList* forms,
                      IKBClient* client, TFormRef& position) override;
  std::int32_t GetHelpTopicForms(const std::string& helpContextName, TFormReferenceList& forms) override;
  std::int32_t FindFormOfHelpContext(std::int32_t helpContext) override;
  TFieldDictionaryItem* FindLineInfo(const TFieldKey& key, bool firstOnly) override;
  TPriceInformationItem* FindPriceInformation(const std::string& name) override;
  TAliasCollection* GetAliases() override { return &currentLanguage_->Aliases(); }
  std::string GetNamedFieldText(const std::string& name) override;
  std::int32_t GetAuditFormNumber() override { return AuditFormNumber; }
  TAuditRecord* GetAuditDefinition(std::int32_t index) override;
  TAuditTabCollection* GetAuditTabs() override;
  std::int32_t GetDefaultFormNumber() override { return DefaultFormNumber; }
  TCategoryList* GetCategories() override { return &currentLanguage_->Categories; }
  TCategoryInfo GetCategoryInfo(std::int32_t index) override;
  TCombinationList* GetCombinations() override { return &Combinations; }
  void* GetCombinationData() override { return CombinationData; }
  TDataStructure* GetDataStructure() override { return &DataStructure; }
  bool GetModuleFlag() override { return ModuleFlag; }
  std::u16string GetDisclaimer() override;
  std::u16string GetDisclaimerBusiness() override;
  std::int32_t GetDataLockClientMask() override { return DataLockClientMask; }
  std::int32_t GetDataLockEFILEMask() override { return DataLockEFILEMask; }
  WordBool GetDataLockWarnOnCreate() override { return DataLockWarning ? kWordTrue : kWordFalse; }
  std::int32_t GetOptionValue() override { return DivisionMask; }
  TDivisionList* GetDivisions() override { return &Divisions; }
  TAuditRecord* FindEDIError(const std::string& code) override { return currentLanguage_->EDIErrors().Search(code); }
  TEDIErrorCollection* GetEDIErrors() override { return &currentLanguage_->EDIErrors(); }
  TAuditRecord* FindEFILEError(std::int32_t code) override { return currentLanguage_->EFILEErrors().Search(code); }
  TEFILEErrorCollection* GetEFILEErrors() override { return &currentLanguage_->EFILEErrors(); }
  IKBEFILEOptions* GetEFILEOptions() override { return EFILEOptions; }
  std::u16string GetEmailTemplate() override;
  TRegistryStringList* GetEmailTemplateList() override { return &EmailTemplateList; }
  std::int32_t GetOptionValue2() override { return TabOpen; }
  void GetExportMenuItem(std::int32_t index, TExportToMenuItem& item) override {
    TKBModule::GetExportMenuItem(index, item);
  }
  std::int32_t GetExportMenuItemCount() override { return TKBModule::GetExportMenuItemCount(); }
  std::uint8_t GetFieldAccess(std::int32_t formNumber, std::int32_t language) override;
  TFieldDefaultCollection* GetFieldDefaults() override { return &FieldDefaults; }
  std::string GetFieldDescription(const TQReference* reference, TFieldDictionaryItem* item, std::uint8_t style,
                                  IKBClient* client) override {
    return currentLanguage_->GetFieldDescription(reference, item, style, client);
  }
  TFieldDictionary* GetFieldDictionary() override { return &currentLanguage_->Dictionary(); }
  std::int32_t GetNamedFieldCount() override;
  // "NULL" for a negative form, else the group name with "Spouse." before
  // it for a spouse reference, ".S"/".B" for a text or choice and the
  // indexes the group's kind uses; with UseCaption the field's alias when it
  // has one.
  std::string GetFieldReferenceText(const TQReference& reference, bool useCaption) override;
  TFieldTabs* GetFieldTabs() override;
  std::u16string GetFileTemplate() override;
  T1DArray* GetFormOrder() override { return &FormOrder; }
  std::u16string GetFooter() override;
  std::int32_t FindFormByShortName(const std::string& name, std::int32_t language) override;
  std::int32_t FindUniqueName(const std::string& name, std::int32_t language) override;
  TFormInformationAbstract* GetFormInfo(std::int32_t formNumber, std::int32_t language) override;
  TFormInformationList* GetFormInformationList() override { return &currentLanguage_->FormInformation; }
  std::string GetFormCaption(std::int32_t style, TFormInformationAbstract* definition, std::uint16_t copy,
                             std::uint32_t pages, IKBClient* client) override;
  bool IsGeneralOptionChecked(const std::string& name, bool defaultValue) override {
    return GeneralOptions.GetState(name, defaultValue);
  }
  std::int32_t GetGeneralOptionRadio(const std::string& name) override { return GeneralOptions.GetSelected(name); }
  // The definition of the graph named before the first "."; empty when none.
  std::string GetGraphDefinition(const std::string& name) override;
  std::int32_t GetGraphCount() override { return GraphInfos.Count(); }
  TGraphInfoCollection* GetGraphDefinitions() override { return &GraphInfos; }
  std::u16string GetHeader() override;
  // Read from "HELPCONTEXTS" of the first language set on first use.
  TContextIDMapper* GetHelpContexts() override;
  std::string GetHelpFileName(std::int32_t index) override { return currentLanguage_->HelpFilePath(index); }
  TSparseStrings* GetHelpFileNames() override { return &currentLanguage_->HelpFiles; }
  // Decoded on first use.
  ImageList* GetFormIconsHot() override { return &FormIconsHot.List(); }
  TIndexList* GetIndexList() override { return &IndexList; }
  std::unique_ptr<TWindowFormListAbstract> CreateWindowFormList() override;
  TKeyWordList* GetKeyWordList() override { return &currentLanguage_->KeyWords(); }
  std::string GetLabelID() override { return LabelID; }
  // The secondary set's id for -2 when there is one, else the current id.
  std::uint16_t GetLanguageID(std::int32_t which) override;
  // -1 the current set; -2 the secondary set (with Fallback the current one
  // when there is none); 0 the first set; another id the last set of that
  // language (SameLanguageID), with Fallback the first set. Null otherwise.
  TKBLanguageSet* GetLanguageSet(std::int32_t which, bool fallback) override;
  TLanguageSetList* GetLanguageSets() override { return &languageSets_; }
  TLineInformationList* GetLineInformation() override { return &currentLanguage_->LineInformation(); }
  std::int32_t GetModuleLimit() override { return ModuleLimit; }
  std::int32_t GetOptionValue3() override { return OptionValue3; }
  TMonitorList* GetMonitors() override { return &currentLanguage_->Monitors; }
  TMonitorList* GetUserMonitors() override { return &currentLanguage_->UserMonitors; }
  TPlugInRegistry* GetPlugInRegistry() override;
  std::int32_t GetIndexValue4() override { return IndexValue4; }
  ISingleGroup* GetPricingGroup() override;
  TKBPrinterCollection* GetPrinters() override { return &Printers; }
  TPrintJob* FindPrintJob(const std::string& name) override;
  TPrintJobList* GetPrintJobs() override { return &PrintJobsRead(); }
  bool GetKeepSelections() override { return KeepSelections; }
  std::uint16_t GetPrintOptions() override { return PrintOptions; }
  std::int32_t GetPDFResolution() override { return PDFResolution; }
  TSparseStrings* GetStrings() override { return &currentLanguage_->Strings(); }
  std::int32_t GetFormTabImageIndex() override { return FormTabImageIndex; }
  std::string GetRegistryKey() override { return RegistryKey; }
  bool GetSettingsLoaded() override { return SettingsLoaded; }
  std::int32_t GetIndexValue6() override { return IndexValue6; }
  // Decoded on first use.
  ImageList* GetFormIcons() override { return &FormIcons.List(); }
  // The form set's syntax evaluator.
  TSyntaxEvaluator* GetEvaluator() override;
  ModuleGroupPtr CreateGroup() override { return CreateModuleGroup("", 0, 0, 0); }
  std::string GetFieldLocationText(std::int32_t style, std::int32_t formNumber, std::uint16_t copy, std::uint32_t pages,
                                   std::int32_t language, IKBClient* client) override;
  TToolBarList* GetToolBars() override { return &ToolBars; }
  TTreeOption* GetGeneralOptions() override { return &GeneralOptions; }
  TStringList* GetPredictiveStrings(std::int16_t selector, std::int16_t group, std::int16_t field) override;
  std::int32_t GetIndexValue7() override { return IndexValue7; }
  WordBool GetUseDisclaimer() override { return currentLanguage_->UseDisclaimer ? kWordTrue : kWordFalse; }
  WordBool GetUseDisclaimerBusiness() override {
    return currentLanguage_->UseDisclaimerBusiness ? kWordTrue : kWordFalse;
  }
  WordBool GetUseFooter() override { return currentLanguage_->UseFooter ? kWordTrue : kWordFalse; }
  WordBool GetUseHeader() override { return currentLanguage_->UseHeader ? kWordTrue : kWordFalse; }
  std::int32_t GetVarianceDefault() override { return VarianceDefault; }
  Amount GetVarianceMinimumDollar() override { return VarianceMinimumDollar; }
  Amount GetVarianceMinimumPercent() override { return VarianceMinimumPercent; }
  bool HasLocalResource(const std::string& name, std::int32_t language) override;
  std::string GetLanguageName(std::int32_t languageId) override { return LanguageName(languageId); }
  // Each set's name, as the current language calls it, with its id.
  void GetLanguageNames(TStringList& list) override;
  void ListOtherOpenClients(IKBFile* file, TStringList& list) override;
  void ResolveFieldReference(IClientEvaluator* evaluator, std::string_view text, std::int32_t& position,
                             TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                             TQReference& reference) override;
  // Reads the INDEX values in their stored order, then frees every
  // language set: the caller creates and selects one afterwards.
  void ReadModuleIndex(TKBFiler& filer) override;
  // A filer at the start of the named record of the selected language's
  // container (no fallback in the selection: 0 the first set, -1 current,
  // -2 secondary, else that language), with the container's fallback to
  // the other languages; EResNotFound when neither has it, ENoLanguageResource
  // when no such set is loaded.
  std::unique_ptr<TKBFiler> GetResourceFiler(const std::string& name, std::int32_t language) override;
  // Reads the user's settings: from Folder + product name + ".ini" when
  // Folder is given (it ends with "/"), else from the registry under
  // RegistryKey. The form explorer's state always comes from the registry.
  void LoadSettings(const std::string& folder, const TReadPrinterCallback& readPrinter = {},
                    const TSlipPrintersCallback& readSlipPrinters = {}) override;
  void RegisterFieldNotification(const std::u16string& name, std::int32_t id) override;
  // Records NewText (when given) as the latest entry of a field's typing
  // history, first bringing the history in line with the caller's list
  // Strings when that holds fewer entries. The key is (Selector, 0) for a
  // negative Selector, else (Group, Field); Selector 1 records nothing. A
  // text already held (any case) moves to the top with NewText's spelling;
  // otherwise it goes on top, the last entry dropped when
  // PredictiveTypingLimit (above 0) entries are held.
  void UpdatePredictiveTyping(std::int16_t selector, std::int16_t group, std::int16_t field, const TStringList& strings,
                              const std::string* newText) override;
  void SetAuditFormNumber(std::int32_t value) override { AuditFormNumber = value; }
  void SetDefaultFormNumber(std::int32_t value) override { DefaultFormNumber = value; }
  void SetDataLockClientMask(std::int32_t value) override { DataLockClientMask = value; }
  void SetDataLockEFILEMask(std::int32_t value) override { DataLockEFILEMask = value; }
  void SetDataLockWarnOnCreate(WordBool value) override { DataLockWarning = value != 0; }
  void SetDisclaimer(const std::u16string& text) override;
  void SetDisclaimerBusiness(const std::u16string& text) override;
  void SetModuleFlag(bool value) override { ModuleFlag = value; }
  void SetOptionValue(std::int32_t value) override { DivisionMask = value; }
  void SetEFILEOptions(IKBEFILEOptions* options) override { EFILEOptions = options; }
  void SetEmailTemplate(const std::u16string& text) override;
  void SetOptionValue2(std::int32_t value) override { TabOpen = value; }
  void SetFileTemplate(const std::u16string& text) override;
  void SetFooter(const std::u16string& text) override;
  void SetGeneralOptionCheckBox(const std::u16string& name, WordBool value) override;
  void SetGeneralOptionRadio(const std::u16string& name, std::int32_t value) override;
  void SetModuleAliases(TVariableList* table) override;
  void SetHeader(const std::u16string& text) override;
  void SetLabelID(const std::string& text) override { LabelID = text; }
  // Which selects the current (kCurrentLanguageSet) or the secondary
  // (kSecondaryLanguageSet) set; LanguageID 0 the first set of the list, any
  // other the set of exactly that id. Choosing the current set also makes
  // its id the module's language. ENoLanguageResource ("Invalid language
  // type." or "Language not available.") changes nothing.
  void SetLanguage(std::int32_t which, std::int32_t languageId) override;
  void SetModuleLimit(std::int32_t value) override { ModuleLimit = value; }
  void SetOptionValue3(std::int32_t value) override { OptionValue3 = value; }
  void SetKeepSelections(bool value) override { KeepSelections = value; }
  void SetPrintOptions(std::uint16_t value) override { PrintOptions = value; }
  void SetPDFResolution(std::int32_t value) override { PDFResolution = value; }
  void SetFormTabImageIndex(std::int32_t value) override { FormTabImageIndex = value; }
  void SetIndexValue6(std::int32_t value) override { IndexValue6 = value; }
  void SetIndexValue7(std::int32_t value) override { IndexValue7 = value; }
  void SetUseDisclaimer(WordBool value) override { currentLanguage_->UseDisclaimer = value != 0; }
  void SetUseDisclaimerBusiness(WordBool value) override { currentLanguage_->UseDisclaimerBusiness = value != 0; }
  void SetUseFooter(WordBool value) override { currentLanguage_->UseFooter = value != 0; }
  void SetUseHeader(WordBool value) override { currentLanguage_->UseHeader = value != 0; }
  void SetVarianceDefault(std::int32_t value) override { VarianceDefault = value; }
  void SetVarianceMinimumPercent(Amount value) override { VarianceMinimumPercent = value; }
  void SetVarianceMinimumDollar(Amount value) override { VarianceMinimumDollar = value; }
  // Whether the settings differ from those last read or written through a
  // settings file.
  bool SettingsModified() override;
  // Bit ClientBit of DataLockClientMask or bit FilingBit of DataLockEFILEMask.
  bool IsDataLocked(std::uint8_t clientBit, std::uint8_t filingBit) override;
  // Graph fields: a graph's name, ".G[", an integer and "]".
  bool IsGraphFieldName(const std::string& name) override;
  // Writes the settings where LoadSettings reads them; a settings file is
  // replaced atomically.
  void SaveSettings(const std::string& folder, const TWritePrinterCallback& writePrinter = {},
                    const TSlipPrintersCallback& writeSlipPrinters = {}) override;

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
  StoredImageList FormIconsHot;
  TIndexList IndexList;
  TPriceInformationList Prices;
  int32_t IndexValue4 = -1;
  TKBPrinterCollection Printers;
  TPrintJobList PrintJobs{this};
  int32_t FormTabImageIndex = -1;
  StoredImageList FormIcons;
  // The predictive-typing store; its owner-name table is part of INDEX.
  TPredictiveTyping PredictiveTyping{this};
  int32_t IndexValue6 = -1;
  TToolBarList ToolBars{this};
  int32_t IndexValue7 = -1;

  // ---- Set by the host or the return module ----
  std::string RegistryKey;
  void* CombinationData = nullptr;
  IKBEFILEOptions* EFILEOptions = nullptr;
  // The return module's limit (200 in this system); 0 until set.
  int32_t ModuleLimit = 0;
  int32_t OptionValue3 = 0;
  bool ModuleFlag = false;
  TTreeOption GeneralOptions;

  // ---- Settings (formsetsettings.cpp) ----
  // The feature flag under which print jobs are kept with the settings.
  static constexpr uint8_t kFeaturePrintJobSettings = 0x20;
  // The host's maximum history length; 0 (no host options here): no limit.
  int32_t PredictiveTypingLimit = 0;

  // The print option bits are print_option's (framework/module/ikbformset.h).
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

  // The print jobs with the user's selections and settings: a settings'
  // load leaves them to be read from its settings store the first time
  // they are asked for (a print, a return's print jobs, the next save).
  TPrintJobList& PrintJobsRead();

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
  // The INDEX values of the form set, for the INDEX reader.
  ModuleIndexFields IndexFields(int16_t& version);
  // Frees every language set and selects a new empty English one.
  void ResetLanguages();
  // Find's answer in the selected set (with fallback), else, for a set
  // with a language id, in the first set; -1 when neither has the name.
  std::int32_t FindNumberByName(const std::string& name, std::int32_t language,
                                std::int32_t (TKBLanguageSet::*find)(const std::string&));
  // The set a language selector names without fallback; null when none.
  TKBLanguageSet* SelectedSet(int32_t language);
  // The settings store of Folder (a settings file) or of the registry.
  std::unique_ptr<TCustomIniFile> OpenSettings(const std::string& folder);
  void ReadSettings(TCustomIniFile& settings, bool inFile);
  void WriteSettings(TCustomIniFile& settings, bool inFile);
  void ReadPrices(TCustomIniFile& settings);
  void WritePrices(TCustomIniFile& settings);
  uint32_t ComputeSettingsChecksum();
  void ReadFormExplorer();
  void WriteFormExplorer();
  void LanguageChanged();

  // Set by a settings' load that left the print jobs' settings to be read,
  // with the folder of the settings it read (empty: the registry).
  bool printJobSettingsPending_ = false;
  std::string printJobSettingsFolder_;

  std::unique_ptr<TResourceAttached> moduleResources_;
  TLanguageSetList languageSets_;
  TKBLanguageSet* currentLanguage_ = nullptr;
  TKBLanguageSet* secondaryLanguage_ = nullptr;
  TVariableList* moduleAliases_ = nullptr;
  std::unique_ptr<StructureFieldResolver> resolver_;
  std::unique_ptr<TSyntaxEvaluator> evaluator_;
  std::unique_ptr<TAuditTabCollection> auditTabs_;
  std::unique_ptr<TFieldTabs> fieldTabs_;
  std::unique_ptr<TContextIDMapper> helpContexts_;
  bool helpContextsRead_ = false;
  std::unique_ptr<TPlugInRegistry> plugInRegistry_;
  ModuleGroupPtr pricingGroup_;
  bool pricingGroupMade_ = false;
};
