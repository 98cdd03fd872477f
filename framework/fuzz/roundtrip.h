// The round trip a fuzz target checks on a reader of outside bytes: damage
// must end in the reader's own error; whatever is read must write back to
// bytes that read (in the newest layout) and write back the same again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"
#include "platform/exception.h"

namespace fuzzing {

// What a record writes, as bytes.
template <class Record>
std::vector<std::uint8_t> SavedBytes(Record& record) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  record.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// LoadFirst(record, filer) reads the fuzzer's bytes in the layout under
// test; LoadAgain(record, filer) reads the written bytes in the newest one.
// Aborts when the second write differs from the first.
template <class Record, class LoadFirst, class LoadAgain>
void CheckRoundTrip(const std::uint8_t* data, std::size_t size, LoadFirst loadFirst, LoadAgain loadAgain) {
  std::vector<std::uint8_t> first;
  try {
    Record record;
    TKBFiler filer(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(data, data + size)));
    loadFirst(record, filer);
    first = SavedBytes(record);
  } catch (const Exception&) {
    return;
  }
  Record again;
  TKBFiler filer(std::make_unique<TMemoryStream>(first));
  loadAgain(again, filer);
  if (SavedBytes(again) != first) std::abort();
}

}  // namespace fuzzing
