#include "framework/moduledef/tutorialsection.h"

#include "framework/filer.h"
#include "framework/stream.h"

TTutorialSection::TTutorialSection() : FirstField(NoQReference()) { Kind = kFormKindSection; }

TTutorialSection::~TTutorialSection() = default;

TQReference TTutorialSection::GetFirstQReference() { return FirstField; }
std::string TTutorialSection::GetText1() { return {}; }
bool TTutorialSection::IsMultiCopy() { return false; }

std::int16_t TTutorialSection::GetGroupId() {
  if (GroupId < 0 && parent_ != nullptr) return parent_->GetGroupId();
  return GroupId;
}

std::int16_t TTutorialSection::GetCategory() { return 0; }
std::int16_t TTutorialSection::GetOrderKey() { return Order; }
std::int16_t TTutorialSection::GetAttribute8() { return 0; }
std::uint8_t TTutorialSection::GetFlags() { return 1; }
void TTutorialSection::GetGroupIds(TGroupIDList& list) { list.clear(); }
std::int16_t TTutorialSection::GetCategoryBits() { return -1; }
std::uint8_t TTutorialSection::GetFormKind() { return kFormKindSection; }
std::int16_t TTutorialSection::GetAttribute14() { return 0; }
std::uint8_t TTutorialSection::GetAttribute13() { return 0; }
std::int16_t TTutorialSection::GetAttribute16() { return -1; }
std::int16_t TTutorialSection::GetAttribute18() { return 0; }
std::int16_t TTutorialSection::GetLanguage() { return 0; }
std::string TTutorialSection::GetTitleExpression() { return Title; }
std::uint8_t TTutorialSection::GetAttribute20() { return 0; }
std::int16_t TTutorialSection::GetAttribute21() { return 0; }
std::int16_t TTutorialSection::GetAttribute23() { return 0; }
std::int16_t TTutorialSection::GetAttribute25() { return 0; }
std::int16_t TTutorialSection::GetAttribute27() { return 0; }
std::int16_t TTutorialSection::GetAttribute29() { return 0; }
std::int32_t TTutorialSection::GetAttribute31() { return -1; }
TSideBarAbstract* TTutorialSection::GetSideBar() { return nullptr; }
std::int16_t TTutorialSection::GetAttribute35() { return 0; }
TKBCollection* TTutorialSection::GetChildSections() { return children_.get(); }
std::string TTutorialSection::GetSectionText1() { return RowNoun; }

TFormInformationAbstract* TTutorialSection::FindSectionText1() {
  for (TFormInformationAbstract* section = this; section != nullptr; section = section->GetParent()) {
    if (!section->GetSectionText1().empty()) return section;
  }
  return nullptr;
}

std::int32_t TTutorialSection::GetSectionValue() { return GroupIndex; }
std::string TTutorialSection::GetSectionText2() { return CopyNoun; }

TFormInformationAbstract* TTutorialSection::FindSectionText2() {
  for (TFormInformationAbstract* section = this; section != nullptr; section = section->GetParent()) {
    if (!section->GetSectionText2().empty()) return section;
  }
  return nullptr;
}

std::int32_t TTutorialSection::GetAttribute37() { return -1; }
std::string TTutorialSection::GetConditionExpression() { return Condition; }
TFormInformationAbstract* TTutorialSection::GetParent() { return parent_; }
std::string TTutorialSection::GetPrintCondition() { return {}; }
std::string TTutorialSection::GetDefaultPrintCondition() { return {}; }
void TTutorialSection::GetQRefs(TFormQRefs& list) { list.clear(); }
std::string TTutorialSection::GetSections() { return {}; }
std::string TTutorialSection::GetTemplateName() { return Name; }
std::string TTutorialSection::GetUseExpression() { return UseExpression; }
std::string TTutorialSection::GetUserFile() { return {}; }
std::string TTutorialSection::GetDefaultUserFile() { return {}; }
bool TTutorialSection::GetUseEmbedded() { return false; }
void TTutorialSection::SetSectionValue(std::int16_t value) { Order = value; }

void TTutorialSection::SetParent(TFormInformationAbstract* parent) {
  if (parent == parent_) return;
  // The walks up the tree (GetGroupId, FindSectionText1/2) must end: a
  // damaged resource that names a descendant (or the section itself) as
  // parent leaves the section where it was.
  for (TFormInformationAbstract* above = parent; above != nullptr; above = above->GetParent()) {
    if (above == this) return;
  }
  parent_ = parent;
  if (parent == nullptr) return;
  parent->AddChildSection(this);
  ParentNumber = parent->Number;
}

void TTutorialSection::SetPrintCondition(const std::string&) {}
void TTutorialSection::SetUserFile(const std::string&) {}
void TTutorialSection::SetUseEmbedded(bool) {}

void TTutorialSection::AddChildSection(TFormInformationAbstract* section) {
  if (!children_) {
    children_ = std::make_unique<TKBCollection>();
    children_->SetOwnership(kOwnsNothing);
  }
  section->SetSectionValue(static_cast<std::int16_t>(children_->Count()));
  children_->Insert(ObjectItem(section));
}

void TTutorialSection::ReadDefinition(TKBFiler& filer) { ReadDefinitionViewing(filer, {}); }

void TTutorialSection::ReadDefinitionViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed) {
  Number = filer.ReadInt32();
  HelpContext = filer.ReadInt32();
  if (viewed.empty()) {
    SetCaption(filer.ReadString());
  } else {
    // Made when first asked for.
    storedCaption_ = ReadDefinitionText(filer, viewed);
    names_.reset();
    namesUnread_ = true;
  }
  filer.Read(&FirstField, sizeof FirstField);
  GroupId = filer.ReadInt16();
  Order = static_cast<std::int16_t>(filer.ReadInt32());
  GroupIndex = filer.ReadInt32();
  RowNoun.clear();
  CopyNoun.clear();
  if (GroupIndex >= 0) {
    RowNoun = ReadDefinitionText(filer, viewed);
    CopyNoun = ReadDefinitionText(filer, viewed);
  }
  Condition = ReadDefinitionText(filer, viewed);
  Title = ReadDefinitionText(filer, viewed);
  Name = ReadDefinitionText(filer, viewed);
  UseExpression = ReadDefinitionText(filer, viewed);
  ParentNumber = filer.ReadInt32();
}

void TTutorialSection::ReadNames() const {
  namesUnread_ = false;
  if (!storedCaption_.empty()) OwnNames().Caption = storedCaption_.View();
}

void TTutorialSection::WriteDefinition(TKBFiler& filer) {
  filer.WriteInt32(Number);
  filer.WriteInt32(HelpContext);
  filer.WriteString(Caption());
  filer.Write(&FirstField, sizeof FirstField);
  filer.WriteInt16(GroupId);
  filer.WriteInt32(Order);
  filer.WriteInt32(GroupIndex);
  // Nouns are stored only for a repeating section; a non-repeating one
  // cannot keep them.
  if (GroupIndex >= 0) {
    filer.WriteString(RowNoun);
    filer.WriteString(CopyNoun);
  }
  filer.WriteString(Condition);
  filer.WriteString(Title);
  filer.WriteString(Name);
  filer.WriteString(UseExpression);
  filer.WriteInt32(ParentNumber);
}

std::unique_ptr<TStream> TTutorialSection::OpenPageStream(int, bool) { return nullptr; }
