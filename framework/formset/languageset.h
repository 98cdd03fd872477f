// TKBLanguageSet: the language-dependent half of a module definition (form
// definitions, field dictionary, categories, help files, monitors, short
// cuts, interview titles) for one language, read from a resource container:
// the module's own resources or a language file beside the library.
// TLanguageSetList keeps a form set's language sets ordered by language id.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/language.h"
#include "framework/module/ikblanguageset.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/keywordlist.h"
#include "framework/moduledef/monitorlist.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/sparsestrings.h"
#include "framework/storedstrings.h"

class TKBFormSet;

// The version of the language index this reader takes.
inline constexpr int16_t kLanguageIndexVersion = 19;

// Named objects a language set may carry, by name without regard to case.
struct LinkedNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using TLinkedObjects = std::map<std::string, std::unique_ptr<TObject>, LinkedNameLess>;

class TKBLanguageSet : public IKBLanguageSet {
 public:
  TKBLanguageSet(TKBFormSet& formSet, uint16_t languageId);
  virtual ~TKBLanguageSet();
  TKBLanguageSet(const TKBLanguageSet&) = delete;
  TKBLanguageSet& operator=(const TKBLanguageSet&) = delete;

  // ---- IUnknown: the list owns the set, so counting does nothing ----
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  // Takes the container over; a record it lacks is looked for through the
  // form set's resource fallback (another language's container).
  void SetResources(std::unique_ptr<TResourceAttached> resources) override;
  TResourceAttached* Resources() const { return resources_.get(); }

  // Reads the language index; refuses (EInvalidResourceFile, message 49
  // with Source) a version other than 19, another language type (unless
  // LanguageType is -1) or a data-structure checksum other than the form
  // set's. The type and language id are stored before the test.
  void ReadLanguageIndex(TKBFiler& filer, int32_t languageType, const std::string& source);
  // Loads a language file by absolute path and reads its language index
  // under Prefix; a relative name, a missing or damaged file or a refused
  // index raise EInvalidResourceFile with the file name.
  void LoadLanguageFile(const std::string& fileName, const std::string& prefix, int32_t languageType) override;

  // The field dictionary, read on first use with the field definitions
  // that continue the form list; empty when the resources have none.
  TFieldDictionary& Dictionary();
  bool DictionaryLoaded() const { return dictionaryLoaded_; }
  // The audit definitions ("AUDIT"), read on first use, and the gateway
  // error indexes, each built from them on its own first use after a read
  // that succeeded. A failed read raises once; the collections then keep
  // what was read and are not read again.
  TAuditCollection& Audits();
  TEDIErrorCollection& EDIErrors();
  TEFILEErrorCollection& EFILEErrors();
  // The language's strings ("STRINGS") and keywords ("KEYWORDLIST"), read
  // on first use.
  TSparseStrings& Strings();
  // What Strings().GetString(Number) answers, read where the strings lie
  // until the table is read whole: a run that asks for a few strings makes
  // no entry of the table.
  std::string ModuleString(int32_t number);
  TKeyWordList& KeyWords();
  // Indexes of the dictionary's items, made from the dictionary as it was
  // read when any of them is first asked for: most runs look fields up by
  // reference only and never need them.
  TAliasCollection& Aliases();
  TLineInformationList& LineInformation();
  TCT23InformationList& CT23Information();

  // The absolute path of help file Number: its name (without any folder
  // part) in the program folder, never looked up in the current folder.
  // Empty when the table has no such number.
  std::string HelpFilePath(int32_t number);

  // The form or field definition of a number; a field definition (above
  // 65,535) reads the dictionary first.
  TFormInformationAbstract* FindFormInfo(int32_t number) override;

  // The definition whose unique name (template or section name) is Name,
  // or null.
  TFormInformationAbstract* FindUniqueDefinition(const std::string& name) { return UniqueNames().Find(name); }
  // The form definition of that short name (any case), or null.
  TFormInformationAbstract* FindShortName(const std::string& name);

  uint16_t LanguageID() const { return languageId_; }
  int32_t LanguageType() const { return languageType_; }
  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }

  // ---- IKBLanguageSet ----
  TAuditCollection* GetAudits() override { return &Audits(); }
  TFieldDictionaryItem* FindAlias(const std::string& name) override { return Aliases().Find(name); }
  TFieldDictionaryItem* FindFieldInfo(const TQReference& reference, bool allowRowRetry) override;
  // The ValueKind of the item FindFieldInfo finds, or none, without
  // building the item.
  std::optional<std::uint8_t> FindFieldValueKind(const TQReference& reference, bool allowRowRetry);
  // Its links, likewise.
  std::optional<TFieldLinks> FindFieldLinks(const TQReference& reference, bool allowRowRetry);
  // Its FormatText, likewise (a view that lasts while the item is unchanged).
  std::optional<std::string_view> FindFieldFormatText(const TQReference& reference, bool allowRowRetry);
  TFieldDictionaryItem* FindLineInfo(const TFieldKey& key, bool firstOnly) override;
  Variant GetDispatchValue() override { return {}; }
  std::string GetDisclaimer() override { return Disclaimer; }
  std::string GetDisclaimerBusiness() override { return DisclaimerBusiness; }
  std::string GetFieldDescription(const TQReference* reference, TFieldDictionaryItem* item, std::uint8_t style,
                                  IKBClient* client) override;
  TFieldDictionary* GetFieldDictionary() override { return &Dictionary(); }
  std::string GetFooter() override { return Footer; }
  char GetDecimalSeparator() override { return DecimalSeparator; }
  char GetThousandSeparator() override { return ThousandSeparator; }
  TObject* GetLinkedValue(const std::string& name) override;
  TResourceAttached* GetResources() override { return resources_.get(); }
  std::int32_t FindFormByShortName(const std::string& name) override;
  std::int32_t FindUniqueName(const std::string& name) override;
  TFormInformationAbstract* FindRSIForm(std::int16_t number) override;
  TFormInformationList* GetFormInformationList() override;
  std::string GetHeader() override { return Header; }
  std::string GetHelpFileName(std::int32_t index) override { return HelpFilePath(index); }
  TSparseStrings* GetHelpFileNames() override { return &HelpFiles; }
  TKeyWordList* GetKeyWordList() override { return &KeyWords(); }
  std::uint16_t GetLanguageID() override { return languageId_; }
  const char* GetMaskCharMap() override { return MaskCharMap.data(); }
  TMonitorList* GetMonitors() override { return &Monitors; }
  TMonitorList* GetUserMonitors() override { return &UserMonitors; }
  std::string GetBooleanCaptions() override { return BooleanCaptions; }
  TShortCutList* GetShortCuts() override { return &ShortCuts; }
  TShortNameList* GetShortNames() override { return &ShortNames(); }
  TSparseStrings* GetStrings() override { return &Strings(); }
  TTutorialTitles* GetTutorialTitles() override { return &TutorialTitles; }
  bool GetUseDisclaimer() override { return UseDisclaimer; }
  bool GetUseDisclaimerBusiness() override { return UseDisclaimerBusiness; }
  bool GetUseFooter() override { return UseFooter; }
  bool GetUseHeader() override { return UseHeader; }
  std::u16string GetDescription() override;
  void SetDisclaimer(const std::string& text) override { Disclaimer = text; }
  void SetDisclaimerBusiness(const std::string& text) override { DisclaimerBusiness = text; }
  void SetFooter(const std::string& text) override { Footer = text; }
  void SetDecimalSeparator(char separator) override { DecimalSeparator = separator; }
  void SetThousandSeparator(char separator) override { ThousandSeparator = separator; }
  void SetDescription(const std::u16string& text) override;
  void SetHeader(const std::string& text) override { Header = text; }
  void SetMaskCharMap(const char* map) override;
  void SetBooleanCaptions(const std::string& text) override { BooleanCaptions = text; }
  void SetUseDisclaimer(bool value) override { UseDisclaimer = value; }
  void SetUseDisclaimerBusiness(bool value) override { UseDisclaimerBusiness = value; }
  void SetUseFooter(bool value) override { UseFooter = value; }
  void SetUseHeader(bool value) override { UseHeader = value; }

  TCategoryList Categories;
  TFormInformationList FormInformation;
  TSparseStrings HelpFiles;
  TSparseStrings LineCaptions;
  TMonitorList Monitors;
  TMonitorList UserMonitors;
  TShortCutList ShortCuts;
  TTutorialTitles TutorialTitles;
  // The form list's entries by short name, by unique name and by report
  // number, made at their first use after a language index is read.
  TShortNameList& ShortNames();
  TUniqueNameList& UniqueNames();
  TRSIFormList& RSIForms();

  std::string Header, Footer, Disclaimer, DisclaimerBusiness;
  bool UseHeader = false, UseFooter = false, UseDisclaimer = false, UseDisclaimerBusiness = false;
  std::string BooleanCaptions{"No\0Yes\0", 8};
  // Each byte maps to itself, except 'N' to 'M' and 'n' to 'm'.
  std::array<char, kMaskCharMapSize> MaskCharMap;
  // From the user's locale settings.
  char DecimalSeparator;
  char ThousandSeparator;
  // Null unless something attaches named objects.
  std::unique_ptr<TLinkedObjects> LinkedObjects;

 private:
  // Links interview sections to their parents and tells the forms their
  // language (numbers up to 65,535). Index, when given, must hold the name
  // lists' own orders (EReadError when not); it is kept for their making.
  void PrepareNameLists(const std::optional<TFormListIndex>& index);
  // Fills the name lists when a read made them due: from the stored orders
  // while they still fit the form list, else by sorting, which gives the
  // same lists. Only a calculation's own run never asks for them.
  void MakeNameListsOnce();
  TShortNameList shortNames_;
  TUniqueNameList uniqueNames_;
  TRSIFormList rsiForms_;
  std::optional<TFormListIndex> storedNameOrders_;
  bool nameListsDue_ = false;
  // The stored index of the form list at the filer's place (see
  // formlistindex.h), or none; EReadError when it is there but damaged or
  // indexes a list elsewhere.
  std::optional<TFormListIndex> StoredFormListIndex(TKBFiler& filer);
  // After the dictionary is read: field definitions learn their page, and
  // take the description of the field they show when they have no caption,
  // each as it is made.
  void LinkFieldDefinitions();
  class FieldLinks;
  std::unique_ptr<FieldLinks> fieldLinks_;

  TKBFormSet& formSet_;
  uint16_t languageId_;
  int32_t languageType_ = -1;
  std::string name_;
  std::string description_;
  std::unique_ptr<TResourceAttached> resources_;
  // Reads the record Name into Load once; a missing record leaves it empty.
  template <class Load>
  void ReadOnce(bool& done, const char* name, Load load);
  // A filer over the named resource of the set's language, or null when
  // there is none.
  std::unique_ptr<TKBFiler> OptionalFiler(const char* name);

  TFieldDictionary dictionary_;
  bool dictionaryLoaded_ = false;
  TAuditCollection audits_;
  bool auditsLoaded_ = false;
  TEDIErrorCollection ediErrors_;
  bool ediErrorsDue_ = false;
  TEFILEErrorCollection efileErrors_;
  bool efileErrorsDue_ = false;
  TSparseStrings strings_;
  bool stringsLoaded_ = false;
  // The strings as ModuleString reads them, and the module keeping their
  // bytes (null until taken).
  TStoredSparseStrings storedStrings_;
  ModuleHandle storedStringsModule_;
  TKeyWordList keyWords_;
  bool keyWordsLoaded_ = false;
  // Reads the dictionary, then makes its indexes when they are due.
  void IndexDictionaryOnce();

  TAliasCollection aliases_;
  TLineInformationList lineInformation_;
  TCT23InformationList ct23Information_;
  bool indexesDue_ = false;
};

// Owns its sets, ordered by language id (unsigned, ascending); a set whose
// id is present already is not added.
class TLanguageSetList {
 public:
  // Takes Set over; false (and Set freed) when its id is present.
  bool Insert(std::unique_ptr<TKBLanguageSet> set);
  TKBLanguageSet* Find(uint16_t languageId) const;
  int32_t Count() const { return static_cast<int32_t>(sets_.size()); }
  TKBLanguageSet* At(int32_t index) const { return sets_.at(static_cast<std::size_t>(index)).get(); }
  void Clear() { sets_.clear(); }

 private:
  std::vector<std::unique_ptr<TKBLanguageSet>> sets_;
};
