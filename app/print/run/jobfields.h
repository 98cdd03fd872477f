// The client print job record's settings and entry bytes under the names the
// print list reads them by. The record keeps the job's set masks in the order
// of the definition's settings and the entry's choices in its generic bytes.
#pragma once

#include <cstdint>

#include "framework/datamodel.h"
#include "framework/moduledef/printjob.h"

namespace printjobfields {

inline bool Selected(const TClientPrintJobAbstract& job) { return job.Active != 0; }
inline std::int32_t SetMask(const TClientPrintJobAbstract& job, TPrintJobSettingIndex setting) {
  return job.Settings[static_cast<std::size_t>(setting)];
}
inline std::int32_t PrintSets(const TClientPrintJobAbstract& job) { return SetMask(job, psPrintColumn); }
inline void SetPrintSet(TClientPrintJobAbstract& job, int set, bool on) {
  std::int32_t& mask = job.Settings[static_cast<std::size_t>(psPrintColumn)];
  mask = on ? (mask | (1 << set)) : (mask & ~(1 << set));
}

// An entry: EntryFlags is the page-range kind, EntryValue the page mask,
// EntryByteA the sets it is selected in, EntryByteB the sets it may print in.
inline std::uint8_t PageRangeKind(const TClientPrintJobEntry& entry) { return entry.EntryFlags; }
inline std::int32_t PageMask(const TClientPrintJobEntry& entry) { return entry.EntryValue; }
inline std::uint8_t SelectedSets(const TClientPrintJobEntry& entry) { return entry.EntryByteA; }
inline std::uint8_t AvailableSets(const TClientPrintJobEntry& entry) { return entry.EntryByteB; }
inline void SetSelectedSet(TClientPrintJobEntry& entry, int set, bool on) {
  const auto bit = static_cast<std::uint8_t>(1U << set);
  entry.EntryByteA = static_cast<std::uint8_t>(on ? (entry.EntryByteA | bit) : (entry.EntryByteA & ~bit));
}

// The list: OptionA is whether the return takes part in printing (the
// client sets it when it builds the list), OptionB the page choice,
// MaxLevel the status after printing, AnyFlag the snapshot option.
inline bool Included(const TClientPrintJobListAbstract& list) { return list.OptionA != 0; }
inline void SetIncluded(TClientPrintJobListAbstract& list, bool on) { list.OptionA = on ? 1 : 0; }
inline std::uint8_t PageChoice(const TClientPrintJobListAbstract& list) { return list.OptionB; }
inline std::uint8_t StatusAfter(const TClientPrintJobListAbstract& list) { return list.MaxLevel; }
inline bool TakeSnapShot(const TClientPrintJobListAbstract& list) { return list.AnyFlag != 0; }

}  // namespace printjobfields
