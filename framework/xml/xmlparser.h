// The XML document of the object model: a root container that is never
// written, whose children are the document's top-level items, with the
// prolog and the document element among them. Builders call
// CreateDocument, add children to the returned element and SaveToStream;
// readers call LoadFromStream and search the DocumentElement.
//
// OwnsNodes (true by default) is the root's ownership, passed down the
// tree as nodes are added (xmlnode.h). With it off the lists own nothing:
// the nodes the document makes itself (prolog, document element, every
// node read) are kept by the document and freed at Clear and with it, and
// a builder adds nodes it owns itself (TXmlNode::Add of a reference).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/xml/xmlnode.h"
#include "platform/exception.h"

class TStream;

constexpr std::string_view kXmlParseFailureText = "Unable to parse XML document";

// LoadFromStream found no start tag closed by ">" (or too deep a nesting).
class FISCORA_EXPORT EParseFailureException : public Exception {
 public:
  EParseFailureException() : Exception(std::string(kXmlParseFailureText)) {}
};

// SaveToStream on a parser that holds no document.
class FISCORA_EXPORT EXmlNoDocument : public Exception {
 public:
  EXmlNoDocument() : Exception("There is no XML document to save") {}
};

class TXmlParser : public TObject {
 public:
  TXmlParser();

  // Empties the document; Prolog and DocumentElement become null.
  void Clear();
  // A new document: the prolog <?xml version="1.0"?> (PrologAttributes,
  // when given, follow the version) and an element named Name with the
  // attributes parsed from Attributes, which is returned.
  TXmlNode* CreateDocument(std::string_view name, std::string_view attributes, std::string_view prologAttributes);
  // Writes the prolog, then the document element. Raises EXmlNoDocument
  // when neither CreateDocument nor LoadFromStream made a document.
  void SaveToStream(TStream& stream) const;
  // Reads a document from the stream's start (see xmlreader.h). With two or
  // more top-level items the first is the Prolog and the second the
  // DocumentElement; a lone element gets a prolog inserted before it; a lone
  // self-closing item sets neither. Raises EParseFailureException when no
  // start tag was read.
  void LoadFromStream(TStream& stream);
  void SetIndentMode(std::uint8_t mode);
  void SetOwnsNodes(bool value);

  TXmlNode* DocumentElement() const { return documentElement_; }
  TXmlNode* Prolog() const { return prolog_; }
  std::uint8_t IndentMode() const { return indentMode_; }
  bool OwnsNodes() const { return ownsNodes_; }
  TXmlNode& Root() { return root_; }

 private:
  // Puts a node the document made at Index of Parent's children: handed
  // over when Parent's list owns its nodes, else kept here and lent.
  TXmlNode& Place(TXmlNode& parent, int index, std::unique_ptr<TXmlNode> node);

  TXmlNode* documentElement_ = nullptr;
  TXmlNode* prolog_ = nullptr;
  std::uint8_t indentMode_ = kXmlIndentBlanks;
  bool ownsNodes_ = true;
  // The nodes made while the lists own nothing. Declared before the root,
  // so the root goes first and they are freed with no list holding them.
  std::vector<std::unique_ptr<TXmlNode>> made_;
  TXmlNode root_;
};
