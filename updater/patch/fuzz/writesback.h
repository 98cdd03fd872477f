// The check a patch-format fuzz target makes: damage ends in one of the
// reader's own errors, and a record that reads writes back to exactly the
// bytes it was read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/stream.h"
#include "platform/exception.h"

namespace fuzzing {

template <class Record, class... Errors>
void CheckWritesBack(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  TMemoryStream stream(bytes);
  Record record;
  try {
    record.LoadFromStream(stream);
  } catch (const Exception& error) {
    // Any other error escapes and the fuzzer reports it.
    if (!(dynamic_cast<const Errors*>(&error) || ...)) throw;
    if (stream.Position() > stream.Size()) std::abort();
    return;
  }
  TMemoryStream written;
  record.SaveToStream(written);
  const auto consumed = static_cast<long>(stream.Position());
  if (written.Bytes() != std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + consumed)) std::abort();
}

}  // namespace fuzzing
