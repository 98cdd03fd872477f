// An element of the XML object model: a name, a text value, attributes and
// child elements. There are no text, comment or processing-instruction
// nodes and no namespaces; the writer escapes nothing, so a caller escapes
// "&", "<", ">" and quotes before storing them.
//
// Ownership: a node's child list either owns its nodes (it frees them with
// itself) or holds nodes that their creator owns (it never frees them).
// A node made on its own owns its children; Add passes a list's ownership
// down to the added child's own list, so a tree built from an owning root
// owns every node and one built from a root that owns nothing owns none. The two kinds of hold
// are kept apart by type: a list that owns takes nodes handed over
// (std::unique_ptr), a list that does not takes nodes lent (a reference),
// and a node keeps the hold it was added with when the switch is turned
// later, so turning it never frees a node its creator frees and never
// lets go of one the list took over. A lent node that is destroyed leaves
// its parent's list, and a node that is destroyed leaves its lent children
// without a parent: no list or parent link ever points at a freed node.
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

// The child elements of a node, in document order.
class TXmlNodes {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TXmlNode* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  // Whether nodes added from now on are owned (see xmlnode.h's head).
  bool OwnsObjects() const { return ownsObjects_; }

 private:
  friend class TXmlNode;
  std::vector<TXmlNode*> items_;                  // every child, in order
  std::vector<std::unique_ptr<TXmlNode>> owned_;  // the children this list frees
  bool ownsObjects_ = true;
};

// Indent modes: 4 indents with one tab per level, any other mode m with
// m + 1 blanks per level.
constexpr std::uint8_t kXmlIndentBlanks = 1;
constexpr std::uint8_t kXmlIndentTabs = 4;

class TXmlNode : public TObject {
 public:
  TXmlNode() = default;
  explicit TXmlNode(std::string_view name) { SetName(name); }
  // Frees the children this node owns; lent children lose their parent,
  // and a lent node leaves its parent's list.
  ~TXmlNode() override;

  // Appends Child, makes this node its parent, gives its subtree this
  // node's indent mode and its child list this node's ownership, and
  // returns its index. The handed-over form needs a list that owns its
  // nodes, the lent form one that does not (std::logic_error otherwise,
  // and for a child that has a parent or holds this node).
  virtual int Add(std::unique_ptr<TXmlNode> child);
  int Add(TXmlNode& child);
  // Inserts Child at Index in the same way (the reader's inserted prolog).
  void Insert(int index, std::unique_ptr<TXmlNode> child);
  void Insert(int index, TXmlNode& child);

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
  // Sets the ownership of this node's child list and of each child's own
  // list (one level down); nothing happens when it already has it.
  void SetOwnsChildren(bool value);
  // Empties name, value, attributes and children (freeing the owned ones)
  // and makes the child list own what is added next. The node keeps its
  // place under its parent.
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
  bool OwnsChildren() const { return children_.OwnsObjects(); }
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
  void Place(int index, TXmlNode& child, std::unique_ptr<TXmlNode> owned);
  bool IsSelfOrAncestor(const TXmlNode& node) const;
  // Drops every child: owned ones are freed, lent ones lose their parent.
  void ReleaseChildren();

  TXmlAttributes attributes_;
  char closeChar_ = 0;
  std::uint8_t indentMode_ = kXmlIndentBlanks;
  bool selfClosing_ = false;
  std::string name_;
  TXmlNodes children_;
  TXmlNode* parent_ = nullptr;
  std::string value_;
};
