// The lenient XML reader over arbitrary bytes.
//
// Findings besides crashes, leaks and hangs: an exception other than
// EParseFailureException; a read document that cannot be saved; a saved
// document whose names the writer can stand for that does not read back to
// the same bytes. The reader keeps names that no writer can put back (empty,
// holding a ">", or shaped like an end tag, a declaration or a self-closing
// tag), so those documents are only saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/stream.h"
#include "framework/xml/xmlparser.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Writable(const TXmlNode& node) {
  const std::string& name = node.Name();
  if (name.empty() || name.front() == '!' || name.front() == '/') return false;
  if (name.find('>') != std::string::npos) return false;
  if (!node.SelfClosing() && (name.back() == '/' || name.back() == '?')) return false;
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (!Writable(*node.Children().Items(i))) return false;
  }
  return true;
}

bool Load(TXmlParser& parser, const std::vector<std::uint8_t>& bytes) {
  TMemoryStream stream(bytes);
  try {
    parser.LoadFromStream(stream);
    return true;
  } catch (const EParseFailureException&) {
    Require(parser.Root().ChildCount() == 0 && parser.Prolog() == nullptr);
    return false;
  }
}

std::vector<std::uint8_t> Save(const TXmlParser& parser) {
  TMemoryStream stream;
  parser.SaveToStream(stream);
  return stream.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TXmlParser parser;
  if (!Load(parser, std::vector<std::uint8_t>(data, data + size))) return 0;
  Require(parser.Root().ChildCount() > 0);
  if (parser.Prolog() == nullptr) {
    Require(parser.Root().ChildCount() == 1 && parser.Root().Children().Items(0)->SelfClosing());
    return 0;
  }
  const std::vector<std::uint8_t> saved = Save(parser);
  if (!Writable(*parser.Prolog()) || !Writable(*parser.DocumentElement())) return 0;
  TXmlParser again;
  Require(Load(again, saved));
  Require(Save(again) == saved);
  return 0;
}
