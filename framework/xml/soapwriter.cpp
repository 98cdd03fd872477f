/*
 * Builds a SOAP envelope as one growing string. The constructor writes everything up to the
 * opening tag of the body's one element, Value, Open and Close append to that, and Finish returns
 * the text with the closing tags added. Escape prepares text for it: CP1252 becomes UTF-8, and
 * characters that a reader would drop or take for markup become references.
 */
#include "framework/xml/soapwriter.h"

#include "framework/xml/xmltext.h"
#include "platform/cp1252.h"

namespace soap {
namespace {

constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kBlank = "&#32;";

std::string Blanks(std::size_t count) {
  std::string blanks;
  for (std::size_t i = 0; i < count; ++i) blanks += kBlank;
  return blanks;
}

}  // namespace

std::string Escape(std::string_view text) {
  const std::string utf8 = platform::cp1252::ToUtf8(text);
  // The reader drops blanks around a value, so those are written as references.
  const std::size_t first = utf8.find_first_not_of(' ');
  // Text that is empty or all blanks ends here: "" stays empty and two blanks give "&#32;&#32;".
  if (first == std::string::npos) return Blanks(utf8.size());
  const std::size_t last = utf8.find_last_not_of(' ');
  std::string escaped = Blanks(first);
  // The named escaping runs before the numeric references go in; the other way round, their "&"
  // would become "&amp;".
  for (const char c : XmlEscapeNamed(std::string_view(utf8).substr(first, last + 1 - first))) {
    switch (c) {
      case '\r': escaped += "&#13;"; break;
      case '\n': escaped += "&#10;"; break;
      case '\t': escaped += "&#9;"; break;
      default: escaped += c;
    }
  }
  // For " ab " first is 1 and last is 2, so 4 - 1 - 2 leaves one blank to write at the end.
  return escaped + Blanks(utf8.size() - 1 - last);
}

EnvelopeWriter::EnvelopeWriter(std::string_view name, std::string_view interfaceNamespace,
                               std::string_view typesNamespace, std::string_view enumNamespace)
    : name_(name) {
  text_ = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
          kEnvelopeNamespace + "\" xmlns:xsd=\"" + kSchemaNamespace + "\" xmlns:xsi=\"" + kInstanceNamespace +
          "\" xmlns:SOAP-ENC=\"" + kEncodingNamespace + "\"><SOAP-ENV:Body SOAP-ENV:encodingStyle=\"" +
          kEncodingNamespace + "\"><NS1:" + name_ + " xmlns:NS1=\"" + Escape(interfaceNamespace) + "\" xmlns:NS2=\"" +
          Escape(typesNamespace) + "\"";
  if (!enumNamespace.empty()) text_ += " xmlns:NS3=\"" + Escape(enumNamespace) + "\"";
  text_ += ">";
}

// The value is appended as given, so the caller escapes it first, as String does.
void EnvelopeWriter::Value(std::string_view name, std::string_view type, std::string_view value) {
  text_ += std::string("<") + std::string(name) + " xsi:type=\"" + std::string(type) + "\">" + std::string(value) +
           "</" + std::string(name) + ">";
}

// Open elements are not tracked: the caller closes each with the same name, innermost first.
void EnvelopeWriter::Open(std::string_view name, std::string_view type, std::string_view attributes) {
  text_ += std::string("<") + std::string(name) + " xsi:type=\"" + std::string(type) + "\"" +
           (attributes.empty() ? "" : " ") + std::string(attributes) + ">";
}

void EnvelopeWriter::Close(std::string_view name) { text_ += "</" + std::string(name) + ">"; }

std::string EnvelopeWriter::Finish() { return text_ + "</NS1:" + name_ + "></SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n"; }

}  // namespace soap
