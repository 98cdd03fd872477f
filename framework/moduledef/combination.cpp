#include "framework/moduledef/combination.h"

#include <utility>

#include "framework/filer.h"

TCombinationList::TCombinationList() { SetOwnership(kOwnsRecords); }

// The groups in the block are ended here; FreeItem of the base would not
// reach them.
TCombinationList::~TCombinationList() { FreeAll(); }

void* TCombinationList::ReadItem(TKBFiler& filer) {
  TCombinationGroup group;
  group.Shared = filer.ReadUInt8();
  ReadXRefs(filer, group.Links);
  ReadGroupIds(filer, group.GroupIds);
  return block_.Make(std::move(group));
}

void TCombinationList::FreeItem(void* item) {
  if (!block_.End(item)) TKBCollection::FreeItem(item);
}

void TCombinationList::FreeAll() {
  TKBCollection::FreeAll();
  block_.Release();
}

void TCombinationList::Load(TKBFiler& filer) {
  // The ownership byte, then the count.
  if (Count() == 0) block_.Reserve(StoredRecordRoom(filer, 1, kLeastStoredItemBytes));
  TKBCollection::Load(filer);
}

void TCombinationList::WriteItem(TKBFiler& filer, void* item) {
  const TCombinationGroup& group = *static_cast<TCombinationGroup*>(item);
  filer.WriteUInt8(group.Shared);
  WriteXRefs(filer, group.Links);
  WriteGroupIds(filer, group.GroupIds);
}
