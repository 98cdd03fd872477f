/*
 * Parses a SOAP message and gives typed access to the elements in its body. The Envelope
 * constructor loads the text, finds the body's first element and keeps a pointer to it; from there
 * callers walk down with Child and Items and read values with ReadString and ReadInteger, which
 * both go through ReadValue. The nodes come from the parser inside the Envelope, so keep the
 * Envelope while using them.
 */
#include "updater/patch/soapenvelope.h"

#include <charconv>

#include "framework/stream.h"
#include "framework/xml/xmltext.h"
#include "platform/cp1252.h"

namespace soap {
namespace {

// Single-byte text with the five named and the character references
// resolved (a code point outside the code page reads as the page's stand-in).
std::string ResolveReferences(std::string_view text) {
  std::string resolved;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // An ampersand with no semicolon after it gives npos and is copied as plain text.
    const std::size_t end = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    if (end == std::string_view::npos) {
      resolved += text[at];
      continue;
    }
    const std::optional<char32_t> point = XmlReference(text.substr(at + 1, end - at - 1));
    if (!point) throw ESoapFormatError();
    resolved += platform::cp1252::FromCodePoint(*point);
    // Resumes after the semicolon, so a result is not resolved a second time: &amp;lt; gives &lt;
    // and stays that way.
    at = end;
  }
  return resolved;
}

}  // namespace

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

// The conversion comes first because ResolveReferences appends code page bytes, which a later
// conversion would take for UTF-8.
std::string ReadValue(const TXmlNode& node) { return ResolveReferences(platform::cp1252::FromUtf8(node.Value())); }

std::int64_t ReadInteger(const TXmlNode& node, std::string_view name, std::int64_t low, std::int64_t high,
                         std::int64_t fallback) {
  const TXmlNode* child = Child(node, name);
  if (child == nullptr) return fallback;
  const std::string text = ReadValue(*child);
  std::int64_t value = 0;
  // from_chars stops at the first character that is no digit, so 12x leaves end short of the text
  // and is refused. The bounds low and high are themselves allowed.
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
