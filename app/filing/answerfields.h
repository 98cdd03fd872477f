// Looking up the elements of a gateway answer: by name ignoring case among
// the descendants of a node, with the value unescaped from the XML.
#pragma once

#include <optional>
#include <string>

#include "platform/exception.h"

class TXmlNode;

// The error by which the gateway's test service says that a return sent
// only as a test would have been accepted.
inline constexpr const char* kTestOnlyRaisedBy = "IR-GGIS";
inline constexpr const char* kTestOnlyNumber = "2001";

// An answer lacks an element that its handler needs.
class EMissingAnswerElement : public Exception {
 public:
  explicit EMissingAnswerElement(const std::string& name);
};

// The value of the first descendant of Node named Name, unescaped.
std::optional<std::string> FindValue(TXmlNode& node, const std::string& name);
// The same, raising EMissingAnswerElement when there is none.
std::string NeedValue(TXmlNode& node, const std::string& name);
