// The stored form of key-binding tables over arbitrary bytes. A damaged
// stream may only raise the stream errors; what is read must write a form
// that reads back to the same tables and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/lib/entry/keybindings.h"
#include "framework/filer.h"
#include "framework/stream.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::uint8_t> Written(const TKBCommandProcessor& processor) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  processor.WriteTableList(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TKBCommandProcessor processor;
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(std::vector<std::uint8_t>(data, data + size)));
    processor.ReadTableList(filer);
  } catch (const EStreamError&) {
    return 0;
  }
  const std::vector<std::uint8_t> first = Written(processor);
  TKBCommandProcessor again;
  TKBFiler reader(std::make_unique<TMemoryStream>(first));
  again.ReadTableList(reader);
  Require(again.TableCount() == processor.TableCount());
  Require(Written(again) == first);
  // Translating keys never answers 0, whatever the tables hold.
  for (std::size_t i = 0; i + 1 < size && i < 64; i += 2) {
    Require(processor.TranslateShiftByte(data[i], data[i + 1]) != 0);
  }
  return 0;
}
