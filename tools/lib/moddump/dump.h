// The dumper: prints module resources as the compiler's directive text, so
// that the text compiles back (modc::CompileDump) to the same bytes. The
// index resources, the strings, the help contexts and the keywords are
// printed item by item through the framework's readers, which must take
// them to their last byte; every other
// resource (page streams, pictures, icons, audits) as hexadecimal lines.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/modc/compiler.h"

namespace moddump {

// One resource by its own name ("INDEX", "11", "MD_16X16_HN").
std::string DumpResource(const std::string& name, const std::vector<uint8_t>& bytes);
// All of them, in name order.
std::string DumpResources(const modc::ResourceMap& resources);

}  // namespace moddump
