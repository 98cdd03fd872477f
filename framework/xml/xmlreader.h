// The lenient one-pass reader under TXmlParser::LoadFromStream: start tags
// become nodes under the current node, any end tag closes the current node
// whatever its name, text before a tag becomes the current node's value
// (a CDATA section's content counting as text, escaped), comments and
// declarations are skipped, and line breaks vanish everywhere. Nothing is
// checked for well-formedness.
#pragma once

#include <functional>
#include <memory>

class TStream;
class TXmlNode;

// Appends a node the reader made to Parent's children; answers the node.
using TXmlNodePlacer = std::function<TXmlNode&(TXmlNode& parent, std::unique_ptr<TXmlNode> node)>;

// Elements nested deeper than this below the root container make the text
// unreadable: a limit against hostile input, since writing, searching and
// freeing the tree go down it recursively.
constexpr int kXmlMaxDepth = 256;

// Reads the whole stream from its start, adding the top-level items to Root
// (which the caller has emptied) through Place. Raises
// EParseFailureException on too deep a nesting.
void ReadXmlTree(TStream& stream, TXmlNode& root, const TXmlNodePlacer& place);
