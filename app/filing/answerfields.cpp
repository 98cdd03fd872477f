/*
 * Reads single elements of an answer, leaving the caller to choose between an empty optional and
 * an exception when one is missing.
 */
#include "app/filing/answerfields.h"

#include "framework/xml/xmlnode.h"
#include "framework/xml/xmltext.h"

EMissingAnswerElement::EMissingAnswerElement(const std::string& name)
    : Exception(FormatMessage1("The gateway's answer has no %s.", name)) {}

std::optional<std::string> FindValue(TXmlNode& node, const std::string& name) {
  TXmlNode* found = node.FindNode(name, false);
  if (found == nullptr) return std::nullopt;
  return XmlUnescape(found->Value());
}

std::string NeedValue(TXmlNode& node, const std::string& name) {
  std::optional<std::string> value = FindValue(node, name);
  // An element that is present but empty passes.
  if (!value) throw EMissingAnswerElement(name);
  return *value;
}
