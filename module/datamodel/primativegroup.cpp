/*
 * Keeps what page, table and container groups share: the key that places a group in the return,
 * its client, and the rarely used attachments and links. A concrete class builds itself first and
 * then calls RegisterWithClient, which puts a named group into the client's collection. Questions
 * about the data-structure item go to the client with the group index, so they have an answer only
 * once SetGroupIndex or the concrete class has assigned one. Attachments and links sit behind
 * extras_, which stays null until something needs a place there.
 */
#include "module/datamodel/primativegroup.h"

#include "framework/errors.h"
#include "framework/moduledef/datastructure.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

TPrimativeGroup::TPrimativeGroup(TGroupStructure structure, TGroupClient* client, TGroupName name, std::int16_t numbers,
                                 std::int16_t texts, std::int16_t choices)
    : name_(std::move(name)),
      client_(client),
      definedNumbers_(numbers),
      definedTexts_(texts),
      definedChoices_(choices),
      structure_(structure) {
  if (client_ != nullptr) key_.ClientNo = client_->GetClientNumber();
}

// The other groups hold back links to this one, which would dangle if it went without removing
// them. A virtual call in a destructor does not reach an override in a derived class, whose part
// is already gone.
TPrimativeGroup::~TPrimativeGroup() { RemoveLinks(kRemoveAllLinks); }

void TPrimativeGroup::RegisterWithClient(bool registerGroup) {
  // Rows and copies have no name and are owned by their container, so they stop here.
  if (client_ == nullptr || name_.Empty() || !registerGroup) return;
  TGroupCollection& groups = client_->GetGroups();
  std::int32_t index = groups.Insert(ObjectItem(this));
  // A collection that ignores duplicates would leave this group unowned.
  if (groups.Group(index) != this) throw EListError("Duplicate Object index");
}

HRESULT TPrimativeGroup::QueryInterface(const GUID& iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IUnknown::kIid) {
    *object = static_cast<IUnknown*>(static_cast<IPrimativeGroup*>(this));
    // No AddRef is needed before handing the pointer out, because these groups are not counted.
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

std::uint8_t TPrimativeGroup::GetMarker() {
  if (GroupIndex() < 0 || client_ == nullptr) return 0;
  const TDataStructureItem* item = client_->GetDataStructureItem(GroupIndex());
  return item != nullptr ? item->Attributes.Marker : 0;
}

void TPrimativeGroup::SetClientNo(std::int16_t clientNo) { key_.ClientNo = clientNo; }

void TPrimativeGroup::SetCopyNo(std::int16_t copyNo) { key_.CopyNo = copyNo; }

void TPrimativeGroup::SetGroupIndex(std::int16_t index) {
  if (index == GroupIndex()) return;
  // The index must be in place first: ApplyDefaults in TSingleGroup looks the defaults up by
  // GroupIndex. An unchanged index returns above, so that values already entered are not
  // overwritten with defaults.
  key_.GroupIndex = index;
  ApplyDefaults();
}

TQReference TPrimativeGroup::MakeFieldRef(std::int16_t field, std::uint8_t kind) const {
  // Only the low byte of the copy fits the reference: copy 3 stays 3, copy -1 becomes 255 and copy
  // 256 becomes 0.
  return MakeQReference(GroupIndex(), static_cast<std::uint8_t>(CopyNo() & 0xFF),
                        RowNo() < 0 ? std::int16_t{0} : RowNo(), field, kind);
}

std::int16_t TPrimativeGroup::GetGroupId() {
  if (client_ == nullptr || GroupIndex() < 0) return -1;
  const TDataStructureItem* item = client_->GetDataStructureItem(GroupIndex());
  return item != nullptr ? item->Attributes.GroupId : -1;
}

void TPrimativeGroup::DeleteFromTable() {
  if (client_ != nullptr) client_->DeleteRow(GroupIndex(), CopyNo(), RowNo());
}

void TPrimativeGroup::CollectAttachments(TKBCollection& list) {
  const TAttachmentCollection* attachments = Attachments();
  if (!attachments) return;
  for (std::int32_t i = 0; i < attachments->Count(); ++i) list.Insert(ObjectItem(attachments->Item(i)));
}

// Defined here because the header only forward-declares TAttachmentCollection, and unique_ptr
// needs the complete type to delete it.
TPrimativeGroup::TGroupExtras::~TGroupExtras() = default;

TPrimativeGroup::TGroupExtras& TPrimativeGroup::Extras() {
  if (!extras_) extras_ = std::make_unique<TGroupExtras>();
  return *extras_;
}

void TPrimativeGroup::FreeAttachments() {
  if (extras_) extras_->Attachments.reset();
}

void TPrimativeGroup::SetLinkFixUps(std::unique_ptr<TLinkFixUpCollection> fixUps) {
  // Clearing fix-ups that were never set must not allocate the extras; a null with extras present
  // does clear them.
  if (!fixUps && !extras_) return;
  Extras().LinkFixUps = std::move(fixUps);
}

std::string TPrimativeGroup::ItemName(const TPrimativeGroup& group) const {
  for (TGroupClient* client : {client_, group.client_}) {
    if (client == nullptr) continue;
    if (const TDataStructureItem* item = client->GetDataStructureItem(group.GroupIndex())) return item->Name;
  }
  return {};
}
