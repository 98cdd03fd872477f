// A sparse string table over arbitrary bytes, read whole and read in place.
//
// Findings besides crashes, leaks and hangs: an exception other than
// EReadError; one reading refusing what the other takes; a key (stored, or
// next to a stored one) answered otherwise in place than by the whole table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/sparsestrings.h"
#include "framework/storedstrings.h"
#include "framework/stream.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  TSparseStrings whole;
  bool wholeRefused = false;
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    whole.Load(filer);
  } catch (const EReadError&) {
    wholeRefused = true;
  }
  TStoredSparseStrings stored;
  bool storedRefused = false;
  try {
    stored.Take(bytes);
  } catch (const EReadError&) {
    storedRefused = true;
  }
  Require(wholeRefused == storedRefused);
  if (wholeRefused) return 0;
  Require(stored.Count() == whole.Count());
  for (std::int32_t i = 0; i < whole.Count(); ++i) {
    const std::int32_t key = static_cast<TSparseStringItem*>(whole.At(i))->Key;
    for (const std::int64_t probe : {std::int64_t{key} - 1, std::int64_t{key}, std::int64_t{key} + 1}) {
      if (probe < INT32_MIN || probe > INT32_MAX) continue;
      Require(stored.GetString(static_cast<std::int32_t>(probe)) == whole.GetString(static_cast<std::int32_t>(probe)));
    }
  }
  return 0;
}
