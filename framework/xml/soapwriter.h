// Hand-written SOAP 1.1 envelopes (RPC style, SOAP encoding): the text of a
// call or an answer, written in UTF-8, for the update service and the help
// feedback service alike.
#pragma once

#include <string>
#include <string_view>

namespace soap {

inline constexpr char kEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char kEncodingNamespace[] = "http://schemas.xmlsoap.org/soap/encoding/";

// Single-byte text to UTF-8 with "&", "<", ">", quotes, tabs, line breaks
// and the blanks at either end written as references; the reverse of
// reading a value (updater/patch/soapenvelope.h).
std::string Escape(std::string_view text);

// Writes one call or answer: the body's one element Name in namespace
// Namespace (prefix NS1), the types' namespace under prefix NS2, the
// enumerations' under NS3 (none without one).
class EnvelopeWriter {
 public:
  EnvelopeWriter(std::string_view name, std::string_view interfaceNamespace, std::string_view typesNamespace,
                 std::string_view enumNamespace = {});

  // <name xsi:type="type">escaped value</name>
  void Value(std::string_view name, std::string_view type, std::string_view value);
  void String(std::string_view name, const std::string& value) { Value(name, "xsd:string", Escape(value)); }
  void Open(std::string_view name, std::string_view type, std::string_view attributes = {});
  void Close(std::string_view name);
  // The whole envelope.
  std::string Finish();

 private:
  std::string name_;
  std::string text_;
};

}  // namespace soap
