/*
 * Keeps a client's events in date order and converts them to and from their stored form. Compare
 * expects the pointers to DateTime that KeyOf returns. ReadItem follows the version given by
 * SetLoadVersion, while WriteItem writes every field regardless of it.
 */
#include "framework/header/history.h"

#include <cmath>

#include "framework/filer.h"
#include "framework/object.h"

TClientHistory::TClientHistory() {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesAllow);
}

int TClientHistory::Compare(Key key1, Key key2) {
  const double a = *static_cast<const double*>(key1);
  const double b = *static_cast<const double*>(key2);
  // Two NaNs are equal and a single NaN is lower; plain < and > would make NaN equal to every date
  // and break the ordering.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? -1 : 1);
  return a > b ? 1 : (a < b ? -1 : 0);
}

TSortedCollection::Key TClientHistory::KeyOf(void* item) { return &static_cast<TClientHistoryRecord*>(item)->DateTime; }

void* TClientHistory::ReadItem(TKBFiler& filer) {
  auto record = MakeRecord<TClientHistoryRecord>();
  record->Action = filer.ReadUInt8();
  record->DateTime = filer.ReadDouble();
  char initials[1 + kMaxPreparerInitial];
  filer.Read(initials, sizeof initials);
  const auto length = static_cast<uint8_t>(initials[0]);
  // A length byte of 9 or more would make assign read past the array.
  if (length > kMaxPreparerInitial) throw EReadError();
  record->PreparerInitial.assign(initials + 1, length);
  // Version 275 holds only the Tag, 283 all three fields.
  if (loadVersion_ >= kVersionHistoryComments) {
    record->Comment = filer.ReadString();
    record->Elapsed = filer.ReadInt32();
  }
  if (loadVersion_ >= kVersionHistoryTags) record->Tag = filer.ReadInt32();
  return record.release();
}

void TClientHistory::WriteItem(TKBFiler& filer, void* item) {
  const auto& record = *static_cast<TClientHistoryRecord*>(item);
  filer.WriteUInt8(record.Action);
  filer.WriteDouble(record.DateTime);
  char initials[1 + kMaxPreparerInitial] = {};
  const std::size_t length = record.PreparerInitial.copy(initials + 1, kMaxPreparerInitial);
  initials[0] = static_cast<char>(length);
  filer.Write(initials, sizeof initials);
  filer.WriteString(record.Comment);
  filer.WriteInt32(record.Elapsed);
  filer.WriteInt32(record.Tag);
}
