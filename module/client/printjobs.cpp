/*
 * Loads and saves a client's print jobs: a list of jobs, each a list of form entries with its
 * settings. Load reads what a file of the owner's ListVersion holds, while Save writes one layout,
 * the newest, so the owner must report the newest version when those bytes are read back. After
 * the base class has read the items, each list drops those the module's definitions do not know.
 */
#include "module/client/printjobs.h"

#include <memory>

#include "framework/datamodel.h"
#include "framework/filer.h"
#include "framework/moduledef/printjob.h"
#include "framework/object.h"
#include "framework/stream.h"
#include "framework/textcrc.h"
#include "module/client/clientdefs.h"

namespace {

// The stored order of the settings S1 to S7 (indexes into Settings).
constexpr int kStoredOrder[TClientPrintJob::kSettingCount] = {0, 4, 5, 1, 6, 2, 3};
// Settings stored by every version; the rest came with version 288.
constexpr int kOldSettingCount = 5;

}  // namespace

IKBClient* TClientPrintJob::GetClient() { return owner_ ? owner_->ClientInterface() : nullptr; }

TClientPrintJob::TClientPrintJob(TClientListOwner* owner) : owner_(owner) {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesError);
}

// Entries sort by Sequence, which ReadItem counts up, so they keep the file's order. Comparing
// instead of subtracting avoids overflow.
int TClientPrintJob::Compare(Key key1, Key key2) {
  const std::int32_t a = static_cast<const TClientPrintJobEntry*>(key1)->Sequence;
  const std::int32_t b = static_cast<const TClientPrintJobEntry*>(key2)->Sequence;
  return a < b ? -1 : a > b ? 1 : 0;
}

// The file names the form by text, as numbers belong to the module. An unknown name leaves a
// negative FormNo, and the entry is still returned; Load removes it later.
void* TClientPrintJob::ReadItem(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  auto entry = MakeRecord<TClientPrintJobEntry>();
  entry->FormNo = owner_->Definitions().FindUniqueName(filer.ReadString());
  entry->CopyNo = filer.ReadInt16();
  if (version >= kVersionPrintJobEntryFlags) {
    entry->EntryFlags = filer.ReadUInt8();
    entry->EntryValue = filer.ReadInt32();
  }
  entry->EntryByteB = filer.ReadUInt8();
  entry->EntryByteA = filer.ReadUInt8();
  entry->Sequence = read_++;
  return entry.release();
}

// The fields must keep the order in which ReadItem takes them, EntryByteB before EntryByteA.
void TClientPrintJob::WriteItem(TKBFiler& filer, void* item) {
  const auto* entry = static_cast<const TClientPrintJobEntry*>(item);
  TFormInformationAbstract* def = owner_->Definitions().GetFormInfo(entry->FormNo);
  filer.WriteString(def != nullptr ? def->GetTemplateName() : std::string());
  filer.WriteInt16(entry->CopyNo);
  filer.WriteUInt8(entry->EntryFlags);
  filer.WriteInt32(entry->EntryValue);
  filer.WriteUInt8(entry->EntryByteB);
  filer.WriteUInt8(entry->EntryByteA);
}

void TClientPrintJob::Load(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  FreeAll();
  Active = filer.ReadUInt8();
  // Older files store no name for an inactive job, and reading one would eat the next job's bytes.
  // Such a job stays nameless, and the list's Load drops it.
  if (Active != 0 || version >= kVersionUnsortedHistory) Name = filer.ReadString();
  if (Active == 0) return;
  const int settings = version >= kVersionPrintJobSettings ? kSettingCount : kOldSettingCount;
  // The second stored value goes to Settings[4], for example. Older files fill places 0, 4, 5, 1
  // and 6, and leave 2 and 3 as they were.
  for (int i = 0; i < settings; ++i) Settings[static_cast<std::size_t>(kStoredOrder[i])] = filer.ReadInt32();
  // Older files hold one more byte here; it is read only to reach the entries.
  if (version < kVersionUnsortedHistory) filer.ReadUInt8();
  read_ = 0;
  try {
    TClientPrintJobAbstract::Load(filer);
  } catch (...) {
    // Put back on failure as on success, so what the base Load leaves in this setting does not
    // last.
    SetDuplicates(kDuplicatesError);
    throw;
  }
  SetDuplicates(kDuplicatesError);
  // Backwards, as removing an entry moves the later ones down.
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (Entry(i)->FormNo < 0) FreeAt(i);
  }
}

// An inactive job is stored as flag and name only, so its settings and entries are not kept. Load
// returns at the same point.
void TClientPrintJob::Save(TKBFiler& filer) {
  filer.WriteUInt8(Active);
  filer.WriteString(Name);
  if (Active == 0) return;
  for (int index : kStoredOrder) filer.WriteInt32(Settings[static_cast<std::size_t>(index)]);
  TClientPrintJobAbstract::Save(filer);
}

TClientPrintJobList::TClientPrintJobList(TClientListOwner* owner) : owner_(owner) { SetOwnership(kOwnsObjects); }

IKBClient* TClientPrintJobList::GetClient() { return owner_ ? owner_->ClientInterface() : nullptr; }

void* TClientPrintJobList::ReadItem(TKBFiler& filer) {
  // Held by the unique_ptr until loaded, so a read error frees the half-read job.
  auto job = std::make_unique<TClientPrintJob>(owner_);
  job->Load(filer);
  return ObjectItem(job.release());
}

void TClientPrintJobList::WriteItem(TKBFiler& filer, void* item) { ItemObject<TClientPrintJob>(item)->Save(filer); }

void TClientPrintJobList::Load(TKBFiler& filer) {
  const std::int32_t version = owner_->ListVersion();
  FreeAll();
  TClientPrintJobListAbstract::Load(filer);
  if (version >= kVersionUnsortedHistory) {
    MaxLevel = filer.ReadUInt8();
    OptionB = filer.ReadUInt8();
  }
  if (version >= kVersionPrintJobSettings) {
    OptionA = filer.ReadUInt8();
    OptionText = filer.ReadString();
    AnyFlag = filer.ReadUInt8();
  }
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const TClientPrintJob* job = Job(i);
    if (job->Name.empty() || owner_->Definitions().FindPrintJob(job->Name) == nullptr) FreeAt(i);
  }
}

void TClientPrintJobList::Save(TKBFiler& filer) {
  TClientPrintJobListAbstract::Save(filer);
  filer.WriteUInt8(MaxLevel);
  filer.WriteUInt8(OptionB);
  filer.WriteUInt8(OptionA);
  filer.WriteString(OptionText);
  filer.WriteUInt8(AnyFlag);
}

// Takes the highest StatusAfter of the active jobs: with 2, 5 and 3, where the 5 is inactive,
// MaxLevel is 3. AnyFlag is 1 when an active job takes a snapshot.
void TClientPrintJobList::RecalcFlags() {
  MaxLevel = 0;
  AnyFlag = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TClientPrintJob* job = Job(i);
    if (job->Active == 0) continue;
    const TPrintJob* def = owner_->Definitions().FindPrintJob(job->Name);
    if (def == nullptr) continue;
    if (def->StatusAfter > MaxLevel) MaxLevel = def->StatusAfter;
    if (def->TakeSnapShot) AnyFlag = 1;
  }
}

// Covers just what Save writes, so changed settings of an inactive job leave it the same. The cast
// holds because the stream is made here.
std::int32_t TClientPrintJobList::Checksum() {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  Save(filer);
  return static_cast<std::int32_t>(StreamCRC32(*static_cast<TMemoryStream*>(filer.Stream())));
}
