// Compiled into each module and program (fiscora_add_version_mark): places
// the structure version record in its own section, kept by the linker even
// though no code refers to it.
#include "base/versionmark/versionmark.h"
#include "platform/identifiers.h"

namespace {

[[gnu::used, gnu::retain,
  gnu::section(FISCORA_STRUCTURE_SECTION)]] const versionmark::Record kStructureVersionRecord = {
    versionmark::kMagic, ids::kModuleDataVersion};

}  // namespace
