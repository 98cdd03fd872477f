// Snapshots: stored copies of a client's non-empty values at one moment,
// against which the variance check compares.
//
// Snapshot record, newest layout (version 287 on):
//   UInt8   SnapKind
//   Int32   Number
//   Double  TakenAt (day count)
//   string  Caption
//   string  Comment                      (from 287)
//   Int32   item count N; nothing more when 0
//   runs until N items are read:
//     Int32   run length
//     string  the data-structure name of the run's group ("" for items
//             keyed by field key)
//     items:  UInt8 ItemKind, 8 bytes FieldKey, for kind 1 the reference's
//             Copy, Row, Field, Kind (6 bytes), Int64 Amount, string Text,
//             UInt8 Choice
// Before version 282: UInt8 SnapKind, then a sorted collection of
// (Int32 code, Int64 Amount, from 277 string Text and UInt8 Choice); the
// code gives the field key (code div 10000, code mod 10000).
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"
#include "framework/header/fileversions.h"

class TClientListOwner;

// Kinds of snapshot item.
enum : std::uint8_t {
  kSnapItemByKey = 0,  // a single page's field, found by its field key
  kSnapItemByRef = 1,  // a field of a multi-copy form, found by its reference
};

// Kinds of snapshot (SnapKind).
enum : std::uint8_t {
  kSnapKindEmpty = 0,  // never compared against
  kSnapKindPeriod = 1,
  kSnapKindFiled = 2,
  kSnapKindFiledAgain = 4,
};

struct TSnapShotItem {
  std::uint8_t ItemKind = kSnapItemByKey;
  TFieldKey FieldKey;
  TQReference Reference;
  ::Amount Amount = 0;
  std::string Text;
  std::uint8_t Choice = 0;
};

// Owned items ordered by ItemKind, then by reference (kind 1) or field key
// (kind 0).
class TSnapShot : public TSnapShotAbstract {
 public:
  explicit TSnapShot(TClientListOwner* owner);

  int Compare(Key key1, Key key2) override;
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  TSnapShotItem* Item(std::int32_t index) const { return static_cast<TSnapShotItem*>(At(index)); }
  // Inserts an item in key order; an item whose key is taken is freed.
  void AddItem(TRecordPtr<TSnapShotItem> item);
  // A copy of the item of that reference or key; an all-zero item when none.
  TSnapShotItem FindItemByRef(const TQReference& ref);
  TSnapShotItem FindItemByKey(const TFieldKey& key);
  // Frees the items of that form and copy; items of later copies move down.
  void RemoveCopy(std::int16_t form, std::uint8_t copy);

  std::uint8_t SnapKind = kSnapKindEmpty;
  std::int32_t Number = 0;
  double TakenAt = 0;
  std::string Caption;
  std::string Comment;

 private:
  void LoadOldLayout(TKBFiler& filer, std::int32_t version);
  TRecordPtr<TSnapShotItem> ReadItemRecord(TKBFiler& filer, std::int16_t form);
  void WriteItemRecord(TKBFiler& filer, const TSnapShotItem& item);

  TClientListOwner* owner_;
};

// The client's snapshots, owned, in their order.
class TSnapShotList : public TKBCollection {
 public:
  explicit TSnapShotList(TClientListOwner* owner);

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  TSnapShot* SnapShot(std::int32_t index) const { return static_cast<TSnapShot*>(At(index)); }
  TSnapShot* Add();
  // RemoveCopy on every snapshot.
  void RemoveCopy(std::int16_t form, std::uint8_t copy);

 private:
  TClientListOwner* owner_;
};
