/*
 * Keeps name/value pairs as owned records in the order Compare gives, which Search relies on in
 * both Get and Put. Load takes the pairs as stored and Reorder then passes each through Put, so
 * the order no longer depends on the file.
 */
#include "module/client/userdata.h"

#include "framework/filer.h"
#include "framework/object.h"
#include "platform/cp1252.h"

#include <vector>

TUserDataList::TUserDataList() {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesIgnore);
}

void* TUserDataList::ReadItem(TKBFiler& filer) {
  auto item = MakeRecord<TUserDataItem>();
  item->Name = filer.ReadWideString();
  item->Value = filer.ReadWideString();
  return item.release();
}

void TUserDataList::WriteItem(TKBFiler& filer, void* item) {
  const auto* pair = static_cast<const TUserDataItem*>(item);
  filer.WriteWideString(pair->Name);
  filer.WriteWideString(pair->Value);
}

int TUserDataList::Compare(Key key1, Key key2) {
  return platform::cp1252::CompareText(platform::cp1252::FromUtf16(static_cast<const TUserDataItem*>(key1)->Name),
                                       platform::cp1252::FromUtf16(static_cast<const TUserDataItem*>(key2)->Name));
}

void TUserDataList::Load(TKBFiler& filer) {
  FreeAll();
  try {
    TSortedCollection::Load(filer);
  } catch (...) {
    // What was read is kept, in name order.
    Reorder();
    throw;
  }
  Reorder();
}

void TUserDataList::Reorder() {
  // The stored record carries its own duplicates mode, so the constructor's mode is set again
  // after reading.
  SetDuplicates(kDuplicatesIgnore);
  std::vector<TUserDataItem*> read;
  for (std::int32_t i = 0; i < Count(); ++i) read.push_back(Item(i));
  Clear();
  for (TUserDataItem* pair : read) {
    // "City"=A followed by "CITY"=B leaves one pair, still spelled "City", with value B.
    Put(pair->Name, pair->Value);
    DisposeRecord(pair);
  }
}

std::u16string TUserDataList::Get(const std::u16string& name) {
  TUserDataItem key{name, {}};
  std::int32_t index = 0;
  return Search(&key, index) ? Item(index)->Value : std::u16string();
}

void TUserDataList::Put(const std::u16string& name, const std::u16string& value) {
  TUserDataItem key{name, {}};
  std::int32_t index = 0;
  // A failed Search leaves in index the place where the name belongs, so inserting there keeps the
  // order.
  if (!Search(&key, index)) InsertAt(index, NewRecord<TUserDataItem>(TUserDataItem{name, {}}));
  Item(index)->Value = value;
}
