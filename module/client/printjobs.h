// A client's print jobs: the forms and copies each of the module's print
// jobs prints for this return, with the job's settings.
//
// Print-job record, newest layout:
//   UInt8   Active
//   string  Name                  (always from 279; before only when Active)
//   when Active:
//     Int32 S1, S5, S6, S2, S7    then S3, S4 (from 288); below 279 one
//                                 more byte, dropped
//     the entries as a sorted collection (duplicates byte, ownership byte,
//     Int32 count), each: the form's unique name, Int16 CopyNo, UInt8
//     EntryFlags, Int32 EntryValue (those two from 291), UInt8 EntryByteB,
//     UInt8 EntryByteA
// Print-job list: the jobs as a collection (ownership byte, Int32 count,
// records), then UInt8 MaxLevel, UInt8 OptionB (from 279), UInt8 OptionA,
// string OptionText, UInt8 AnyFlag (from 288).
#pragma once

#include <cstdint>

#include "framework/datamodel.h"
#include "framework/header/fileversions.h"

class TClientListOwner;

// Entries (records) ordered by Sequence; a taken Sequence raises
// "Duplicate Object index".
class TClientPrintJob : public TClientPrintJobAbstract {
 public:
  explicit TClientPrintJob(TClientListOwner* owner);

  // The owning client's interface.
  IKBClient* GetClient() override;
  int Compare(Key key1, Key key2) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

 private:
  TClientListOwner* owner_;
  std::int32_t read_ = 0;  // entries read so far: the next Sequence
};

// The jobs (objects), owned, in their order.
class TClientPrintJobList : public TClientPrintJobListAbstract {
 public:
  explicit TClientPrintJobList(TClientListOwner* owner);

  // The owning client's interface.
  IKBClient* GetClient() override;
  // The CRC-32 of the list as Save writes it.
  std::int32_t Checksum() override;
  // MaxLevel: the highest status-after of the active jobs' definitions;
  // AnyFlag: whether any of them takes a snapshot.
  void RecalcFlags() override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // Reads the list, then frees the jobs without a name or a definition.
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  TClientPrintJob* Job(std::int32_t index) const { return ItemObject<TClientPrintJob>(At(index)); }

 private:
  TClientListOwner* owner_;
};
