// The form copies present in a client: one record per form and copy with
// its selection flags, review mark and attached document, kept sorted by
// key (TFormSelectionList, which owns them) and in display order
// (TFormOrderList, which does not).
//
// Form-record list: the sorted-collection frame (duplicates byte, ownership
// byte, Int32 count), then per record, newest layout (301):
//   string  the form's unique name (mapped back to its number when read)
//   Int16   CopyNo
//   Int16   SubNo                       (from 301; always 0, read as 0)
//   UInt8   Flags                       (from 260; below 260 nine bytes
//                                        come first; below 278 two bytes follow)
//   UInt8   ReviewMark                  (from 284)
//   Int32   L, then L bytes of the document   (from 265)
// Records of forms that are no longer known are dropped on reading and
// before writing; the records of an interview section that the module's
// data no longer has (TClientListOwner::IsRetiredSection) are dropped on
// reading as what the file may hold: a section's record keeps only where
// the user has been, its figures are on the forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/collection.h"
#include "framework/fieldref.h"
#include "framework/header/fileversions.h"
#include "framework/module/formrecord.h"

class TClientListOwner;

// Owned records ordered by FormNo, CopyNo, then SubNo.
class TFormSelectionList : public TSortedCollection {
 public:
  explicit TFormSelectionList(TClientListOwner* owner);

  int Compare(Key key1, Key key2) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // Reads the list, then drops records of unknown forms, sorts again and
  // merges records of the same form and copy (flags ORed; the later one is
  // kept when it holds document bytes, else the earlier).
  void Load(TKBFiler& filer) override;
  // Whether the last Load dropped or merged a record other than one of a
  // retired section: a list its program wrote holds neither (Save drops
  // unknown forms, the list keeps one record per key), so a file without a
  // check over it was damaged.
  bool TidiedOnLoad() const { return tidiedOnLoad_; }
  // Drops records of unknown forms, then writes the list.
  void Save(TKBFiler& filer) override;

  // A record of the last Load whose sub-number was not 0: this module never
  // writes one, and the record is read as the form's own (SubNo 0), as the
  // file held it before the number was changed.
  struct TSubNumberRead {
    std::int32_t FormNo;
    std::int16_t CopyNo;
    std::int16_t SubNo;
  };
  const std::vector<TSubNumberRead>& SubNumbersRead() const { return subNumbersRead_; }

  TFileFormRecord* Record(std::int32_t index) const { return static_cast<TFileFormRecord*>(At(index)); }
  // The record of (FormNo, Copy, SubNo 0), or null.
  TFileFormRecord* Find(std::int32_t formNo, std::int16_t copy);
  void ClearAuditMarks();
  // Frees the record of the key when present, then lowers by one the copy
  // of each later record of the same form.
  void RemoveCopy(std::int32_t formNo, std::int16_t copy, std::int16_t subNo = 0);

 private:
  void Tidy();
  void DropUnknownForms();
  void MergeDuplicates();

  TClientListOwner* owner_;
  bool tidiedOnLoad_ = false;
  std::vector<TSubNumberRead> subNumbersRead_;
  // Records of retired sections read by the Load running.
  std::int32_t retiredRead_ = 0;
};

// The same records (not owned) ordered by OrderKey, FormNo, then CopyNo.
class TFormOrderList : public TSortedCollection {
 public:
  TFormOrderList();

  int Compare(Key key1, Key key2) override;
  TFileFormRecord* Record(std::int32_t index) const { return static_cast<TFileFormRecord*>(At(index)); }
  // Removes the record found by its key, without freeing it.
  void Remove(TFileFormRecord* record);
};
