/*
 * Holds a field's note, flags and optional worksheet, and keeps a group's attachments sorted by
 * key. The setters report real changes through Changed to the owner's client, whereas Load assigns
 * the members directly and so does not mark the file modified. Attachments without an owner or
 * client still work, with an empty caption and nothing to notify.
 */
#include "module/datamodel/attachment.h"

#include "framework/errors.h"
#include "framework/filer.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/singlegroup.h"

std::uint8_t TAttachment::GetFieldRef(TQReference& ref) {
  ref = MakeQReference(-1, 0, 0, Key.Field, Key.Kind);
  if (Owner != nullptr) {
    ref.Form = Owner->GroupIndex();
    // Only the low byte fits the reference: copy 257 is given as 1.
    ref.Copy = static_cast<std::uint8_t>(Owner->CopyNo() & 0xFF);
    ref.Row = Owner->RowNo();
  }
  return Key.Kind;
}

std::string TAttachment::GetCaption() {
  if (Owner == nullptr || Owner->Client() == nullptr) return {};
  TQReference ref;
  GetFieldRef(ref);
  std::string caption = Owner->Client()->GetFieldDescription(ref);
  return caption.empty() ? Owner->Client()->GetFieldCode(ref) : caption;
}

void TAttachment::SetNoteText(const std::string& note) {
  if (note == Note) return;
  Note = note;
  Changed();
}

void TAttachment::SetOptionFlags(std::uint8_t flags) {
  if (flags == Flags) return;
  Flags = flags;
  Changed();
}

void TAttachment::SetWorksheet(std::unique_ptr<TKBSpreadCalcData> worksheet) {
  // Worksheets are not compared by content, so only clearing an already empty one counts as no
  // change.
  if (worksheet == nullptr && Worksheet == nullptr) return;
  Worksheet = std::move(worksheet);
  Changed();
}

void TAttachment::Changed() {
  if (Owner != nullptr && Owner->Client() != nullptr) Owner->Client()->SetModified();
}

void TAttachment::Load(TKBFiler& filer) {
  Key.Field = filer.ReadInt16();
  Key.Kind = filer.ReadUInt8();
  Flags = filer.ReadUInt8();
  std::uint8_t present = filer.ReadUInt8();
  if (present > 1) throw ECorruptData();
  Worksheet.reset();
  if (present == 1) {
    // Loaded into a local first, so a read that throws leaves Worksheet null rather than half
    // filled.
    auto worksheet = std::make_unique<TKBSpreadCalcData>();
    worksheet->Load(filer);
    Worksheet = std::move(worksheet);
  }
  Note = filer.ReadString();
}

void TAttachment::Save(TKBFiler& filer) {
  filer.WriteInt16(Key.Field);
  filer.WriteUInt8(Key.Kind);
  filer.WriteUInt8(Flags);
  filer.WriteUInt8(Worksheet ? 1 : 0);
  if (Worksheet) Worksheet->Save(filer);
  filer.WriteString(Note);
}

TAttachmentCollection::TAttachmentCollection() {
  SetOwnership(kOwnsObjects);
  SetDuplicates(kDuplicatesError);
}

// Freed here because the base destructor could no longer reach this class's FreeItem override.
TAttachmentCollection::~TAttachmentCollection() { FreeAll(); }

void TAttachmentCollection::FreeItem(void* item) { delete ItemObject<TAttachment>(item); }

// The key lies inside the item itself, so changing Key while the attachment is in the list would
// break the sort order.
TSortedCollection::Key TAttachmentCollection::KeyOf(void* item) { return &ItemObject<TAttachment>(item)->Key; }

int TAttachmentCollection::Compare(Key key1, Key key2) {
  const auto& a = *static_cast<const TAttachmentKey*>(key1);
  const auto& b = *static_cast<const TAttachmentKey*>(key2);
  // Field decides first: (3, 2) comes before (4, 0), and Kind matters only for equal fields.
  if (a.Field != b.Field) return a.Field < b.Field ? -1 : 1;
  if (a.Kind != b.Kind) return a.Kind < b.Kind ? -1 : 1;
  return 0;
}

TAttachment* TAttachmentCollection::Item(std::int32_t index) const { return ItemObject<TAttachment>(At(index)); }

TAttachment* TAttachmentCollection::Find(TAttachmentKey key) {
  std::int32_t index = 0;
  return Search(&key, index) ? Item(index) : nullptr;
}
