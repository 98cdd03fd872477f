// TPrimativeGroup: the base of every field group of a return (a page, a
// table row, a copy of a page, a table, a multi-copy page). It holds the
// group's identity, its change tracking, its links to other groups and its
// attachments, and implements IPrimativeGroup. Field values live only in
// TSingleGroup.
//
// Groups are not reference-counted: AddRef and Release answer 0 and the
// owner (the client's group collection, a table, a multi-copy page) frees
// the group.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/fieldref.h"
#include "framework/module/isinglegroup.h"
#include "framework/object.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupname.h"
#include "module/datamodel/links.h"

class TAttachmentCollection;
class TExpandingGroup;
class TGroupClient;
class TKBCollection;
class TKBFiler;
class TSingleGroup;
class TWriteJournal;

// Modes of RemoveLinks.
enum : std::int32_t {
  kRemoveAllLinks = 0,          // every link, in both directions
  kRemoveOtherClientLinks = 1,  // links to the other client's groups, in both directions
  kRemoveOneSidedLinks = 2,     // links the linked group does not hold back
};

// What a group is built as: a page of single fields (also a table's row and
// a page copy), a table of rows, or a container of copies.
enum class TGroupStructure : std::uint8_t { Page, Table, Copies };

class TPrimativeGroup : public TObject, public virtual IPrimativeGroup {
 public:
  ~TPrimativeGroup() override;

  // IUnknown: IPrimativeGroup has no identifier, so only IUnknown (and, in
  // TSingleGroup, ISingleGroup) is answered.
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  // --- identity ------------------------------------------------------------
  // The name of the group's data-structure item; empty for rows and copies.
  std::string_view Name() const { return name_.View(); }
  // The name as the client's group collection sorts it.
  const TGroupName& NameKey() const { return name_; }
  TGroupClient* Client() const { return client_; }
  const TLinkKey& LinkKey() const { return key_; }
  std::int16_t ClientNo() const { return key_.ClientNo; }
  // The item's position in the module's data structure; -1 until assigned.
  std::int16_t GroupIndex() const { return key_.GroupIndex; }
  // -1 for a multi-copy container.
  std::int16_t CopyNo() const { return key_.CopyNo; }
  // -1 for a table, a multi-copy container and a copy that is a page.
  std::int16_t RowNo() const { return key_.RowNo; }
  std::int32_t ChangeSource() const { return changeSource_; }
  std::int16_t DefinedNumbers() const { return definedNumbers_; }
  std::int16_t DefinedTexts() const { return definedTexts_; }
  std::int16_t DefinedChoices() const { return definedChoices_; }
  TGroupStructure Structure() const { return structure_; }
  TAttachmentCollection* Attachments() const { return extras_ ? extras_->Attachments.get() : nullptr; }
  TLinkCollection* Links() const { return extras_ ? extras_->Links.get() : nullptr; }
  TLinkFixUpCollection* LinkFixUps() const { return extras_ ? extras_->LinkFixUps.get() : nullptr; }

  // --- virtual operations --------------------------------------------------
  // OR of every source that stored a value or a flag word since its bits
  // were last cleared.
  std::int32_t GetChangeMask() override { return changeMask_; }
  // The Marker byte of the group's data-structure item; 0 without one.
  // Bit 0x8: the group is written even when empty; bit 0x2: a table shared
  // with the spouse.
  virtual std::uint8_t GetMarker();
  virtual void SetClientNo(std::int16_t clientNo);
  virtual void SetCopyNo(std::int16_t copyNo);
  // Loads the module's default values (nothing here).
  void ApplyDefaults() override {}
  // When the index differs: sets it, then ApplyDefaults.
  virtual void SetGroupIndex(std::int16_t index);
  // Removes Bits from every flag word; the change mask stays.
  virtual void ClearFlagBits(std::int32_t bits) = 0;
  // The linked group found with the other group's link key.
  virtual TPrimativeGroup* FindLinkTo(const TPrimativeGroup& group);
  // Turns the link records read from a file into links.
  virtual void ResolveLinks();
  // Appends every attachment, in order, to List (which does not own them).
  virtual void CollectAttachments(TKBCollection& list);
  // Reads the group's record written under a file-format version.
  virtual void Load(TKBFiler& filer, std::int32_t version) = 0;
  virtual void RemoveLinks(std::int32_t mode);
  // Reports the marked fields to the client's audit.
  virtual void AuditMarks() = 0;
  // Writes the group's record in the newest layout.
  virtual void Save(TKBFiler& filer) = 0;

  // --- IPrimativeGroup -----------------------------------------------------
  std::int16_t GetCopyNumber() override { return CopyNo(); }
  void SetCopyNumber(std::int16_t copy) override { SetCopyNo(copy); }
  void SetFormIndex(std::int16_t index) override { SetGroupIndex(index); }
  IPrimativeGroup* GetNamedGroup(const std::string& name) override;
  std::int32_t FindLinkedGroupIndex(const std::vector<std::int32_t>& forms, std::int32_t& copy,
                                    std::int32_t& row) override;

  // --- links ---------------------------------------------------------------
  // The linked group with that key (Index its position). Failing that, the
  // group at the key's place when it has the key's client and group index
  // and either the key's copy or a negative key copy (its row not compared):
  // so a table's key finds the first linked row of that table and copy.
  TPrimativeGroup* FindLink(const TLinkKey& key, std::int32_t& index);
  // Links the two groups both ways. Nothing when they are linked already;
  // EInvalidLink when the search falls on another group (neither side
  // changes) or when Group is this group.
  void LinkGroup(TPrimativeGroup* group);
  void RemoveLinkAt(std::int32_t index);
  std::int16_t GetLinkCount() const;
  // Removes the link found with Group's key, and its back link; returns the
  // group that was linked, or null.
  TPrimativeGroup* UnlinkGroup(const TPrimativeGroup& group);
  // UnlinkGroup for each entry from the last to the first; the result of the
  // lowest-placed entry that had a link.
  TPrimativeGroup* UnlinkGroups(const std::vector<TPrimativeGroup*>& groups);
  // The row of Table linked to this group; a new row, linked, when none.
  TSingleGroup* GetOrAddLinkedRow(TExpandingGroup& table);

  // --- helpers -------------------------------------------------------------
  // Form = GroupIndex, Copy = low byte of CopyNo, Row = RowNo or 0 when
  // negative.
  TQReference MakeFieldRef(std::int16_t field, std::uint8_t kind) const;
  // The copy family of the group's item; -1 without one.
  std::int16_t GetGroupId();
  // Asks the client to delete this row from its table.
  void DeleteFromTable();

 protected:
  // Containers number their rows and copies and stamp their change masks.
  friend class TExpandingGroup;
  friend class TMultiForm;
  // Undoes what it recorded: sources, masks and links.
  friend class TWriteJournal;

  // The client's open write journal; null when there is none (one load and
  // a compare on every write).
  TWriteJournal* Journal() const { return client_ != nullptr ? client_->Journal() : nullptr; }

  // Copies the client's number; registering with the client is left to the
  // concrete class (RegisterWithClient), once it is fully built.
  TPrimativeGroup(TGroupStructure structure, TGroupClient* client, TGroupName name, std::int16_t numbers,
                  std::int16_t texts, std::int16_t choices);

  // Adds a named group to its client's group collection when Register is
  // set. A name the collection already holds raises "Duplicate Object index".
  void RegisterWithClient(bool registerGroup);

  void SetGroupIndexOnly(std::int16_t index) { key_.GroupIndex = index; }
  void SetRowNo(std::int16_t rowNo) { key_.RowNo = rowNo; }
  void SetOwnCopyNo(std::int16_t copyNo) { key_.CopyNo = copyNo; }
  void SetOwnClientNo(std::int16_t clientNo) { key_.ClientNo = clientNo; }
  void SetChangeSourceOnly(std::int32_t source) { changeSource_ = source; }
  void AddToChangeMask(std::int32_t bits) { changeMask_ |= bits; }
  void RemoveFromChangeMask(std::int32_t bits) { changeMask_ &= ~bits; }
  std::int32_t OwnChangeMask() const { return changeMask_; }

  // The places of the attachments and the links, made on first use.
  std::unique_ptr<TAttachmentCollection>& AttachmentSlot() { return Extras().Attachments; }
  std::unique_ptr<TLinkCollection>& LinkSlot() { return Extras().Links; }
  void FreeAttachments();
  void SetLinkFixUps(std::unique_ptr<TLinkFixUpCollection> fixUps);
  // The name of the data-structure item at a group index, through this
  // group's client or else the other group's; empty when neither knows it.
  std::string ItemName(const TPrimativeGroup& group) const;

 private:
  void InsertLink(TPrimativeGroup* group);
  // Removes the entry of Group's key from Links when it is Group.
  void DropBackLink(const TPrimativeGroup& group);
  void FreeEmptyLinks();
  TGroupClient* LinkTargetClient(std::int16_t clientNo) const;

  // What few groups have, kept behind one pointer: a group is made for
  // every item of the module's data structure.
  struct TGroupExtras {
    ~TGroupExtras();
    std::unique_ptr<TAttachmentCollection> Attachments;
    std::unique_ptr<TLinkFixUpCollection> LinkFixUps;
    std::unique_ptr<TLinkCollection> Links;
  };
  TGroupExtras& Extras();

  TGroupName name_;
  TGroupClient* client_;
  std::unique_ptr<TGroupExtras> extras_;
  std::int32_t changeSource_ = 0;
  std::int32_t changeMask_ = 0;
  std::int16_t definedNumbers_;
  std::int16_t definedTexts_;
  std::int16_t definedChoices_;
  TLinkKey key_;
  // After the 16-bit members, where it takes no room of its own.
  TGroupStructure structure_;
};

// The sum of SumList(Fields) over the groups linked to Group, in link order,
// that are pages or rows of the group index with that copy (a negative copy
// accepts every copy).
Amount SumOverLinkedGroups(const TPrimativeGroup& group, std::int16_t groupIndex, std::int16_t copyNo,
                           const std::vector<std::int32_t>& fields);
