// An element of the XML object model: a name, a text value, attributes and
// child elements, owned by its parent. There are no text, comment or
// processing-instruction nodes and no namespaces; the writer escapes
// nothing, so a caller escapes "&", "<", ">" and quotes before storing them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"
#include "framework/xml/xmlattribute.h"

class TStream;
class TXmlNode;

// The child elements of a node, owned by it, in document order.
class TXmlNodes {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TXmlNode* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }

 private:
  friend class TXmlNode;
  std::vector<std::unique_ptr<TXmlNode>> items_;
};

// Indent modes: 4 indents with one tab per level, any other mode m with
// m + 1 blanks per level.
constexpr std::uint8_t kXmlIndentBlanks = 1;
constexpr std::uint8_t kXmlIndentTabs = 4;

class TXmlNode : public TObject {
 public:
  TXmlNode() = default;
  explicit TXmlNode(std::string_view name) { SetName(name); }

  // Appends Child, makes this node its parent, gives its subtree this
  // node's indent mode and returns its index.
  virtual int Add(std::unique_ptr<TXmlNode> child);
  // Inserts Child at Index in the same way (the reader's inserted prolog).
  void Insert(int index, std::unique_ptr<TXmlNode> child);

  TXmlNode* AddChild(std::string_view name);
  TXmlNode* AddChild(std::string_view name, std::string_view value);
  // A new child named Name, with the attributes parsed from Attributes
  // (TXmlAttributes::Parse) and the value Value.
  TXmlNode* AddChild(std::string_view name, std::string_view attributes, std::string_view value);

  // Depth first in document order, the first node whose name equals Name
  // ignoring letter case; this node itself only when IncludeSelf is set.
  TXmlNode* FindNode(std::string_view name, bool includeSelf);

  // A name equal to the current one ignoring letter case changes nothing;
  // any other is stored without the bytes up to the blank at either end.
  void SetName(std::string_view name);
  void SetValue(std::string_view value) { value_ = std::string(value); }
  // Appends the attributes of a non-empty attribute text.
  void SetAttributes(std::string_view text);
  // Name, attributes, CloseChar and SelfClosing from the whole text of one
  // tag: "<name attributes>", "<name .../>" or "<?xml ...?>".
  void SetTag(std::string_view text);
  // Takes Mode and passes it down the subtree; a node that already has it
  // stops there.
  void SetIndentMode(std::uint8_t mode);
  // Empties name, value, attributes and children. The node keeps its place
  // under its parent.
  void Clear();

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  TXmlAttributes& Attributes() { return attributes_; }
  const TXmlAttributes& Attributes() const { return attributes_; }
  const TXmlNodes& Children() const { return children_; }
  TXmlNode* Parent() const { return parent_; }
  char CloseChar() const { return closeChar_; }
  bool SelfClosing() const { return selfClosing_; }
  std::uint8_t IndentMode() const { return indentMode_; }
  int ChildCount() const { return children_.Count(); }
  bool HasChildren() const { return ChildCount() > 0; }

  // 0 for a self-closing node, else the number of ancestors (a document's
  // root container included, so the document element has depth 1).
  int Depth() const;
  std::string Indent() const;

  // The writer. Every line ends with CR LF. A node with children writes its
  // value (when it has one) right before its end tag.
  std::string StartTag(std::string_view indent, bool lineBreak) const;
  std::string EndTag() const;
  void WriteToStream(TStream& stream) const;

 private:
  TXmlAttributes attributes_;
  char closeChar_ = 0;
  std::uint8_t indentMode_ = kXmlIndentBlanks;
  bool selfClosing_ = false;
  std::string name_;
  TXmlNodes children_;
  TXmlNode* parent_ = nullptr;
  std::string value_;
};
