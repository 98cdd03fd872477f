/*
 * Keeps a client's stored values in key order and moves them to and from the return file. Loading
 * adds each item through AddItem, which searches with Compare; the lookups, RemoveCopy and the
 * grouping in Save all depend on the order this gives. Save writes neighbouring items of one form
 * as a run under the form's name, and Load turns that name back into the number the current
 * definitions give it. The owner supplies both the file version and those definitions.
 */
#include "module/client/snapshot.h"

#include <cstring>
#include <vector>

#include "framework/filer.h"
#include "framework/moduledef/datastructure.h"
#include "framework/object.h"
#include "framework/stream.h"
#include "module/client/clientdefs.h"

namespace {

// An item record takes at least this many bytes: kind, key, amount, an
// empty text and the choice.
constexpr std::int64_t kMinItemBytes = 1 + 8 + 8 + 2 + 1;
// A code of the old layout holds the form in its ten-thousands.
constexpr std::int32_t kOldCodeFormFactor = 10000;

// Code is stored as raw bytes without a length, so the size of that array is part of the file
// format.
void ReadFieldKey(TKBFiler& filer, TFieldKey& key) {
  key.Form = filer.ReadInt16();
  filer.Read(key.Code, sizeof key.Code);
}

void WriteFieldKey(TKBFiler& filer, const TFieldKey& key) {
  filer.WriteInt16(key.Form);
  filer.Write(key.Code, sizeof key.Code);
}

// A run's item count: from 0 up to what is left of the snapshot and of the
// stream.
std::int32_t CheckedCount(std::int32_t count, std::int32_t left, TKBFiler& filer) {
  // The stream test is rough and allows one item more than fits: with 40 bytes left, 40 / 20 + 1
  // lets a count of 3 pass.
  if (count < 0 || count > left || count > filer.Remaining() / kMinItemBytes + 1) throw EReadError();
  return count;
}

}  // namespace

TSnapShot::TSnapShot(TClientListOwner* owner) : owner_(owner) {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesIgnore);
}

// The kind is compared first, so the items by key stand before the items by reference, and within
// a kind only the identity that kind uses counts. Save needs this to find its runs as neighbours.
int TSnapShot::Compare(Key key1, Key key2) {
  const auto& a = *static_cast<const TSnapShotItem*>(key1);
  const auto& b = *static_cast<const TSnapShotItem*>(key2);
  if (a.ItemKind != b.ItemKind) return a.ItemKind < b.ItemKind ? -1 : 1;
  if (a.ItemKind == kSnapItemByRef) return CompareGroupRefs(a.Reference, b.Reference);
  return CompareFieldKeys(a.FieldKey, b.FieldKey);
}

void TSnapShot::AddItem(TRecordPtr<TSnapShotItem> item) {
  std::int32_t index = 0;
  if (Search(item.get(), index)) return;
  InsertAt(index, item.get());
  // Released only after the insert, so that an insert that throws still frees the record.
  item.release();
}

TSnapShotItem TSnapShot::FindItemByRef(const TQReference& ref) {
  TSnapShotItem key;
  key.ItemKind = kSnapItemByRef;
  key.Reference = ref;
  std::int32_t index = 0;
  return Search(&key, index) ? *Item(index) : TSnapShotItem{};
}

TSnapShotItem TSnapShot::FindItemByKey(const TFieldKey& fieldKey) {
  TSnapShotItem key;
  // ItemKind keeps its default, by key, so an item held by reference cannot match.
  key.FieldKey = fieldKey;
  std::int32_t index = 0;
  return Search(&key, index) ? *Item(index) : TSnapShotItem{};
}

void TSnapShot::RemoveCopy(std::int16_t form, std::uint8_t copy) {
  TSnapShotItem key;
  key.ItemKind = kSnapItemByRef;
  key.Reference = MakeQReference(form, copy, 0, 0, 0);
  std::int32_t index = 0;
  // Only the place matters, not the result: the walk starts at index whether or not that exact
  // reference is stored.
  Search(&key, index);
  while (index < Count() && Item(index)->ItemKind == kSnapItemByRef && Item(index)->Reference.Form == form) {
    TSnapShotItem* item = Item(index);
    if (item->Reference.Copy == copy) {
      FreeAt(index);
      // The next item has moved into this index, so index must not advance.
      continue;
    }
    // Changing a key in place keeps the order, because the later copies of the form all move by
    // one: removing copy 2 from 1, 2, 3, 4 leaves 1, 2, 3.
    if (item->Reference.Copy > copy) --item->Reference.Copy;
    ++index;
  }
}

void TSnapShot::Load(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  FreeAll();
  SnapKind = filer.ReadUInt8();
  if (version < kVersionWideFlags) {
    LoadOldLayout(filer, version);
    return;
  }
  Number = filer.ReadInt32();
  TakenAt = filer.ReadDouble();
  Caption = filer.ReadString();
  Comment = version >= kVersionClientFlags ? filer.ReadString() : std::string();
  std::int32_t left = filer.ReadInt32();
  if (left <= 0) return;
  // Checked before SetCapacity, so that a damaged count cannot reserve far more than the stream
  // could hold.
  CheckedCount(left, left, filer);
  SetCapacity(left);
  TClientDefinitions& defs = owner_->Definitions();
  while (left > 0) {
    const std::int32_t run = CheckedCount(filer.ReadInt32(), left, filer);
    // An empty run has no name after it; the next Int32 is already the next run's length.
    if (run == 0) continue;
    const std::string name = filer.ReadString();
    const std::int32_t form = name.empty() ? -1 : defs.FindGroupNumber(name);
    for (std::int32_t i = 0; i < run; ++i) {
      // Read even when the form is unknown, since its bytes must be consumed to reach the next
      // item.
      TRecordPtr<TSnapShotItem> item = ReadItemRecord(filer, static_cast<std::int16_t>(form));
      // A reference to a form this module does not know is dropped.
      if (item->ItemKind != kSnapItemByRef || form >= 0) AddItem(std::move(item));
    }
    // Dropped items and duplicates count too: the total is what was stored, not what was kept.
    left -= run;
  }
}

void TSnapShot::LoadOldLayout(TKBFiler& filer, std::int32_t version) {
  // The stored rule is read only to get past its byte; the snapshot's own rule is put back at
  // once.
  SetDuplicates(filer.ReadUInt8());
  SetDuplicates(kDuplicatesIgnore);
  ReadOwnership(filer);
  const std::int32_t count = filer.ReadInt32();
  if (count <= 0) return;
  // The smallest item here takes 12 bytes, an Int32 code and an Int64 amount.
  if (count > filer.Remaining() / 12 + 1) throw EReadError();
  for (std::int32_t i = 0; i < count; ++i) {
    auto item = MakeRecord<TSnapShotItem>();
    const std::int32_t code = filer.ReadInt32();
    // Code 20145 gives form 2 and code 145. The item keeps the by-key kind, as this layout holds
    // no references.
    item->FieldKey = MakeFieldKey(static_cast<std::int16_t>(code / kOldCodeFormFactor), code % kOldCodeFormFactor);
    item->Amount = filer.ReadAmount();
    if (version >= kVersionLastObsoleteItems) {
      item->Text = filer.ReadString();
      item->Choice = filer.ReadUInt8();
    }
    AddItem(std::move(item));
  }
}

TRecordPtr<TSnapShotItem> TSnapShot::ReadItemRecord(TKBFiler& filer, std::int16_t form) {
  auto item = MakeRecord<TSnapShotItem>();
  item->ItemKind = filer.ReadUInt8();
  // The kind decides how many bytes follow, so nothing after an unknown one could be read.
  if (item->ItemKind > kSnapItemByRef) throw EReadError();
  ReadFieldKey(filer, item->FieldKey);
  if (item->ItemKind == kSnapItemByRef) {
    item->Reference.Form = form;
    item->Reference.Copy = filer.ReadUInt8();
    item->Reference.Row = filer.ReadInt16();
    item->Reference.Field = filer.ReadInt16();
    item->Reference.Kind = filer.ReadUInt8();
  }
  item->Amount = filer.ReadAmount();
  item->Text = filer.ReadString();
  item->Choice = filer.ReadUInt8();
  return item;
}

// Must match ReadItemRecord field for field. The reference's form is left out because the run's
// name stands for it.
void TSnapShot::WriteItemRecord(TKBFiler& filer, const TSnapShotItem& item) {
  filer.WriteUInt8(item.ItemKind);
  WriteFieldKey(filer, item.FieldKey);
  if (item.ItemKind == kSnapItemByRef) {
    filer.WriteUInt8(item.Reference.Copy);
    filer.WriteInt16(item.Reference.Row);
    filer.WriteInt16(item.Reference.Field);
    filer.WriteUInt8(item.Reference.Kind);
  }
  filer.WriteAmount(item.Amount);
  filer.WriteString(item.Text);
  filer.WriteUInt8(item.Choice);
}

// Writes the newest layout whatever version the owner reports.
void TSnapShot::Save(TKBFiler& filer) {
  filer.WriteUInt8(SnapKind);
  filer.WriteInt32(Number);
  filer.WriteDouble(TakenAt);
  filer.WriteString(Caption);
  filer.WriteString(Comment);
  filer.WriteInt32(Count());
  TClientDefinitions& defs = owner_->Definitions();
  std::int32_t start = 0;
  while (start < Count()) {
    // A run: the items keyed by field key, or the items of one group.
    const TSnapShotItem* first = Item(start);
    std::int32_t end = start + 1;
    // Two items by key, two of form 4 and one of form 7 give runs of 2, 2 and 1.
    while (end < Count() && Item(end)->ItemKind == first->ItemKind &&
           (first->ItemKind == kSnapItemByKey || Item(end)->Reference.Form == first->Reference.Form)) {
      ++end;
    }
    filer.WriteInt32(end - start);
    const TDataStructureItem* group =
        first->ItemKind == kSnapItemByRef ? defs.GetDataStructureItem(first->Reference.Form) : nullptr;
    filer.WriteString(group != nullptr ? group->Name : std::string());
    for (std::int32_t i = start; i < end; ++i) WriteItemRecord(filer, *Item(i));
    start = end;
  }
}

TSnapShotList::TSnapShotList(TClientListOwner* owner) : owner_(owner) { SetOwnership(kOwnsObjects); }

void* TSnapShotList::ReadItem(TKBFiler& filer) {
  // Held by the pointer until Load has finished, so a failed read frees the half-filled snapshot.
  auto snapShot = std::make_unique<TSnapShot>(owner_);
  snapShot->Load(filer);
  return ObjectItem(snapShot.release());
}

void TSnapShotList::WriteItem(TKBFiler& filer, void* item) { ItemObject<TSnapShot>(item)->Save(filer); }

TSnapShot* TSnapShotList::Add() {
  auto* snapShot = new TSnapShot(owner_);
  Insert(ObjectItem(snapShot));
  return snapShot;
}

void TSnapShotList::RemoveCopy(std::int16_t form, std::uint8_t copy) {
  // Older snapshots are renumbered as well, so that their references follow the client's copies.
  for (std::int32_t i = 0; i < Count(); ++i) SnapShot(i)->RemoveCopy(form, copy);
}
