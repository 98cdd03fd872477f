#include "framework/xml/xmlnode.h"

#include <algorithm>
#include <stdexcept>

#include "base/lineend.h"
#include "framework/stream.h"
#include "platform/cp1252.h"
#include "platform/trim.h"

TXmlNode::~TXmlNode() {
  if (parent_ != nullptr) {
    // Only a lent node is destroyed while it has a parent: an owning list
    // takes its nodes' parent away before it frees them.
    std::vector<TXmlNode*>& siblings = parent_->children_.items_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  ReleaseChildren();
}

int TXmlNode::Add(std::unique_ptr<TXmlNode> child) {
  Insert(ChildCount(), std::move(child));
  return ChildCount() - 1;
}

int TXmlNode::Add(TXmlNode& child) {
  Insert(ChildCount(), child);
  return ChildCount() - 1;
}

void TXmlNode::Insert(int index, std::unique_ptr<TXmlNode> child) {
  if (child == nullptr) throw std::invalid_argument("TXmlNode: no child to add");
  if (!OwnsChildren()) throw std::logic_error("TXmlNode: a list that owns nothing cannot take a node over");
  TXmlNode& node = *child;
  Place(index, node, std::move(child));
}

void TXmlNode::Insert(int index, TXmlNode& child) {
  if (OwnsChildren()) throw std::logic_error("TXmlNode: a list that owns its nodes cannot borrow one");
  Place(index, child, nullptr);
}

// Owned is Child itself when the list takes it over, else null.
void TXmlNode::Place(int index, TXmlNode& child, std::unique_ptr<TXmlNode> owned) {
  if (index < 0 || index > ChildCount()) throw std::out_of_range("TXmlNode: insert index");
  if (child.parent_ != nullptr) throw std::logic_error("TXmlNode: the node already has a parent");
  if (child.IsSelfOrAncestor(*this)) throw std::logic_error("TXmlNode: a node cannot hold itself");
  // Room first, so that neither list can fail once the other has the node.
  children_.items_.reserve(children_.items_.size() + 1);
  if (owned) children_.owned_.reserve(children_.owned_.size() + 1);
  children_.items_.insert(children_.items_.begin() + index, &child);
  if (owned) children_.owned_.push_back(std::move(owned));
  child.parent_ = this;
  child.children_.ownsObjects_ = children_.ownsObjects_;
  child.SetIndentMode(indentMode_);
}

bool TXmlNode::IsSelfOrAncestor(const TXmlNode& node) const {
  for (const TXmlNode* at = &node; at != nullptr; at = at->parent_) {
    if (at == this) return true;
  }
  return false;
}

void TXmlNode::ReleaseChildren() {
  for (TXmlNode* child : children_.items_) child->parent_ = nullptr;
  children_.items_.clear();
  children_.owned_.clear();
}

TXmlNode* TXmlNode::AddChild(std::string_view name) { return AddChild(name, {}, {}); }

TXmlNode* TXmlNode::AddChild(std::string_view name, std::string_view value) { return AddChild(name, {}, value); }

TXmlNode* TXmlNode::AddChild(std::string_view name, std::string_view attributes, std::string_view value) {
  auto owned = std::make_unique<TXmlNode>(name);
  TXmlNode* child = owned.get();
  Add(std::move(owned));
  child->attributes_.Parse(attributes);
  child->SetValue(value);
  return child;
}

TXmlNode* TXmlNode::FindNode(std::string_view name, bool includeSelf) {
  if (includeSelf && platform::cp1252::SameText(name_, name)) return this;
  for (TXmlNode* child : children_.items_) {
    if (TXmlNode* found = child->FindNode(name, true)) return found;
  }
  return nullptr;
}

void TXmlNode::SetName(std::string_view name) {
  if (platform::cp1252::SameText(name_, name)) return;
  name_ = std::string(platform::Trim(name));
}

void TXmlNode::SetAttributes(std::string_view text) {
  if (!text.empty()) attributes_.Parse(text);
}

// Positions below are 0-based; the tag's second-to-last character tells a
// self-closing tag ("/>", "?>"), the first blank ends the name, and the
// attribute text runs from after that blank to the end (the scan passes
// over the closing ">").
void TXmlNode::SetTag(std::string_view text) {
  const std::size_t length = text.size();
  closeChar_ = length >= 2 ? text[length - 2] : 0;
  selfClosing_ = closeChar_ == '/' || closeChar_ == '?';
  std::size_t nameEnd = text.find(' ');
  if (nameEnd == std::string_view::npos && length > 0) nameEnd = length - (selfClosing_ ? 2 : 1);
  if (nameEnd == std::string_view::npos) nameEnd = 0;
  SetName(nameEnd > 1 ? text.substr(1, nameEnd - 1) : std::string_view{});
  if (nameEnd < length) SetAttributes(text.substr(nameEnd + 1));
}

void TXmlNode::SetIndentMode(std::uint8_t mode) {
  if (indentMode_ == mode) return;
  indentMode_ = mode;
  for (TXmlNode* child : children_.items_) child->SetIndentMode(mode);
}

void TXmlNode::SetOwnsChildren(bool value) {
  if (OwnsChildren() == value) return;
  children_.ownsObjects_ = value;
  for (TXmlNode* child : children_.items_) child->children_.ownsObjects_ = value;
}

void TXmlNode::Clear() {
  attributes_.Clear();
  ReleaseChildren();
  children_.ownsObjects_ = true;
  name_.clear();
  value_.clear();
}

int TXmlNode::Depth() const {
  if (selfClosing_) return 0;
  int depth = 0;
  for (const TXmlNode* node = parent_; node != nullptr; node = node->parent_) ++depth;
  return depth;
}

std::string TXmlNode::Indent() const {
  const auto depth = static_cast<std::size_t>(Depth());
  if (indentMode_ == kXmlIndentTabs) return std::string(depth, '\t');
  return std::string(depth * (indentMode_ + 1u), ' ');
}

// A self-closing node without attributes is written "<name/>" (or
// "<?name?>"): its start tag alone would read back as an open element.
std::string TXmlNode::StartTag(std::string_view indent, bool lineBreak) const {
  const std::string attributes = attributes_.GetText();
  std::string tag(indent);
  tag += '<';
  tag += name_;
  if (!attributes.empty()) {
    tag += ' ';
    tag += attributes;
  }
  if (selfClosing_) tag += closeChar_;
  tag += '>';
  if (lineBreak) tag += kLineEnd;
  return tag;
}

std::string TXmlNode::EndTag() const {
  if (selfClosing_) return std::string(kLineEnd);
  return "</" + name_ + ">" + std::string(kLineEnd);
}

void TXmlNode::WriteToStream(TStream& stream) const {
  const std::string indent = Indent();
  if (!HasChildren()) {
    const std::string line = StartTag(indent, false) + value_ + EndTag();
    stream.WriteBuffer(line.data(), line.size());
    return;
  }
  const std::string start = StartTag(indent, true);
  stream.WriteBuffer(start.data(), start.size());
  for (const TXmlNode* child : children_.items_) child->WriteToStream(stream);
  // A value beside children stands right before the end tag, where the
  // reader takes it from.
  const std::string end = indent + value_ + EndTag();
  stream.WriteBuffer(end.data(), end.size());
}
