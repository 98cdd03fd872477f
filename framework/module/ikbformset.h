// IKBFormSet: the interface of a module definition (the form set), through
// which the main program and the module's own objects reach the module's
// forms, fields, languages, audits, print definitions and user settings. It
// continues IKBModule, sharing the module object's implementation of it.
//
// Conventions of the C++ form (as in ikbclient.h):
// - Operations keep their fixed order.
// - Safe-call operations return their value; their exceptions travel to
//   the caller, who turns them into error results.
// - Out values, and "var" texts that only deliver a result, are returned.
// - Lists, definitions and interfaces handed out are borrowed (they live as
//   long as the form set or its language set); objects the caller frees come
//   as std::unique_ptr.
// - Language selectors: kCurrentLanguageSet, kSecondaryLanguageSet,
//   kFirstLanguageSet (the first set of the list), any other value a
//   language id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/amount.h"
#include "framework/fieldref.h"
#include "framework/interfaceids.h"
#include "framework/module/ikbmodule.h"

class IClientEvaluator;
class IKBClient;
class IKBFile;
class IKBLanguageSet;
class ISingleGroup;
struct ImageList;
class T1DArray;
class TAliasCollection;
struct TAuditRecord;
class TAuditTabCollection;
class TCategoryList;
class TCombinationList;
class TContextIDMapper;
class TCustomIniFile;
class TDataStructure;
class TDivisionList;
class TEDIErrorCollection;
class TEFILEErrorCollection;
class TFieldDefaultCollection;
class TFieldDictionary;
class TFieldTabs;
class TFormInformationAbstract;
class TFormInformationList;
class TGraphInfoCollection;
class TIndexList;
class TKBFiler;
class TKBPrinterCollection;
struct TKBPrinterInformation;
class TKeyWordList;
class TLanguageSetList;
class TLineInformationList;
class TMonitorList;
class TObject;
class TPlugInRegistry;
class TPrintJob;
class TPrintJobList;
class TRegistryStringList;
class TSparseStrings;
class TStringList;
class TToolBarList;
class TTreeOption;
class TVariableList;
class TWindowFormListAbstract;
struct TCategoryInfo;

// Bits of the form set's print options (GetPrintOptions, SetPrintOptions),
// kept in the settings under the FormSelection keys.
namespace print_option {
enum : std::uint16_t {
  kPrintInstructions = 0x1,
  kDateInHeading = 0x2,
  kUseDefaultPrinter = 0x4,
  kMergePrintSets = 0x8,
  kShowOnlySelected = 0x10,
  kAllowMultipleJobs = 0x20,
  kFourPerPage = 0x40,
  kReviewMarks = 0x80,
  kDuplex = 0x100,
  kPDFDelete = 0x200,
};
}  // namespace print_option
struct TExportToMenuItem;
struct TEDIElement;
struct TFieldDictionaryItem;
struct TPriceInformationItem;

// The module's filing options; this system has none (always null).
class IKBEFILEOptions;

// A text of the splash screen: the name of the picture or caption it shows
// and where it goes.
struct TSplashInfo {
  std::string Name;
  std::int32_t X = 0;
  std::int32_t Y = 0;

  bool operator==(const TSplashInfo&) const = default;
};

// The host's printer set-up for one printer class, over the settings of the
// module's registry key + kPrintersSubkey.
inline constexpr char kPrintersSubkey[] = "\\Printers";
using TReadPrinterCallback =
    std::function<void(TCustomIniFile& settings, const std::string& printerName, TKBPrinterInformation& printer,
                       bool useDefaultPrinter, std::int32_t flags)>;
using TWritePrinterCallback =
    std::function<void(TCustomIniFile& settings, const std::string& printerName, TKBPrinterInformation& printer)>;
// The host's slip-printer set-up under KeyPath with the form set's
// slip-printer object (null when it has none).
using TSlipPrintersCallback = std::function<void(const std::string& keyPath, TObject* slipPrinters)>;

// Frees a group made by the return module's group class.
struct ModuleGroupDeleter {
  void operator()(ISingleGroup* group) const;
};
using ModuleGroupPtr = std::unique_ptr<ISingleGroup, ModuleGroupDeleter>;

// Which language set an operation taking a language selector reads.
inline constexpr std::int32_t kCurrentLanguageSet = -1;
inline constexpr std::int32_t kSecondaryLanguageSet = -2;
inline constexpr std::int32_t kFirstLanguageSet = 0;

class IKBFormSet : public virtual IKBModule {
 public:
  static constexpr GUID kIid = IID_IKBFormSet;

  virtual void ResetMonitors(bool allLanguages) = 0;
  virtual void GetFieldNameList(TStringList& list) = 0;
  virtual void GetGraphFieldNames(TStringList& list) = 0;
  virtual void CalculateFile(IKBFile* file) = 0;
  virtual void ApplyPricing(ISingleGroup* target, ISingleGroup* source) = 0;
  virtual void Clear() = 0;
  // True when the set was created.
  virtual bool SelectLanguage(std::uint16_t languageId, bool makeCurrent) = 0;
  virtual std::string GetFieldCaption(const TQReference& reference) = 0;
  // A field plug-in object of that name; null here.
  virtual IUnknown* CreateFieldPlugIn(const std::string& name) = 0;
  virtual TFieldDictionaryItem* FindCT23Information(std::int32_t number) = 0;
  virtual TEDIElement* FindEDIElement(std::int16_t structure, std::int16_t number) = 0;
  virtual TFieldDictionaryItem* FindFieldInfo(const TQReference& reference) = 0;
  // The ValueKind (valuekind.h) of the item FindFieldInfo finds, or none;
  // builds no dictionary item.
  virtual std::optional<std::uint8_t> FindFieldValueKind(const TQReference& reference) = 0;
  virtual TFieldDictionaryItem* FindAlias(const std::string& name) = 0;
  virtual bool FindFieldLine(const TFieldKey& key, std::int16_t formNumber, std::int32_t copy, TQReference& reference,
                             IKBClient* client) = 0;
  // Forms: the forms a form must be among to pass the filter (null: none).
  virtual void ParseFieldCode(const std::string& code, std::int32_t filter, std::int32_t mask,
                              const TFormReferenceList* forms, IKBClient* client, TFormRef& position) = 0;
  virtual std::int32_t GetHelpTopicForms(const std::string& helpContextName, TFormReferenceList& forms) = 0;
  virtual std::int32_t FindFormOfHelpContext(std::int32_t helpContext) = 0;
  virtual TFieldDictionaryItem* FindLineInfo(const TFieldKey& key, bool firstOnly) = 0;
  virtual TPriceInformationItem* FindPriceInformation(const std::string& name) = 0;
  virtual TAliasCollection* GetAliases() = 0;
  virtual std::string GetNamedFieldText(const std::string& name) = 0;
  virtual std::string GetModuleString(std::int32_t index) = 0;
  virtual std::int32_t GetAuditFormNumber() = 0;
  virtual TAuditRecord* GetAuditDefinition(std::int32_t index) = 0;
  virtual TAuditTabCollection* GetAuditTabs() = 0;
  virtual std::int32_t GetDefaultFormNumber() = 0;
  virtual TCategoryList* GetCategories() = 0;
  virtual TCategoryInfo GetCategoryInfo(std::int32_t index) = 0;
  virtual TCombinationList* GetCombinations() = 0;
  virtual void* GetCombinationData() = 0;
  virtual TDataStructure* GetDataStructure() = 0;
  virtual bool GetModuleFlag() = 0;
  virtual std::u16string GetDisclaimer() = 0;
  virtual std::u16string GetDisclaimerBusiness() = 0;
  virtual std::int32_t GetDataLockClientMask() = 0;
  virtual std::int32_t GetDataLockEFILEMask() = 0;
  virtual WordBool GetDataLockWarnOnCreate() = 0;
  virtual std::int32_t GetOptionValue() = 0;
  virtual TDivisionList* GetDivisions() = 0;
  virtual TAuditRecord* FindEDIError(const std::string& code) = 0;
  virtual TEDIErrorCollection* GetEDIErrors() = 0;
  virtual TAuditRecord* FindEFILEError(std::int32_t code) = 0;
  virtual TEFILEErrorCollection* GetEFILEErrors() = 0;
  virtual IKBEFILEOptions* GetEFILEOptions() = 0;
  virtual std::u16string GetEmailTemplate() = 0;
  virtual TRegistryStringList* GetEmailTemplateList() = 0;
  virtual std::int32_t GetOptionValue2() = 0;
  virtual void GetExportMenuItem(std::int32_t index, TExportToMenuItem& item) = 0;
  virtual std::int32_t GetExportMenuItemCount() = 0;
  virtual std::vector<IKBFile*> GetFamilyFiles(IKBFile* file) = 0;
  virtual std::string GetReservedText() = 0;
  virtual std::uint8_t GetFieldAccess(std::int32_t formNumber, std::int32_t language) = 0;
  virtual std::int32_t GetCategoryMask() = 0;
  virtual TFieldDefaultCollection* GetFieldDefaults() = 0;
  virtual std::string GetFieldDescription(const TQReference* reference, TFieldDictionaryItem* item, std::uint8_t style,
                                          IKBClient* client) = 0;
  virtual TFieldDictionary* GetFieldDictionary() = 0;
  virtual std::int32_t GetNamedFieldCount() = 0;
  virtual std::string GetFieldReferenceText(const TQReference& reference, bool useCaption) = 0;
  virtual TFieldTabs* GetFieldTabs() = 0;
  virtual std::u16string GetImportFilter() = 0;
  virtual std::u16string GetFileTemplate() = 0;
  virtual T1DArray* GetFormOrder() = 0;
  virtual std::u16string GetFooter() = 0;
  virtual std::int32_t FindFormByShortName(const std::string& name, std::int32_t language) = 0;
  virtual std::int32_t FindUniqueName(const std::string& name, std::int32_t language) = 0;
  virtual TFormInformationAbstract* GetFormInfo(std::int32_t formNumber, std::int32_t language) = 0;
  virtual TFormInformationList* GetFormInformationList() = 0;
  virtual std::string GetFormCaption(std::int32_t style, TFormInformationAbstract* definition, std::uint16_t copy,
                                     std::uint32_t pages, IKBClient* client) = 0;
  virtual bool IsGeneralOptionChecked(const std::string& name, bool defaultValue) = 0;
  virtual std::int32_t GetGeneralOptionRadio(const std::string& name) = 0;
  virtual TVariableList* GetModuleAliases() = 0;
  virtual std::string GetGraphDefinition(const std::string& name) = 0;
  virtual std::int32_t GetGraphCount() = 0;
  virtual TGraphInfoCollection* GetGraphDefinitions() = 0;
  virtual std::u16string GetHeader() = 0;
  virtual TContextIDMapper* GetHelpContexts() = 0;
  virtual std::string GetHelpFileName(std::int32_t index) = 0;
  virtual TSparseStrings* GetHelpFileNames() = 0;
  virtual ImageList* GetFormIconsHot() = 0;
  virtual TIndexList* GetIndexList() = 0;
  virtual std::unique_ptr<TWindowFormListAbstract> CreateWindowFormList() = 0;
  virtual TKeyWordList* GetKeyWordList() = 0;
  virtual std::string GetLabelID() = 0;
  virtual std::uint16_t GetLanguageID(std::int32_t which) = 0;
  virtual IKBLanguageSet* GetLanguageSet(std::int32_t which, bool fallback) = 0;
  virtual TLanguageSetList* GetLanguageSets() = 0;
  virtual TLineInformationList* GetLineInformation() = 0;
  virtual std::int32_t GetModuleLimit() = 0;
  virtual void AfterLoad() = 0;
  virtual std::int32_t GetOptionValue3() = 0;
  virtual TMonitorList* GetMonitors() = 0;
  virtual TMonitorList* GetUserMonitors() = 0;
  virtual std::u16string GetMutualFundDatabase() = 0;
  virtual std::int32_t GetExtraFormCount() = 0;
  virtual std::int32_t GetExtraFormFlags() = 0;
  virtual TPlugInRegistry* GetPlugInRegistry() = 0;
  virtual std::int32_t GetIndexValue4() = 0;
  // Null when the module has no group class to make it with.
  virtual ISingleGroup* GetPricingGroup() = 0;
  virtual TKBPrinterCollection* GetPrinters() = 0;
  virtual TPrintJob* FindPrintJob(const std::string& name) = 0;
  virtual TPrintJobList* GetPrintJobs() = 0;
  virtual bool GetKeepSelections() = 0;
  virtual std::uint16_t GetPrintOptions() = 0;
  virtual std::int32_t GetPDFResolution() = 0;
  virtual std::string GetStartPageName() = 0;
  virtual TSparseStrings* GetStrings() = 0;
  virtual std::int32_t GetFormTabImageIndex() = 0;
  virtual std::string GetRegistryKey() = 0;
  virtual bool GetSettingsLoaded() = 0;
  virtual std::int32_t GetIndexValue6() = 0;
  // The slip-printer object, handed to the caller; null here.
  virtual std::unique_ptr<TObject> GetExtraValue() = 0;
  virtual std::int32_t GetExtraValue2() = 0;
  virtual ImageList* GetFormIcons() = 0;
  virtual void GetSplashInfo(std::int32_t index, TSplashInfo& info) = 0;
  virtual IClientEvaluator* GetEvaluator() = 0;
  // A new group without client, name or fields; null when the module has no
  // group class to make it with.
  virtual ModuleGroupPtr CreateGroup() = 0;
  virtual std::string GetFieldLocationText(std::int32_t style, std::int32_t formNumber, std::uint16_t copy,
                                           std::uint32_t pages, std::int32_t language, IKBClient* client) = 0;
  virtual TToolBarList* GetToolBars() = 0;
  virtual TTreeOption* GetGeneralOptions() = 0;
  // The field's earlier entries; null when it has none (or for Selector 1).
  virtual TStringList* GetPredictiveStrings(std::int16_t selector, std::int16_t group, std::int16_t field) = 0;
  virtual std::int32_t GetIndexValue7() = 0;
  virtual WordBool GetUseDisclaimer() = 0;
  virtual WordBool GetUseDisclaimerBusiness() = 0;
  virtual WordBool GetUseFooter() = 0;
  virtual WordBool GetUseHeader() = 0;
  virtual std::int32_t GetVarianceDefault() = 0;
  virtual Amount GetVarianceMinimumDollar() = 0;
  virtual Amount GetVarianceMinimumPercent() = 0;
  virtual bool HasLocalResource(const std::string& name, std::int32_t language) = 0;
  virtual std::string GetLanguageName(std::int32_t languageId) = 0;
  // Each set's name with its language id as the line's object.
  virtual void GetLanguageNames(TStringList& list) = 0;
  virtual void ListOtherOpenClients(IKBFile* file, TStringList& list) = 0;
  virtual void ResolveFieldReference(IClientEvaluator* evaluator, std::string_view text, std::int32_t& position,
                                     TFieldDictionaryItem*& aliasEntry, bool raiseIfUnknown, TFieldKey* keyOut,
                                     TQReference& reference) = 0;
  virtual void AfterLanguageChange() = 0;
  virtual void ReadModuleIndex(TKBFiler& filer) = 0;
  virtual std::unique_ptr<TKBFiler> GetResourceFiler(const std::string& name, std::int32_t language) = 0;
  virtual void LoadSettings(const std::string& folder, const TReadPrinterCallback& readPrinter,
                            const TSlipPrintersCallback& readSlipPrinters) = 0;
  virtual void RegisterFieldNotification(const std::u16string& name, std::int32_t id) = 0;
  virtual void UpdatePredictiveTyping(std::int16_t selector, std::int16_t group, std::int16_t field,
                                      const TStringList& strings, const std::string* newText) = 0;
  virtual void SetAuditFormNumber(std::int32_t value) = 0;
  virtual void SetDefaultFormNumber(std::int32_t value) = 0;
  virtual void SetDataLockClientMask(std::int32_t value) = 0;
  virtual void SetDataLockEFILEMask(std::int32_t value) = 0;
  virtual void SetDataLockWarnOnCreate(WordBool value) = 0;
  virtual void SetDisclaimer(const std::u16string& text) = 0;
  virtual void SetDisclaimerBusiness(const std::u16string& text) = 0;
  virtual void SetModuleFlag(bool value) = 0;
  virtual void SetOptionValue(std::int32_t value) = 0;
  virtual void SetEFILEOptions(IKBEFILEOptions* options) = 0;
  virtual void SetEmailTemplate(const std::u16string& text) = 0;
  virtual void SetOptionValue2(std::int32_t value) = 0;
  virtual void SetFileTemplate(const std::u16string& text) = 0;
  virtual void SetFooter(const std::u16string& text) = 0;
  virtual void SetGeneralOptionCheckBox(const std::u16string& name, WordBool value) = 0;
  virtual void SetGeneralOptionRadio(const std::u16string& name, std::int32_t value) = 0;
  virtual void SetModuleAliases(TVariableList* table) = 0;
  virtual void SetHeader(const std::u16string& text) = 0;
  virtual void SetLabelID(const std::string& text) = 0;
  virtual void SetLanguage(std::int32_t which, std::int32_t languageId) = 0;
  virtual void SetModuleLimit(std::int32_t value) = 0;
  virtual void SetMutualFundDatabase(const std::u16string& text) = 0;
  virtual void SetOptionValue3(std::int32_t value) = 0;
  virtual void SetKeepSelections(bool value) = 0;
  virtual void SetPrintOptions(std::uint16_t value) = 0;
  virtual void SetPDFResolution(std::int32_t value) = 0;
  virtual void SetFormTabImageIndex(std::int32_t value) = 0;
  virtual void SetIndexValue6(std::int32_t value) = 0;
  // Takes the slip-printer object that LoadSettings read (it frees it after).
  virtual void AcceptSlipPrinters(TObject* slipPrinters) = 0;
  virtual void SetIndexValue7(std::int32_t value) = 0;
  virtual void SetUseDisclaimer(WordBool value) = 0;
  virtual void SetUseDisclaimerBusiness(WordBool value) = 0;
  virtual void SetUseFooter(WordBool value) = 0;
  virtual void SetUseHeader(WordBool value) = 0;
  virtual void SetVarianceDefault(std::int32_t value) = 0;
  virtual void SetVarianceMinimumPercent(Amount value) = 0;
  virtual void SetVarianceMinimumDollar(Amount value) = 0;
  virtual bool SettingsModified() = 0;
  virtual bool IsDataLocked(std::uint8_t clientBit, std::uint8_t filingBit) = 0;
  virtual bool IsGraphFieldName(const std::string& name) = 0;
  virtual void SaveSettings(const std::string& folder, const TWritePrinterCallback& writePrinter,
                            const TSlipPrintersCallback& writeSlipPrinters) = 0;

 protected:
  ~IKBFormSet() = default;
};
