// A field placed on a page: an entry of the form-information list whose
// Number is the field number on the page times 65,536 plus the page's form
// number (so always above 65,535).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/datamodel.h"
#include "framework/stream.h"

class TFieldInformation : public TFormInformationAbstract {
 public:
  // Numbers above this one are field definitions.
  static constexpr std::int32_t kLastFormNumber = 65535;

  static std::int32_t MakeNumber(std::int16_t pageField, std::int16_t form) {
    return static_cast<std::int32_t>(pageField) * 65536 + static_cast<std::uint16_t>(form);
  }

  char BoxCode[6] = {0, 0, 0, 0, 0, 0};

  // The definition of the page (set by the language set after loading).
  TFormInformationAbstract* Parent() const { return parent_; }

  // Answered from Parent; without a parent, 0 or the empty text.
  std::int16_t GetGroupId() override;
  std::int16_t GetCategory() override;
  std::int16_t GetOrderKey() override;
  std::int16_t GetAttribute8() override;
  std::uint8_t GetFlags() override;
  std::uint8_t GetAttribute13() override;
  std::int16_t GetAttribute16() override;
  std::int16_t GetLanguage() override;
  std::string GetTitleExpression() override;
  std::string GetConditionExpression() override;
  // From Parent; -1 and 0 without a parent.
  std::int16_t GetCategoryBits() override;
  std::uint8_t GetFormKind() override;
  TFormInformationAbstract* GetParent() override;
  // 2.
  std::uint8_t GetAttribute20() override;
  // -1.
  std::int32_t GetAttribute31() override;
  std::int32_t GetSectionValue() override;
  std::int32_t GetAttribute37() override;

  // Everything else: empty texts and lists, 0, False, null.
  std::string GetText1() override { return {}; }
  bool IsMultiCopy() override { return false; }
  void GetGroupIds(TGroupIDList& list) override { list.clear(); }
  std::int16_t GetAttribute14() override { return 0; }
  std::int16_t GetAttribute18() override { return 0; }
  std::int16_t GetAttribute21() override { return 0; }
  std::int16_t GetAttribute23() override { return 0; }
  std::int16_t GetAttribute25() override { return 0; }
  std::int16_t GetAttribute27() override { return 0; }
  std::int16_t GetAttribute29() override { return 0; }
  TSideBarAbstract* GetSideBar() override { return nullptr; }
  std::int16_t GetAttribute35() override { return 0; }
  TKBCollection* GetChildSections() override { return nullptr; }
  std::string GetSectionText1() override { return {}; }
  TFormInformationAbstract* FindSectionText1() override { return nullptr; }
  std::string GetSectionText2() override { return {}; }
  TFormInformationAbstract* FindSectionText2() override { return nullptr; }
  std::string GetPrintCondition() override { return {}; }
  std::string GetDefaultPrintCondition() override { return {}; }
  void GetQRefs(TFormQRefs& list) override { list.clear(); }
  std::string GetSections() override { return {}; }
  std::string GetTemplateName() override { return {}; }
  std::string GetUseExpression() override { return {}; }
  std::string GetUserFile() override { return {}; }
  std::string GetDefaultUserFile() override { return {}; }
  bool GetUseEmbedded() override { return false; }
  std::unique_ptr<TStream> OpenPageStream(int, bool) override { return nullptr; }

  // Only SetParent has an effect.
  void SetParent(TFormInformationAbstract* parent) override { parent_ = parent; }
  void SetSectionValue(std::int16_t) override {}
  void SetPrintCondition(const std::string&) override {}
  void SetUserFile(const std::string&) override {}
  void SetUseEmbedded(bool) override {}
  void AddChildSection(TFormInformationAbstract*) override {}

  // DataCategories (Int32), HelpContext (Int32), RSINumber (Int16), BoxCode
  // (6 bytes), then Caption and ShortName.
  void ReadDefinition(TKBFiler& filer) override;
  void WriteDefinition(TKBFiler& filer) override;
  // The bytes a stored definition takes (what ReadDefinition reads, from
  // DataCategories to the end of ShortName); EReadError when Stored is too
  // short to hold it.
  static std::size_t StoredBytes(std::span<const std::uint8_t> stored);
  // As ReadDefinition from Stored, but the names stay unread in Stored (which
  // must outlive the entry) until they are first asked for; EReadError when
  // Stored is too short.
  void ReadInPlace(std::span<const std::uint8_t> stored);
  // HelpContext as Stored holds it (Stored checked by StoredBytes).
  static std::int32_t StoredHelpContext(std::span<const std::uint8_t> stored);

  // Shows Description (of the dictionary item the page field shows) as the
  // caption when the stored caption is empty and no description was given
  // before. While the names are unread only the view is kept: the text must
  // then outlive the entry.
  void OfferCaption(std::string_view description);

 protected:
  void ReadNames() const override;

 private:
  std::string_view OfferedCaption() const { return {offeredCaption_, offeredCaptionSize_}; }

  // The sizes first, beside BoxCode: a field definition stays small.
  std::uint32_t unreadNamesBytes_ = 0;
  std::uint32_t offeredCaptionSize_ = 0;
  TFormInformationAbstract* parent_ = nullptr;
  const std::uint8_t* unreadNames_ = nullptr;
  const char* offeredCaption_ = nullptr;
};
