/*
 * Keeps one interview section as a node of a tree and moves it to and from its stored form.
 * Reading fills the fields and notes only the parent's number; SetParent makes the link and,
 * through the parent's AddChildSection, gives the section its position. GetGroupId and the two
 * Find methods climb these links for what a section lacks itself. ReadDefinitionViewing and
 * WriteDefinition must keep the same field order.
 */
#include "framework/moduledef/tutorialsection.h"

#include "framework/filer.h"
#include "framework/stream.h"

TTutorialSection::TTutorialSection() : FirstField(NoQReference()) { Kind = kFormKindInterviewSection; }

TTutorialSection::~TTutorialSection() = default;

namespace {

constexpr TFormAttributes kSectionAttributes{.Flags = 1,
                                             .CategoryBits = -1,
                                             .FormKind = kFormKindInterviewSection,
                                             .Attribute16 = -1,
                                             .Attribute31 = -1,
                                             .Attribute37 = -1};

}  // namespace

const TFormAttributes& TTutorialSection::FormAttributes() const { return kSectionAttributes; }

TQReference TTutorialSection::GetFirstQReference() { return FirstField; }

std::int16_t TTutorialSection::GetGroupId() {
  // A section with -1 under a parent with 3 returns 3; a root returns its own negative value.
  if (GroupId < 0 && parent_ != nullptr) return parent_->GetGroupId();
  return GroupId;
}

std::int16_t TTutorialSection::GetOrderKey() { return Order; }
std::string TTutorialSection::GetTitleExpression() { return Title; }
TKBCollection* TTutorialSection::GetChildSections() { return children_.get(); }
std::string TTutorialSection::GetSectionText1() { return RowNoun; }

TFormInformationAbstract* TTutorialSection::FindSectionText1() {
  for (TFormInformationAbstract* section = this; section != nullptr; section = section->GetParent()) {
    if (!section->GetSectionText1().empty()) return section;
  }
  return nullptr;
}

// Not the counterpart of SetSectionValue: this returns GroupIndex, while that one sets Order,
// which GetOrderKey returns.
std::int32_t TTutorialSection::GetSectionValue() { return GroupIndex; }
std::string TTutorialSection::GetSectionText2() { return CopyNoun; }

TFormInformationAbstract* TTutorialSection::FindSectionText2() {
  for (TFormInformationAbstract* section = this; section != nullptr; section = section->GetParent()) {
    if (!section->GetSectionText2().empty()) return section;
  }
  return nullptr;
}

std::string TTutorialSection::GetConditionExpression() { return Condition; }
TFormInformationAbstract* TTutorialSection::GetParent() { return parent_; }
std::string TTutorialSection::GetTemplateName() { return Name; }
std::string TTutorialSection::GetUseExpression() { return UseExpression; }
void TTutorialSection::SetSectionValue(std::int16_t value) { Order = value; }

void TTutorialSection::SetParent(TFormInformationAbstract* parent) {
  // Linking again to the same parent would insert this section in its children a second time.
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

void TTutorialSection::AddChildSection(TFormInformationAbstract* section) {
  if (!children_) {
    children_ = std::make_unique<TKBCollection>();
    // The parent only lists its children, so destroying it must not free them.
    children_->SetOwnership(kOwnsNothing);
  }
  // The count before the insertion is the zero-based position: a third child gets Order 2,
  // replacing the Order that was read.
  section->SetSectionValue(static_cast<std::int16_t>(children_->Count()));
  children_->Insert(ObjectItem(section));
}

void TTutorialSection::ReadDefinition(TKBFiler& filer) { ReadDefinitionViewing(filer, {}); }

void TTutorialSection::ReadDefinitionViewing(TKBFiler& filer, std::span<const std::uint8_t> viewed) {
  Number = filer.ReadInt32();
  HelpContext = filer.ReadInt32();
  // With no viewed bytes the caption is set at once; otherwise it waits in storedCaption_ until
  // ReadNames moves it into the names.
  if (viewed.empty()) {
    SetCaption(filer.ReadString());
  } else {
    // Made when first asked for.
    storedCaption_ = ReadDefinitionText(filer, viewed);
    names_.reset();
    namesUnread_ = true;
  }
  // The struct's raw bytes are the stored form, here and in WriteDefinition, so changing the
  // layout of TQReference changes the format.
  filer.Read(&FirstField, sizeof FirstField);
  GroupId = filer.ReadInt16();
  // Stored as 32 bits but kept in 16: a stored 65537 becomes 1.
  Order = static_cast<std::int16_t>(filer.ReadInt32());
  GroupIndex = filer.ReadInt32();
  // Cleared first so that an object read again keeps no old nouns when GroupIndex is negative and
  // the stream holds none.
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
  // The flag is lowered for an empty caption too, which leaves the names unmade.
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
