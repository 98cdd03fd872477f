/*
 * Creates, loads and saves one document under a root container, with two pointers into the root's
 * children for the prolog and the element after it. Creating and loading both start from Clear and
 * add nodes through Place, which settles who frees them. Saving follows the two pointers, not the
 * root's list, so further top-level items stay in the tree but are not written.
 */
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

TXmlParser::TXmlParser() : root_(kRootName) { root_.SetOwnsChildren(ownsNodes_); }

void TXmlParser::Clear() {
  // This also empties the root's name and turns its ownership back on, so both are set again
  // below.
  root_.Clear();
  root_.SetName(kRootName);
  root_.SetOwnsChildren(ownsNodes_);
  made_.clear();
  prolog_ = nullptr;
  documentElement_ = nullptr;
}

TXmlNode& TXmlParser::Place(TXmlNode& parent, int index, std::unique_ptr<TXmlNode> node) {
  // Taken before the move, which leaves the pointer null.
  TXmlNode& placed = *node;
  if (parent.OwnsChildren()) {
    parent.Insert(index, std::move(node));
  } else {
    made_.push_back(std::move(node));
    parent.Insert(index, placed);
  }
  return placed;
}

TXmlNode* TXmlParser::CreateDocument(std::string_view name, std::string_view attributes,
                                     std::string_view prologAttributes) {
  Clear();
  prolog_ = &Place(root_, 0, NewProlog(prologAttributes));
  auto element = std::make_unique<TXmlNode>();
  element->Attributes().Parse(attributes);
  element->SetName(name);
  documentElement_ = &Place(root_, 1, std::move(element));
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
    ReadXmlTree(stream, root_, [this](TXmlNode& parent, std::unique_ptr<TXmlNode> node) -> TXmlNode& {
      return Place(parent, parent.ChildCount(), std::move(node));
    });
  } catch (...) {
    // Drops the half-read tree before the exception goes on.
    Clear();
    throw;
  }
  const TXmlNodes& items = root_.Children();
  if (items.Count() == 0) throw EParseFailureException();
  if (items.Count() == 1) {
    // The prolog stays null here, so a later SaveToStream throws.
    if (items.Items(0)->SelfClosing()) return;
    // The list is held by reference, so after this insert the element read is found at index 1.
    Place(root_, 0, NewProlog({}));
  }
  prolog_ = items.Items(0);
  documentElement_ = items.Items(1);
}

void TXmlParser::SetOwnsNodes(bool value) {
  if (ownsNodes_ == value) return;
  ownsNodes_ = value;
  // Reaches the root's list and its children's lists; deeper nodes keep their setting.
  root_.SetOwnsChildren(value);
}

void TXmlParser::SetIndentMode(std::uint8_t mode) {
  if (indentMode_ == mode) return;
  indentMode_ = mode;
  root_.SetIndentMode(mode);
}
