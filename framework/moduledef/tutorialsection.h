// One section of the guided interview: a page with a title, a condition that
// decides whether it applies and, for repeating sections, the group whose
// copies or rows it repeats over. Sections live in the form-information list
// beside the form definitions (kind 11) and are linked into a tree by their
// parent numbers once the list is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"
#include "framework/moduledef/definitiontext.h"
#include "framework/moduledef/formentry.h"

class TTutorialSection : public TFormInformationEntry, public TViewingDefinition {
 public:
  TTutorialSection();
  ~TTutorialSection() override;

  // Number, HelpContext and Caption are the common fields of the base.
  TQReference FirstField;          // where the section starts; Form -1 none
  std::int16_t GroupId = -1;       // copy family of the repeated group; -1 none
  std::int16_t Order = 0;          // position among the parent's children
  TDefinitionText RowNoun;         // one row of the repeated group
  TDefinitionText Condition;       // the section applies when true (empty: always)
  std::int32_t GroupIndex = -1;    // the repeated group's number; -1 no repeat
  TDefinitionText Title;           // expression giving the section's title
  TDefinitionText CopyNoun;        // one copy of the repeated group
  TDefinitionText Name;            // the section's unique name
  TDefinitionText UseExpression;   // stored and handed out unchanged
  std::int32_t ParentNumber = -1;  // -1 for a root

  TQReference GetFirstQReference() override;
  // GroupId, or when negative the parent's answer.
  std::int16_t GetGroupId() override;
  std::int16_t GetOrderKey() override;
  std::string GetTitleExpression() override;
  // The child sections in linking order (not owned); null before the first.
  TKBCollection* GetChildSections() override;
  std::string GetSectionText1() override;
  // The nearest section, this one or an ancestor, with a RowNoun; null none.
  TFormInformationAbstract* FindSectionText1() override;
  std::int32_t GetSectionValue() override;
  std::string GetSectionText2() override;
  // The nearest section, this one or an ancestor, with a CopyNoun; null none.
  TFormInformationAbstract* FindSectionText2() override;
  std::string GetConditionExpression() override;
  TFormInformationAbstract* GetParent() override;
  std::string GetTemplateName() override;
  std::string GetUseExpression() override;
  // Sets Order.
  void SetSectionValue(std::int16_t value) override;
  // Makes the definition the parent and adds this section to its children;
  // ParentNumber becomes its Number. A parent whose own ancestors include
  // this section would close a loop and is refused (nothing changes).
  void SetParent(TFormInformationAbstract* parent) override;
  // Appends the child; its Order becomes its position.
  void AddChildSection(TFormInformationAbstract* section) override;
  // The stored form that follows the list's Number and kind byte.
  void ReadDefinition(TKBFiler& filer) override;
  void ReadDefinitionViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed) override;
  void WriteDefinition(TKBFiler& filer) override;
  // A section's page is opened by its number through the form set: null.
  std::unique_ptr<TStream> OpenPageStream(int source, bool readOnly) override;

 protected:
  void ReadNames() const override;
  // A section has no short name.
  std::string_view UnreadShortName() const override { return {}; }
  // The same for every section: its kind, flags 1, and -1 for the
  // category bits, image, schedule page and interview section.
  const TFormAttributes& FormAttributes() const override;

 private:
  TDefinitionText storedCaption_;  // the caption as stored, while it is unread
  TFormInformationAbstract* parent_ = nullptr;
  std::unique_ptr<TKBCollection> children_;  // not owning
};
