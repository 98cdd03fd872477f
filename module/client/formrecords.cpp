/*
 * Reads, writes and orders the records of a client's form copies. Load reads each record through
 * ReadItem and then tidies the list: records of unknown forms go, and the rest are sorted again
 * and merged. Save drops unknown forms too, because a record is stored under its form's name. The
 * two lists order records by different keys, and Search depends on that order, so a key field of a
 * listed record may change only in ways that keep it.
 */
#include "module/client/formrecords.h"

#include <algorithm>
#include <vector>

#include "framework/datamodel.h"
#include "framework/filer.h"
#include "framework/moduledef/recordlist.h"
#include "framework/object.h"
#include "framework/stream.h"
#include "module/client/clientdefs.h"

namespace {

// Compares instead of subtracting, since the difference of two distant Int32 values can overflow.
int CompareSigned(std::int32_t a, std::int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

int CompareKeys(const TFileFormRecord& a, const TFileFormRecord& b) {
  if (int c = CompareSigned(a.FormNo, b.FormNo)) return c;
  if (int c = CompareSigned(a.CopyNo, b.CopyNo)) return c;
  return CompareSigned(a.SubNo, b.SubNo);
}

// Bytes before the flag byte of records older than version 260.
constexpr int kOldLeadingBytes = 9;
// Bytes after the flag byte of records older than version 278.
constexpr int kOldTrailingBytes = 2;

// The buffer holds kOldLeadingBytes, so count must not exceed 9; the callers pass 9 and 2.
void SkipBytes(TKBFiler& filer, int count) {
  std::uint8_t skipped[kOldLeadingBytes];
  filer.Read(skipped, static_cast<std::size_t>(count));
}

// Empty for an unknown form, which is how DropUnknownForms recognises one.
std::string FormName(TClientDefinitions& defs, std::int32_t formNo) {
  TFormInformationAbstract* def = defs.GetFormInfo(formNo);
  return def != nullptr ? def->GetTemplateName() : std::string();
}

}  // namespace

TFormSelectionList::TFormSelectionList(TClientListOwner* owner) : owner_(owner) {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesIgnore);
}

int TFormSelectionList::Compare(Key key1, Key key2) {
  return CompareKeys(*static_cast<const TFileFormRecord*>(key1), *static_cast<const TFileFormRecord*>(key2));
}

// Fields must be read in stored order, with each version test matching the layout exactly, or
// everything after it is misread. A record of version 270, for example, has the name, CopyNo,
// Flags, two skipped bytes and the document, but no sub-number or review mark.
void* TFormSelectionList::ReadItem(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  auto record = MakeRecord<TFileFormRecord>();
  const std::string name = filer.ReadString();
  record->FormNo = owner_->Definitions().FindUniqueName(name);
  // An unknown form's record is still read to its end, to leave the filer at the next one; Tidy
  // drops it later. Retired sections are counted so that Load does not take their loss for damage.
  if (record->FormNo < 0 && owner_->IsRetiredSection(name)) ++retiredRead_;
  record->CopyNo = filer.ReadInt16();
  if (version >= kVersionFormSubNo) {
    const std::int16_t subNo = filer.ReadInt16();
    if (subNo != 0) subNumbersRead_.push_back({record->FormNo, record->CopyNo, subNo});
  }
  if (version < kVersionPrintJobs) SkipBytes(filer, kOldLeadingBytes);
  record->Flags = filer.ReadUInt8();
  if (version >= kVersionPrintJobs && version < kVersionFormNoPadding) {
    SkipBytes(filer, kOldTrailingBytes);
  }
  if (version >= kVersionFormReviewMark) record->ReviewMark = filer.ReadUInt8();
  if (version >= kVersionFormDocument) {
    const std::int32_t length = filer.ReadInt32();
    if (length > 0) {
      // Checked before the resize, so a damaged length raises instead of causing a huge
      // allocation. A length of zero or less leaves the document empty.
      if (length > filer.Remaining()) throw EReadError();
      record->DocumentData.resize(static_cast<std::size_t>(length));
      filer.Read(record->DocumentData.data(), record->DocumentData.size());
    }
  }
  return record.release();
}

void TFormSelectionList::WriteItem(TKBFiler& filer, void* item) {
  const auto* record = static_cast<const TFileFormRecord*>(item);
  // Writes the newest layout without asking for the list's version.
  filer.WriteString(FormName(owner_->Definitions(), record->FormNo));
  filer.WriteInt16(record->CopyNo);
  filer.WriteInt16(record->SubNo);
  filer.WriteUInt8(record->Flags);
  filer.WriteUInt8(record->ReviewMark);
  filer.WriteInt32(static_cast<std::int32_t>(record->DocumentData.size()));
  filer.Write(record->DocumentData.data(), record->DocumentData.size());
}

void TFormSelectionList::Load(TKBFiler& filer) {
  FreeAll();
  retiredRead_ = 0;
  subNumbersRead_.clear();
  try {
    TSortedCollection::Load(filer);
  } catch (...) {
    // What was read is kept, in key order.
    Tidy();
    throw;
  }
  const std::int32_t read = Count();
  Tidy();
  // If 10 records were held after reading and 2 were of retired sections, 8 left gives false and 7
  // gives true.
  tidiedOnLoad_ = Count() != read - retiredRead_;
}

// The stored duplicates byte is not ours to take: the list keeps one record
// per key.
void TFormSelectionList::Tidy() {
  SetDuplicates(kDuplicatesIgnore);
  DropUnknownForms();
  MergeDuplicates();
}

void TFormSelectionList::Save(TKBFiler& filer) {
  // Must precede the base Save, which writes the record count ahead of the records.
  DropUnknownForms();
  TSortedCollection::Save(filer);
}

void TFormSelectionList::DropUnknownForms() {
  TClientDefinitions& defs = owner_->Definitions();
  // Runs backwards because FreeAt moves the later records down.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    TFileFormRecord* record = Record(i);
    if (record->FormNo < 0 || FormName(defs, record->FormNo).empty()) FreeAt(i);
  }
}

// The numbers of the writer may differ from ours: sort again (stably, so
// the stored order decides between equal keys) and merge equal neighbours.
void TFormSelectionList::MergeDuplicates() {
  std::vector<TFileFormRecord*> records;
  for (std::int32_t i = 0; i < Count(); ++i) records.push_back(Record(i));
  std::stable_sort(records.begin(), records.end(),
                   [](const TFileFormRecord* a, const TFileFormRecord* b) { return CompareKeys(*a, *b) < 0; });
  // Going from the end folds a whole run of equal keys into one record. With A, B and C alike and
  // only B holding a document, C is merged into B, then A into B. SubNo is not compared.
  for (std::size_t i = records.size(); i-- > 1;) {
    TFileFormRecord* later = records[i];
    TFileFormRecord* earlier = records[i - 1];
    if (later->FormNo != earlier->FormNo || later->CopyNo != earlier->CopyNo) continue;
    const bool keepLater = !later->DocumentData.empty();
    TFileFormRecord* kept = keepLater ? later : earlier;
    TFileFormRecord* dropped = keepLater ? earlier : later;
    // Only the flags are joined; the review mark and the document are those of the kept record.
    kept->Flags |= dropped->Flags;
    DisposeRecord(dropped);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(keepLater ? i - 1 : i));
    // Whichever was erased, the survivor stands at i - 1, where the next round takes it as the
    // later one.
    records[i - 1] = kept;
  }
  // Empties the list without freeing, as the surviving records go straight back in, already in key
  // order.
  Clear();
  for (TFileFormRecord* record : records) InsertAt(Count(), record);
}

TFileFormRecord* TFormSelectionList::Find(std::int32_t formNo, std::int16_t copy) {
  TFileFormRecord key;
  key.FormNo = formNo;
  key.CopyNo = copy;
  std::int32_t index = 0;
  return Search(&key, index) ? Record(index) : nullptr;
}

void TFormSelectionList::ClearAuditMarks() {
  for (std::int32_t i = 0; i < Count(); ++i) Record(i)->AuditMarks = 0;
}

void TFormSelectionList::RemoveCopy(std::int32_t formNo, std::int16_t copy, std::int16_t subNo) {
  TFileFormRecord key;
  key.FormNo = formNo;
  key.CopyNo = copy;
  key.SubNo = subNo;
  std::int32_t index = 0;
  // Found or not, index then points at the first record after the key, since FreeAt moves the next
  // one into the gap.
  if (Search(&key, index)) FreeAt(index);
  for (; index < Count() && Record(index)->FormNo == formNo; ++index) {
    // Removing copy 1 of copies 0, 1 and 2 turns copy 2 into 1. All later copies drop by the same
    // step, so the key order holds.
    if (Record(index)->CopyNo > copy) --Record(index)->CopyNo;
  }
}

TFormOrderList::TFormOrderList() {
  SetOwnership(kOwnsNothing);
  SetDuplicates(kDuplicatesIgnore);
}

int TFormOrderList::Compare(Key key1, Key key2) {
  const auto& a = *static_cast<const TFileFormRecord*>(key1);
  const auto& b = *static_cast<const TFileFormRecord*>(key2);
  if (int c = CompareSigned(a.OrderKey, b.OrderKey)) return c;
  if (int c = CompareSigned(a.FormNo, b.FormNo)) return c;
  return CompareSigned(a.CopyNo, b.CopyNo);
}

// Search goes by key, so the pointer test keeps a different record with an equal key from being
// removed. Call this before the record is freed or its key fields change, or the search may miss
// it.
void TFormOrderList::Remove(TFileFormRecord* record) {
  std::int32_t index = 0;
  if (Search(record, index) && At(index) == record) DeleteAt(index);
}
