#include "framework/moduledef/combination.h"

#include "framework/filer.h"

TCombinationList::TCombinationList() { SetOwnership(kOwnsRecords); }

void* TCombinationList::ReadItem(TKBFiler& filer) {
  auto group = MakeRecord<TCombinationGroup>();
  group->Shared = filer.ReadUInt8();
  ReadXRefs(filer, group->Links);
  ReadGroupIds(filer, group->GroupIds);
  return group.release();
}

void TCombinationList::WriteItem(TKBFiler& filer, void* item) {
  const TCombinationGroup& group = *static_cast<TCombinationGroup*>(item);
  filer.WriteUInt8(group.Shared);
  WriteXRefs(filer, group.Links);
  WriteGroupIds(filer, group.GroupIds);
}
