#include "tools/lib/moddump/dump.h"

#include <sstream>

#include "framework/filer.h"
#include "framework/sparsestrings.h"
#include "tools/lib/modc/helpdata.h"
#include "tools/lib/modc/resources.h"

namespace moddump {

namespace {

constexpr std::size_t kBytesPerLine = 64;

std::string DumpRaw(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += kBytesPerLine) {
    std::size_t n = std::min(kBytesPerLine, bytes.size() - i);
    out += "bytes " + modc::HexBytes(bytes.data() + i, n) + "\n";
  }
  return out;
}

}  // namespace

std::string DumpResource(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (name == "INDEX") {
    modc::IndexResource r;
    r.Read(bytes);
    return "resource INDEX\n" + r.Print();
  }
  if (name == "LANGUAGEINDEX") {
    modc::LanguageIndexResource r;
    r.Read(bytes);
    return "resource LANGUAGEINDEX\n" + r.Print();
  }
  if (name == "DICTIONARY") {
    modc::DictionaryResource r;
    r.Read(bytes);
    return "resource DICTIONARY\n" + r.Print();
  }
  if (name == "STRINGS") {
    TSparseStrings strings;
    modc::Deserialize(bytes, "STRINGS", [&](TKBFiler& f) { strings.Load(f); });
    std::string out = "resource STRINGS\n";
    for (int32_t i = 0; i < strings.Count(); ++i) {
      auto* item = static_cast<TSparseStringItem*>(strings.At(i));
      out += "string " + std::to_string(item->Key) + " " + modc::Quote(item->Text) + "\n";
    }
    return out;
  }
  if (name == "HELPCONTEXTS") {
    modc::HelpContextsResource r;
    r.Read(bytes);
    return "resource HELPCONTEXTS\n" + r.Print();
  }
  if (name == "KEYWORDLIST") {
    modc::KeywordListResource r;
    r.Read(bytes);
    return "resource KEYWORDLIST\n" + r.Print();
  }
  return "resource " + modc::Quote(name) + " raw\n" + DumpRaw(bytes);
}

std::string DumpResources(const modc::ResourceMap& resources) {
  std::string out;
  for (const auto& [name, bytes] : resources) out += DumpResource(name, bytes);
  return out;
}

}  // namespace moddump
