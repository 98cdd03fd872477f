#include "framework/xml/xmlparser.h"

#include <string>

#include "framework/xml/xmlreader.h"

namespace {

constexpr std::string_view kRootName = "Root";
constexpr std::string_view kPrologTag = "<?xml version=\"1.0\"?>";

std::unique_ptr<TXmlNode> NewProlog(std::string_view prologAttributes) {
  auto prolog = std::make_unique<TXmlNode>();
  if (prologAttributes.empty()) {
    prolog->SetTag(kPrologTag);
  } else {
    prolog->SetTag("<?xml version=\"1.0\" " + std::string(prologAttributes) + "?>");
  }
  return prolog;
}

}  // namespace

TXmlParser::TXmlParser() : root_(kRootName) {}

void TXmlParser::Clear() {
  root_.Clear();
  root_.SetName(kRootName);
  prolog_ = nullptr;
  documentElement_ = nullptr;
}

TXmlNode* TXmlParser::CreateDocument(std::string_view name, std::string_view attributes,
                                     std::string_view prologAttributes) {
  Clear();
  prolog_ = root_.Children().Items(root_.Add(NewProlog(prologAttributes)));
  auto element = std::make_unique<TXmlNode>();
  element->Attributes().Parse(attributes);
  element->SetName(name);
  documentElement_ = root_.Children().Items(root_.Add(std::move(element)));
  return documentElement_;
}

void TXmlParser::SaveToStream(TStream& stream) const {
  if (prolog_ == nullptr) throw EXmlNoDocument();
  prolog_->WriteToStream(stream);
  if (documentElement_ != nullptr) documentElement_->WriteToStream(stream);
}

void TXmlParser::LoadFromStream(TStream& stream) {
  Clear();
  try {
    ReadXmlTree(stream, root_);
  } catch (...) {
    Clear();
    throw;
  }
  const TXmlNodes& items = root_.Children();
  if (items.Count() == 0) throw EParseFailureException();
  if (items.Count() == 1) {
    if (items.Items(0)->SelfClosing()) return;
    root_.Insert(0, NewProlog({}));
  }
  prolog_ = items.Items(0);
  documentElement_ = items.Items(1);
}

void TXmlParser::SetIndentMode(std::uint8_t mode) {
  if (indentMode_ == mode) return;
  indentMode_ = mode;
  root_.SetIndentMode(mode);
}
