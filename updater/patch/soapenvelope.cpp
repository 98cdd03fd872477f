#include "updater/patch/soapenvelope.h"

#include <charconv>

#include "framework/stream.h"
#include "platform/cp1252.h"

namespace soap {
namespace {

constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

// The code point of a character reference's digits ("#13", "#x0D"), or
// nothing when they are not one.
bool CharacterReference(std::string_view digits, char32_t& point) {
  if (digits.size() < 2 || digits[0] != '#') return false;
  const bool hex = digits[1] == 'x' || digits[1] == 'X';
  const std::string_view number = digits.substr(hex ? 2 : 1);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, hex ? 16 : 10);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || value > 0x10FFFF) return false;
  point = value;
  return true;
}

// Single-byte text with the five named and the character references
// resolved (a code point outside the code page reads as the page's stand-in).
std::string ResolveReferences(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string resolved;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t end = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    if (end == std::string_view::npos) {
      resolved += text[at];
      continue;
    }
    const std::string_view name = text.substr(at + 1, end - at - 1);
    char32_t point = 0;
    bool known = CharacterReference(name, point);
    for (const auto& [entity, character] : kNamed) {
      if (name == entity) {
        point = static_cast<unsigned char>(character);
        known = true;
      }
    }
    if (!known) throw ESoapFormatError();
    resolved += platform::cp1252::FromCodePoint(point);
    at = end;
  }
  return resolved;
}

}  // namespace

std::string Escape(std::string_view text) {
  std::string escaped;
  const std::string utf8 = platform::cp1252::ToUtf8(text);
  // The reader drops blanks around a value, so those are written as references.
  const std::size_t first = utf8.find_first_not_of(' ');
  const std::size_t last = utf8.find_last_not_of(' ');
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const char c = utf8[at];
    if (c == ' ' && (first == std::string::npos || at < first || at > last)) {
      escaped += "&#32;";
      continue;
    }
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      case '\r': escaped += "&#13;"; break;
      case '\n': escaped += "&#10;"; break;
      case '\t': escaped += "&#9;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

EnvelopeWriter::EnvelopeWriter(std::string_view name, std::string_view interfaceNamespace,
                               std::string_view typesNamespace, std::string_view enumNamespace)
    : name_(name) {
  text_ = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
          kEnvelopeNamespace + "\" xmlns:xsd=\"" + kSchemaNamespace + "\" xmlns:xsi=\"" + kInstanceNamespace +
          "\" xmlns:SOAP-ENC=\"" + kEncodingNamespace + "\"><SOAP-ENV:Body SOAP-ENV:encodingStyle=\"" +
          kEncodingNamespace + "\"><NS1:" + name_ + " xmlns:NS1=\"" + Escape(interfaceNamespace) + "\" xmlns:NS2=\"" +
          Escape(typesNamespace) + "\" xmlns:NS3=\"" + Escape(enumNamespace) + "\">";
}

void EnvelopeWriter::Value(std::string_view name, std::string_view type, std::string_view value) {
  text_ += std::string("<") + std::string(name) + " xsi:type=\"" + std::string(type) + "\">" + std::string(value) +
           "</" + std::string(name) + ">";
}

void EnvelopeWriter::Open(std::string_view name, std::string_view type, std::string_view attributes) {
  text_ += std::string("<") + std::string(name) + " xsi:type=\"" + std::string(type) + "\"" +
           (attributes.empty() ? "" : " ") + std::string(attributes) + ">";
}

void EnvelopeWriter::Close(std::string_view name) { text_ += "</" + std::string(name) + ">"; }

std::string EnvelopeWriter::Finish() { return text_ + "</NS1:" + name_ + "></SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n"; }

Envelope::Envelope(std::string_view xml) {
  TMemoryStream stream(std::vector<std::uint8_t>(xml.begin(), xml.end()));
  try {
    parser_.LoadFromStream(stream);
  } catch (const EParseFailureException&) {
    throw ESoapFormatError();
  }
  const TXmlNode* envelope = parser_.DocumentElement();
  const TXmlNode* body = envelope != nullptr && LocalName(*envelope) == "Envelope" ? Child(*envelope, "Body") : nullptr;
  if (body == nullptr || body->ChildCount() == 0) throw ESoapFormatError();
  call_ = body->Children().Items(0);
  if (LocalName(*call_) == "Fault") throw ESoapFault(ReadString(*call_, "faultstring"));
}

std::string_view LocalName(const TXmlNode& node) {
  const std::string_view name = node.Name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const TXmlNode* Child(const TXmlNode& node, std::string_view name) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TXmlNode* child = node.Children().Items(i);
    if (LocalName(*child) == name) return child;
  }
  return nullptr;
}

std::vector<const TXmlNode*> Items(const TXmlNode& node) {
  std::vector<const TXmlNode*> items;
  for (int i = 0; i < node.ChildCount(); ++i) items.push_back(node.Children().Items(i));
  return items;
}

std::string ReadValue(const TXmlNode& node) { return ResolveReferences(platform::cp1252::FromUtf8(node.Value())); }

std::int64_t ReadInteger(const TXmlNode& node, std::string_view name, std::int64_t low, std::int64_t high,
                         std::int64_t fallback) {
  const TXmlNode* child = Child(node, name);
  if (child == nullptr) return fallback;
  const std::string text = ReadValue(*child);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    throw ESoapFormatError();
  return value;
}

std::string ReadString(const TXmlNode& node, std::string_view name) {
  const TXmlNode* child = Child(node, name);
  return child == nullptr ? std::string() : ReadValue(*child);
}

}  // namespace soap
