// Building a return's print list from its client's print jobs.
#include "app/print/run/printlist.h"

#include <array>
#include <memory>

#include "app/print/run/jobfields.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/object.h"
#include "framework/sparsestrings.h"
#include "platform/cp1252.h"

namespace {

// Set 1, sequence 2 gives 0x00010002. Going through 16 unsigned bits keeps a negative sequence
// from spreading its sign into the set's half.
std::uint32_t ItemKey(const TPrintItem& item) {
  return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(item.PrintSet)) << 16) |
         static_cast<std::uint16_t>(item.Sequence);
}

bool HasBit(std::int32_t mask, int bit) { return ((static_cast<std::uint32_t>(mask) >> bit) & 1U) != 0; }

// Each job setting holds one bit per set, so this reads one column across the settings: a
// psFrenchColumn mask of 5 gives kPrintFrench to sets 0 and 2.
std::uint8_t SetFlags(const TClientPrintJobAbstract& job, int set) {
  using printjobfields::SetMask;
  std::uint8_t flags = 0;
  if (HasBit(SetMask(job, psRSIColumn), set)) flags |= kPrintRSIColumn;
  if (HasBit(SetMask(job, psFrenchColumn), set)) flags |= kPrintFrench;
  if (HasBit(SetMask(job, psReviewMarks), set)) flags |= kPrintReviewMarks;
  if (HasBit(SetMask(job, psFourPerPage), set)) flags |= kPrintFourPerPage;
  if (HasBit(SetMask(job, psDuplexSets), set)) flags |= kPrintDuplex;
  return flags;
}

// The print set a job's set joins when merging: the last one of that copy
// name, ignoring case; none for an empty name.
TPrintSetItem* FindNamedSet(TPrintSetList& sets, const std::string& name) {
  if (name.empty()) return nullptr;
  for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
    // The pointer goes into the vector and holds only until the next set is appended.
    if (platform::cp1252::CompareText(name, it->SetName) == 0) return &*it;
  }
  return nullptr;
}

// Compares the job's address, so two jobs with equal names still count as different sources.
bool HasSource(const TPrintSetItem& set, const TClientPrintJobAbstract* job) {
  for (auto it = set.Sources.rbegin(); it != set.Sources.rend(); ++it) {
    if (it->Job == job) return true;
  }
  return false;
}

// The sets that hold a copy name of the definition.
std::int32_t NamedSetMask(TPrintJob& definition) {
  std::int32_t mask = 0;
  for (std::int32_t i = 0; i < definition.CopyNames.Count(); ++i) {
    const auto* name = static_cast<TSparseStringItem*>(definition.CopyNames.At(i));
    // Keys outside 0 to 5 are skipped: they would have no place in the six-entry arrays
    // InsertItems reads, and the shift could go out of range.
    if (!name->Text.empty() && name->Key >= 0 && name->Key < kPrintSetsPerJob) mask |= 1 << name->Key;
  }
  return mask;
}

// An entry yields one item for each set present in both its own mask and the job's: entry mask 3
// with job mask 2 gives a single item, for set 1. The index and flags arrays, filled by AddJob,
// translate the job's set number into the list's print set and its flag bits.
void InsertItems(TPrintList& list, TClientPrintJobAbstract& job, std::int32_t jobMask, bool allSets,
                 const std::array<std::int16_t, kPrintSetsPerJob>& index,
                 const std::array<std::uint8_t, kPrintSetsPerJob>& flags) {
  for (std::int32_t e = 0; e < job.Count(); ++e) {
    TClientPrintJobEntry* entry = job.Entry(e);
    const std::int32_t mask = allSets ? printjobfields::AvailableSets(*entry) : printjobfields::SelectedSets(*entry);
    for (int set = 0; set < kPrintSetsPerJob; ++set) {
      if (!HasBit(mask & jobMask, set)) continue;
      auto* item = NewRecord<TPrintItem>();
      item->FormNumber = entry->FormNo;
      item->Copy = entry->CopyNo;
      item->PageRangeKind = printjobfields::PageRangeKind(*entry);
      item->PageMask = printjobfields::PageMask(*entry);
      item->Flags = flags[static_cast<std::size_t>(set)];
      // The item points into the job, so the job list must outlive the print list.
      item->JobItem = entry;
      item->SetNumber = static_cast<std::uint8_t>(set);
      item->PrintSet = index[static_cast<std::size_t>(set)];
      // The count before insertion is the next number in order of adding; with the print set in
      // the key's upper half, it keeps items of a set in that order.
      item->Sequence = static_cast<std::int16_t>(list.Count());
      list.Add(item);
    }
  }
}

// Registers all six sets of the job before inserting items, including sets that end up with none,
// so an entry in PrintSets doesn't mean that something prints in it.
void AddJob(TPrintList& list, TClientPrintJobAbstract& job, const TPrintJobSource& source, bool mergeSets,
            bool allSets) {
  if (!printjobfields::Selected(job)) return;
  TPrintJob* definition = source.FindPrintJob(job.Name);
  if (definition == nullptr) return;  // a stored job whose definition is gone
  const std::string title = source.GetString(definition->CaptionString);
  const std::int32_t irMarks = definition->Settings[psIRMarkColumn].Current;

  std::array<std::int16_t, kPrintSetsPerJob> index{};
  std::array<std::uint8_t, kPrintSetsPerJob> flags{};
  for (int set = 0; set < kPrintSetsPerJob; ++set) {
    const std::string name = definition->CopyNames.GetString(set);
    // Sets appended earlier in this same loop are found too, so two sets of one job with the same
    // copy name also join when merging.
    TPrintSetItem* joined = mergeSets ? FindNamedSet(list.PrintSets, name) : nullptr;
    if (joined != nullptr) {
      // A job that already contributes is not added again, which keeps its title from appearing
      // twice in the caption.
      if (!HasSource(*joined, &job)) {
        joined->Sources.push_back({&job, set});
        joined->Caption += "/" + title;
      }
      // One marked source is enough to mark the whole joined set.
      joined->IRMark = joined->IRMark || HasBit(irMarks, set);
      // Kept as an index, not a pointer, because a later push_back may move the vector's elements.
      index[static_cast<std::size_t>(set)] = static_cast<std::int16_t>(joined - list.PrintSets.data());
    } else {
      list.PrintSets.push_back({{{&job, set}}, title, name, HasBit(irMarks, set)});
      index[static_cast<std::size_t>(set)] = static_cast<std::int16_t>(list.PrintSets.size() - 1);
    }
    flags[static_cast<std::size_t>(set)] = SetFlags(job, set);
  }
  // Listing all sets takes those with a copy name in the definition, whatever the user ticked;
  // otherwise the job's own ticked sets count.
  const std::int32_t jobMask = allSets ? NamedSetMask(*definition) : printjobfields::PrintSets(job);
  InsertItems(list, job, jobMask, allSets, index, flags);
}

}  // namespace

TPrintList::TPrintList() {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesAllow);
}

// Must run here: once the base destructor is reached, a virtual call no longer arrives at this
// class's FreeItem.
TPrintList::~TPrintList() { FreeAll(); }

void TPrintList::FreeItem(void* item) { DisposeRecord(item); }

// Ownership passes at the call, so a caller must not dispose of the record itself, even when this
// throws.
void TPrintList::Add(TPrintItem* item) {
  try {
    Insert(item);
  } catch (...) {
    DisposeRecord(item);
    throw;
  }
}

TSortedCollection::Key TPrintList::KeyOf(void* item) {
  // The key is the packed number carried in a pointer-sized value, not an address, and must not be
  // dereferenced.
  return reinterpret_cast<Key>(static_cast<std::uintptr_t>(ItemKey(*static_cast<TPrintItem*>(item))));
}

int TPrintList::Compare(Key key1, Key key2) {
  const auto a = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key1));
  const auto b = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key2));
  // Compared as unsigned values; a subtraction could wrap and turn the order round.
  return a < b ? -1 : (a > b ? 1 : 0);
}

TPrintList* BuildPrintList(TClientPrintJobListAbstract& jobs, const TPrintJobSource& source, bool mergeSets,
                           bool allSets) {
  // Held by the smart pointer until the end, so an exception while adding a job frees the
  // half-built list. The caller owns what release() returns.
  auto list = std::make_unique<TPrintList>();
  list->Client = jobs.GetClient();
  list->Jobs = &jobs;
  list->PageChoice = printjobfields::PageChoice(jobs);
  list->StatusAfter = printjobfields::StatusAfter(jobs);
  list->TakeSnapShot = printjobfields::TakeSnapShot(jobs);
  for (std::int32_t i = 0; i < jobs.Count(); ++i) AddJob(*list, *jobs.Job(i), source, mergeSets, allSets);
  return list.release();
}

// Without a client or form set no definition is found, AddJob skips each job, and the result is an
// empty list that still carries the page choice and after-print settings.
TPrintList* BuildPrintList(TClientPrintJobListAbstract& jobs, bool mergeSets, bool allSets) {
  IKBClient* client = jobs.GetClient();
  IKBFormSet* formSet = client != nullptr ? client->GetFormSet() : nullptr;
  TPrintJobSource source;
  source.FindPrintJob = [formSet](const std::string& name) {
    return formSet != nullptr ? formSet->FindPrintJob(name) : nullptr;
  };
  source.GetString = [formSet](std::int32_t index) {
    return formSet != nullptr ? formSet->GetStrings()->GetString(index) : std::string();
  };
  return BuildPrintList(jobs, source, mergeSets, allSets);
}

// The texts follow the table's order: flags 18 (2 + 16) read "French/Duplex".
std::string PrintItemKindText(std::uint8_t flags) {
  static constexpr std::array<std::pair<std::uint8_t, const char*>, 5> kTexts{{{kPrintRSIColumn, "RSI forms"},
                                                                               {kPrintFrench, "French"},
                                                                               {kPrintReviewMarks, "Review marks"},
                                                                               {kPrintFourPerPage, "Four per page"},
                                                                               {kPrintDuplex, "Duplex"}}};
  if (flags == 0) return "Standard";
  std::string text;
  for (const auto& [bit, name] : kTexts) {
    if ((flags & bit) == 0) continue;
    if (!text.empty()) text += "/";
    text += name;
  }
  return text;
}
