// The answers of an entry of the form-information list, declared once. Each
// numbered attribute comes from the entry's attribute block; what an entry
// does not hold is answered as by one that holds nothing: no texts, lists,
// side bar or language, and no parent, child sections or section texts (a
// form page is no interview section). A form definition, a stored form and
// an interview section each override only what they hold.
#pragma once

#include <cstdint>
#include <string>

#include "framework/datamodel.h"
#include "framework/moduledef/formattributes.h"

class TFormInformationEntry : public TFormInformationAbstract {
 public:
  // From the attribute block.
  bool IsMultiCopy() override;
  std::int16_t GetGroupId() override;
  std::int16_t GetCategory() override;
  std::int16_t GetOrderKey() override;
  std::int16_t GetAttribute8() override;
  std::uint8_t GetFlags() override;
  std::int16_t GetCategoryBits() override;
  std::uint8_t GetFormKind() override;
  std::uint8_t GetAttribute13() override;
  std::int16_t GetAttribute14() override;
  std::int16_t GetAttribute16() override;
  std::int16_t GetAttribute18() override;
  std::uint8_t GetAttribute20() override;
  std::int16_t GetAttribute21() override;
  std::int16_t GetAttribute23() override;
  std::int16_t GetAttribute25() override;
  std::int16_t GetAttribute27() override;
  std::int16_t GetAttribute29() override;
  std::int32_t GetAttribute31() override;
  std::int16_t GetAttribute35() override;
  std::int32_t GetAttribute37() override;
  bool GetUseEmbedded() override;

  // Nothing held: empty texts and lists, no side bar, language 0.
  std::string GetText1() override { return {}; }
  std::string GetTitleExpression() override { return {}; }
  std::string GetConditionExpression() override { return {}; }
  std::string GetPrintCondition() override { return {}; }
  std::string GetDefaultPrintCondition() override { return {}; }
  std::string GetSections() override { return {}; }
  std::string GetTemplateName() override { return {}; }
  std::string GetUseExpression() override { return {}; }
  std::string GetUserFile() override { return {}; }
  std::string GetDefaultUserFile() override { return {}; }
  void GetGroupIds(TGroupIDList& list) override { list.clear(); }
  void GetQRefs(TFormQRefs& list) override { list.clear(); }
  TSideBarAbstract* GetSideBar() override { return nullptr; }
  std::int16_t GetLanguage() override { return 0; }
  void SetPrintCondition(const std::string&) override {}
  void SetUserFile(const std::string&) override {}
  void SetUseEmbedded(bool) override {}

  // No interview section: no parent, children or section texts.
  TKBCollection* GetChildSections() override { return nullptr; }
  std::string GetSectionText1() override { return {}; }
  TFormInformationAbstract* FindSectionText1() override { return nullptr; }
  std::int32_t GetSectionValue() override { return -1; }
  std::string GetSectionText2() override { return {}; }
  TFormInformationAbstract* FindSectionText2() override { return nullptr; }
  TFormInformationAbstract* GetParent() override { return nullptr; }
  void SetSectionValue(std::int16_t) override {}
  void SetParent(TFormInformationAbstract*) override {}
  void AddChildSection(TFormInformationAbstract*) override {}

 protected:
  // The entry's attribute block.
  virtual const TFormAttributes& FormAttributes() const = 0;
};
