// TKBLanguageSet: the language-dependent half of a module definition (form
// definitions, field dictionary, categories, help files, monitors, short
// cuts, interview titles) for one language, read from a resource container:
// the module's own resources or a language file beside the library.
// TLanguageSetList keeps a form set's language sets ordered by language id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/monitorlist.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/sparsestrings.h"

class TKBFormSet;

inline constexpr uint16_t kLanguageEnglish = 2308;
inline constexpr uint16_t kLanguageFrench = 3084;
// The version of the language index this reader takes.
inline constexpr int16_t kLanguageIndexVersion = 19;

class TKBLanguageSet {
 public:
  TKBLanguageSet(TKBFormSet& formSet, uint16_t languageId);
  ~TKBLanguageSet();
  TKBLanguageSet(const TKBLanguageSet&) = delete;
  TKBLanguageSet& operator=(const TKBLanguageSet&) = delete;

  // Takes the container over; a record it lacks is looked for through the
  // form set's resource fallback (another language's container).
  void SetResources(std::unique_ptr<TResourceAttached> resources);
  TResourceAttached* Resources() const { return resources_.get(); }

  // Reads the language index; refuses (EInvalidResourceFile, message 49
  // with Source) a version other than 19, another language type (unless
  // LanguageType is -1) or a data-structure checksum other than the form
  // set's. The type and language id are stored before the test.
  void ReadLanguageIndex(TKBFiler& filer, int32_t languageType, const std::string& source);
  // Loads a language file by absolute path and reads its language index
  // under Prefix; a relative name, a missing or damaged file or a refused
  // index raise EInvalidResourceFile with the file name.
  void LoadLanguageFile(const std::string& fileName, const std::string& prefix, int32_t languageType);

  // The field dictionary, read on first use with the field definitions
  // that continue the form list; empty when the resources have none.
  TFieldDictionary& Dictionary();
  bool DictionaryLoaded() const { return dictionaryLoaded_; }
  // The audit definitions ("AUDIT"), read on first use, and the gateway
  // error indexes built from them. A failed read raises once; the
  // collections then keep what was read and are not read again.
  TAuditCollection& Audits();
  TEDIErrorCollection& EDIErrors();
  TEFILEErrorCollection& EFILEErrors();
  // The language's strings ("STRINGS"), read on first use.
  TSparseStrings& Strings();

  // The absolute path of help file Number: its name (without any folder
  // part) in the program folder, never looked up in the current folder.
  // Empty when the table has no such number.
  std::string HelpFilePath(int32_t number);

  // The form or field definition of a number; a field definition (above
  // 65,535) reads the dictionary first.
  TFormInformationAbstract* FindFormInfo(int32_t number);

  // The definition whose unique name (template or section name) is Name,
  // or null.
  TFormInformationAbstract* FindUniqueName(const std::string& name) { return UniqueNames.Find(name); }

  uint16_t LanguageID() const { return languageId_; }
  int32_t LanguageType() const { return languageType_; }
  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }

  TCategoryList Categories;
  TFormInformationList FormInformation;
  TSparseStrings HelpFiles;
  TSparseStrings LineCaptions;
  TMonitorList Monitors;
  TMonitorList UserMonitors;
  TShortCutList ShortCuts;
  TTutorialTitles TutorialTitles;
  // Built from the form list after a language index is read.
  TShortNameList ShortNames;
  TUniqueNameList UniqueNames;
  TRSIFormList RSIForms;

  std::string Header, Footer, Disclaimer, DisclaimerBusiness;
  bool UseHeader = false, UseFooter = false, UseDisclaimer = false, UseDisclaimerBusiness = false;
  std::string BooleanCaptions{"No\0Yes\0", 8};

 private:
  // Links interview sections to their parents and fills the short-name,
  // unique-name and RSI lists from the forms (numbers up to 65,535).
  void BuildNameLists();
  // After the dictionary is read: field definitions learn their page, and
  // take the description of the field they show when they have no caption.
  void LinkFieldDefinitions();

  TKBFormSet& formSet_;
  uint16_t languageId_;
  int32_t languageType_ = -1;
  std::string name_;
  std::string description_;
  std::unique_ptr<TResourceAttached> resources_;
  // Reads the record Name into Load once; a missing record leaves it empty.
  template <class Load>
  void ReadOnce(bool& done, const char* name, Load load);

  TFieldDictionary dictionary_;
  bool dictionaryLoaded_ = false;
  TAuditCollection audits_;
  bool auditsLoaded_ = false;
  TEDIErrorCollection ediErrors_;
  TEFILEErrorCollection efileErrors_;
  TSparseStrings strings_;
  bool stringsLoaded_ = false;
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
