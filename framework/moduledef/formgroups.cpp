/*
 * Reads and writes category and division records field by field, in the same order both ways,
 * while the index list packs each number into the item pointer itself, so it has no records to
 * allocate or free.
 */
#include "framework/moduledef/formgroups.h"

#include <cstdint>

#include "framework/filer.h"

namespace {

constexpr int64_t kIndexValueSize = 4;

}  // namespace

// ---- TCategoryList ----

void* TCategoryList::ReadItem(TKBFiler& filer) {
  // Held here until both fields are read, so a read that throws frees the half-filled record.
  auto category = MakeRecord<TCategoryInfo>();
  category->Name = filer.ReadString();
  category->CategoryFlags = filer.ReadInt32();
  return category.release();
}

void TCategoryList::WriteItem(TKBFiler& filer, void* item) {
  auto* category = static_cast<TCategoryInfo*>(item);
  filer.WriteString(category->Name);
  filer.WriteInt32(category->CategoryFlags);
}

// ---- TDivisionList ----

void* TDivisionList::ReadItem(TKBFiler& filer) {
  auto division = MakeRecord<TDivisionInfo>();
  division->Name = filer.ReadString();
  filer.Read(division->Data, sizeof division->Data);
  return division.release();
}

void TDivisionList::WriteItem(TKBFiler& filer, void* item) {
  auto* division = static_cast<TDivisionInfo*>(item);
  filer.WriteString(division->Name);
  filer.Write(division->Data, sizeof division->Data);
}

// ---- TIndexList ----

TIndexList::TIndexList() { SetOwnership(kOwnsNothing); }

void TIndexList::Load(TKBFiler& filer) {
  int32_t count = filer.ReadInt32();
  if (count <= 0) return;
  // Checked before any room is made: with 10 bytes left, 10 / 4 = 2, so a count of 3 is refused.
  // Subtracting Count() keeps the sum below from overflowing.
  if (count > filer.Remaining() / kIndexValueSize || count > kMaxCount - Count()) throw EReadError();
  SetCapacity(Count() + count);
  for (int32_t i = 0; i < count; ++i) Add(filer.ReadInt32());
}

void TIndexList::Save(TKBFiler& filer) {
  filer.WriteInt32(Count());
  for (int32_t i = 0; i < Count(); ++i) filer.WriteInt32(Value(i));
}

std::int32_t TIndexList::Value(std::int32_t index) const {
  // Undoes the cast in Add, which widens with the sign, so -1 comes back as -1.
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(At(index)));
}

std::int32_t TIndexList::Add(std::int32_t formNumber) {
  return Insert(reinterpret_cast<void*>(static_cast<intptr_t>(formNumber)));
}
