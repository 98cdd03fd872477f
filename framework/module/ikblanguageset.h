// IKBLanguageSet: one language's half of a module definition (forms, field
// dictionary, audits, strings, texts for headers and footers), as the main
// program and the module's objects reach it. The language set list owns the
// object: AddRef and Release do nothing.
//
// Operations keep their fixed order; conventions as in ikbclient.h (lists
// and definitions handed out are borrowed; null stands for nil).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/fieldref.h"
#include "framework/interfaceids.h"
#include "framework/variant.h"
#include "platform/com/unknown.h"

class IKBClient;
class TAuditCollection;
class TFieldDictionary;
class TFormInformationAbstract;
class TFormInformationList;
class TKeyWordList;
class TMonitorList;
class TObject;
class TResourceAttached;
class TShortCutList;
class TShortNameList;
class TSparseStrings;
class TTutorialTitles;
struct TFieldDictionaryItem;

// The 256 bytes that map each byte of an edit mask.
inline constexpr int kMaskCharMapSize = 256;

class IKBLanguageSet : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBLanguageSet;

  virtual TAuditCollection* GetAudits() = 0;
  virtual TFieldDictionaryItem* FindAlias(const std::string& name) = 0;
  // The dictionary item of the reference taken with copy 0, a negative row
  // as 0 and without the spouse bit; with AllowRowRetry a row above 0 that
  // has none is tried as row 0. Null when none.
  virtual TFieldDictionaryItem* FindFieldInfo(const TQReference& reference, bool allowRowRetry) = 0;
  // The first entry of the line key (FirstOnly), or the first of that key
  // whose field flags lack bit 1; null when none.
  virtual TFieldDictionaryItem* FindLineInfo(const TFieldKey& key, bool firstOnly) = 0;
  virtual Variant GetDispatchValue() = 0;
  virtual std::string GetDisclaimer() = 0;
  virtual std::string GetDisclaimerBusiness() = 0;
  // The description of a field in a style (0 plain, 1 with line caption and
  // box, 2 with the form, 3 the forms' short names); Reference may be null
  // when Item is given, Client null without one.
  virtual std::string GetFieldDescription(const TQReference* reference, TFieldDictionaryItem* item, std::uint8_t style,
                                          IKBClient* client) = 0;
  virtual TFieldDictionary* GetFieldDictionary() = 0;
  virtual std::string GetFooter() = 0;
  virtual char GetDecimalSeparator() = 0;
  virtual char GetThousandSeparator() = 0;
  virtual TObject* GetLinkedValue(const std::string& name) = 0;
  virtual TResourceAttached* GetResources() = 0;
  virtual std::int32_t FindFormByShortName(const std::string& name) = 0;
  virtual std::int32_t FindUniqueName(const std::string& name) = 0;
  virtual TFormInformationAbstract* FindFormInfo(std::int32_t number) = 0;
  virtual TFormInformationAbstract* FindRSIForm(std::int16_t number) = 0;
  virtual TFormInformationList* GetFormInformationList() = 0;
  virtual std::string GetHeader() = 0;
  virtual std::string GetHelpFileName(std::int32_t index) = 0;
  virtual TSparseStrings* GetHelpFileNames() = 0;
  virtual TKeyWordList* GetKeyWordList() = 0;
  virtual std::uint16_t GetLanguageID() = 0;
  virtual const char* GetMaskCharMap() = 0;
  virtual TMonitorList* GetMonitors() = 0;
  virtual TMonitorList* GetUserMonitors() = 0;
  virtual std::string GetBooleanCaptions() = 0;
  virtual TShortCutList* GetShortCuts() = 0;
  virtual TShortNameList* GetShortNames() = 0;
  virtual TSparseStrings* GetStrings() = 0;
  virtual TTutorialTitles* GetTutorialTitles() = 0;
  virtual bool GetUseDisclaimer() = 0;
  virtual bool GetUseDisclaimerBusiness() = 0;
  virtual bool GetUseFooter() = 0;
  virtual bool GetUseHeader() = 0;
  virtual std::u16string GetDescription() = 0;
  virtual void LoadLanguageFile(const std::string& fileName, const std::string& prefix, std::int32_t languageType) = 0;
  virtual void SetDisclaimer(const std::string& text) = 0;
  virtual void SetDisclaimerBusiness(const std::string& text) = 0;
  virtual void SetFooter(const std::string& text) = 0;
  virtual void SetDecimalSeparator(char separator) = 0;
  virtual void SetThousandSeparator(char separator) = 0;
  // Takes the container over.
  virtual void SetResources(std::unique_ptr<TResourceAttached> container) = 0;
  virtual void SetDescription(const std::u16string& text) = 0;
  virtual void SetHeader(const std::string& text) = 0;
  // Copies kMaskCharMapSize bytes.
  virtual void SetMaskCharMap(const char* map) = 0;
  virtual void SetBooleanCaptions(const std::string& text) = 0;
  virtual void SetUseDisclaimer(bool value) = 0;
  virtual void SetUseDisclaimerBusiness(bool value) = 0;
  virtual void SetUseFooter(bool value) = 0;
  virtual void SetUseHeader(bool value) = 0;

 protected:
  ~IKBLanguageSet() = default;
};
