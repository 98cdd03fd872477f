// Hand-written SOAP 1.1 envelopes (RPC style, SOAP encoding): the reading of
// an answer into its elements by local name (prefixes are not resolved); the
// writing is framework/xml/soapwriter.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/xml/soapwriter.h"
#include "framework/xml/xmlparser.h"
#include "platform/exception.h"

namespace soap {

// An answer that is no envelope, or a value that does not read as its type.
class FISCORA_EXPORT ESoapFormatError : public Exception {
 public:
  ESoapFormatError() : Exception("The update service's answer cannot be read") {}
};
// The service answered with a fault; the message is its fault string.
class FISCORA_EXPORT ESoapFault : public Exception {
 public:
  using Exception::Exception;
};

// A parsed answer or call.
class Envelope {
 public:
  // Raises ESoapFormatError when Xml is no envelope with a body element, and
  // ESoapFault with the fault string when the body holds a fault.
  explicit Envelope(std::string_view xml);
  // The body's element (the call or the answer).
  const TXmlNode& Call() const { return *call_; }

 private:
  TXmlParser parser_;
  const TXmlNode* call_ = nullptr;
};

// The part of a node name after its prefix.
std::string_view LocalName(const TXmlNode& node);
// The first child whose local name is Name, or null.
const TXmlNode* Child(const TXmlNode& node, std::string_view name);
// The child elements of an array.
std::vector<const TXmlNode*> Items(const TXmlNode& node);
// A node's value with its references resolved, as single-byte text.
std::string ReadValue(const TXmlNode& node);
// The value of child Name read as a number; ESoapFormatError when it is
// there and does not read. Missing children give the fallback.
std::int64_t ReadInteger(const TXmlNode& node, std::string_view name, std::int64_t low, std::int64_t high,
                         std::int64_t fallback = 0);
std::string ReadString(const TXmlNode& node, std::string_view name);

}  // namespace soap
