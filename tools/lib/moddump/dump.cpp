/*
 * Turns module resources into directive text, choosing the form by resource name. Known names are
 * read into their modc classes and printed from there, resources derived from others give no text,
 * and whatever is left becomes hexadecimal lines. Page outlines name groups through a namer built
 * from the module index, which is why the whole-module dump makes the namer before it goes through
 * the resources.
 */
#include "tools/lib/moddump/dump.h"

#include <sstream>

#include "framework/filer.h"
#include "framework/moduledef/dictionaryindex.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/resourcenames.h"
#include "framework/sparsestrings.h"
#include "tools/lib/modc/helpdata.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/moddump/pageoutline.h"

namespace moddump {

namespace {

constexpr std::size_t kBytesPerLine = 64;

// The last line holds what remains: 130 bytes give lines of 64, 64 and 2. An empty resource gives
// no line.
std::string DumpRaw(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += kBytesPerLine) {
    std::size_t n = std::min(kBytesPerLine, bytes.size() - i);
    out += "bytes " + modc::HexBytes(bytes.data() + i, n) + "\n";
  }
  return out;
}

// Only names made wholly of decimal digits pass, such as "11"; "MD_16X16_HN" and the empty name do
// not. The result decides whether an outline is tried.
bool IsNumber(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

// A page stream's outline as comment lines; nothing for other bytes.
std::string OutlineComment(const std::vector<uint8_t>& bytes, const GroupNamer& groupName) {
  const GroupNamer byNumber = [](int16_t group) { return std::to_string(group); };
  // An empty std::function throws when called, so the numbering fallback must take its place
  // before the outline is formatted.
  std::string outline = FormatOutline(OutlineOfStream(bytes), groupName ? groupName : byNumber);
  std::string out;
  std::size_t start = 0;
  // Relies on FormatOutline ending every item, the last included, with a newline. Without one,
  // find would return npos, and end + 1 would wrap start back to 0.
  while (start < outline.size()) {
    std::size_t end = outline.find('\n', start);
    out += "# " + outline.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace

GroupNamer GroupNamesOf(const modc::ResourceMap& resources) {
  std::vector<std::string> names;
  if (auto it = resources.find(kModuleIndexResource); it != resources.end()) {
    modc::IndexResource index;
    index.Read(it->second);
    for (int32_t i = 0; i < index.Groups.Count(); ++i) names.push_back(index.Groups.Item(i)->Name);
  }
  // The names are captured by value because the index they were read from is gone once this
  // function returns.
  return [names](int16_t group) {
    return group >= 0 && static_cast<std::size_t>(group) < names.size() ? names[group] : std::to_string(group);
  };
}

std::string DumpResource(const std::string& name, const std::vector<uint8_t>& bytes, const GroupNamer& groupName) {
  if (name == kModuleIndexResource) {
    modc::IndexResource r;
    r.Read(bytes);
    return "resource INDEX\n" + r.Print();
  }
  if (name == kLanguageIndexResource) {
    modc::LanguageIndexResource r;
    r.Read(bytes);
    return "resource LANGUAGEINDEX\n" + r.Print();
  }
  // Compiled again with its language index.
  if (name == kFormListIndexResource) return {};
  if (name == kDictionaryResource) {
    modc::DictionaryResource r;
    r.Read(bytes);
    return "resource DICTIONARY\n" + r.Print();
  }
  // Compiled again with its dictionary.
  if (name == kDictionaryIndexResource || name == kFieldDefinitionIndexResource) return {};
  if (name == kStringsResource) {
    TSparseStrings strings;
    modc::Deserialize(bytes, kStringsResource, [&](TKBFiler& f) { strings.Load(f); });
    std::string out = "resource STRINGS\n";
    for (int32_t i = 0; i < strings.Count(); ++i) {
      auto* item = static_cast<TSparseStringItem*>(strings.At(i));
      out += "string " + std::to_string(item->Key) + " " + modc::Quote(item->Text) + "\n";
    }
    return out;
  }
  if (name == kHelpContextsResource) {
    modc::HelpContextsResource r;
    r.Read(bytes);
    return "resource HELPCONTEXTS\n" + r.Print();
  }
  if (name == kKeywordListResource) {
    modc::KeywordListResource r;
    r.Read(bytes);
    return "resource KEYWORDLIST\n" + r.Print();
  }
  const std::string outline = IsNumber(name) ? OutlineComment(bytes, groupName) : std::string();
  return "resource " + modc::Quote(name) + " raw\n" + outline + DumpRaw(bytes);
}

std::string DumpResources(const modc::ResourceMap& resources) {
  // Built once for the whole map, so the module index is not read again for each page.
  const GroupNamer groupName = GroupNamesOf(resources);
  std::string out;
  for (const auto& [name, bytes] : resources) out += DumpResource(name, bytes, groupName);
  return out;
}

}  // namespace moddump
