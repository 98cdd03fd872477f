// The dumper: prints module resources as the compiler's directive text, so
// that the text compiles back (modc::CompileDump) to the same bytes. The
// index resources, the strings, the help contexts and the keywords are
// printed item by item through the framework's readers, which must take
// them to their last byte; every other
// resource (page streams, pictures, icons, audits) as hexadecimal lines. A
// page stream's bytes follow its outline (pageoutline.h) as comment lines,
// so a reader sees the page and the text still compiles to the same bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/lib/modc/compiler.h"

namespace moddump {

// The name of a group by its number.
using GroupNamer = std::function<std::string(int16_t group)>;

// The group names of the resources' INDEX; a group the INDEX does not hold
// (or every group, without an INDEX) is named by its number.
GroupNamer GroupNamesOf(const modc::ResourceMap& resources);

// One resource by its own name ("INDEX", "11", "MD_16X16_HN"); without a
// namer, a page's outline names groups by number.
std::string DumpResource(const std::string& name, const std::vector<uint8_t>& bytes, const GroupNamer& groupName = {});
// All of them, in name order.
std::string DumpResources(const modc::ResourceMap& resources);

}  // namespace moddump
