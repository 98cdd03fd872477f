// Seed inputs for the fuzz targets of the module-resource readers, cut from
// the compiled module data: every list a target reads, written on its own by
// the list's writer, so that each seed starts where its reader starts and
// the fuzzers begin from real forms, pages and texts rather than from
// nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"
#include "platform/exception.h"
#include "tools/lib/modc/compiler.h"

namespace fuzzseeds {

// True when a fresh T (a list or a page) loads the bytes to the last one.
template <class T>
bool ReadsWhole(const std::vector<uint8_t>& bytes) {
  try {
    T value;
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    value.Load(filer);
    return filer.Remaining() == 0;
  } catch (const Exception&) {
    return false;
  }
}

struct Seed {
  std::string Name;  // a file name: the resource, "-" and the list
  std::vector<uint8_t> Bytes;
};

// By fuzz target, named as its source file: "formdefs" for fuzz_formdefs.
using SeedMap = std::map<std::string, std::vector<Seed>>;

// The seeds of the module's own resources and of a language file's. Raises
// modc::ESourceError for a resource its reader does not take whole.
SeedMap SeedsOfModule(const modc::ResourceMap& module, const modc::ResourceMap& language);

// Replaces Folder/<target>/ with the target's seeds and writes
// Folder/<target>.seeds, the comma-separated paths of its seeds that
// libFuzzer's -seed_inputs=@FILE reads.
void WriteSeeds(const SeedMap& seeds, const std::filesystem::path& folder);

}  // namespace fuzzseeds
