/*
 * Escapes text for storing in the XML tree and resolves the references of stored text. Both
 * escaping functions share one pass that copies each character or writes its reference, so an
 * ampersand it has written is not escaped again. Going back, XmlUnescape cuts out what stands
 * between an ampersand and the next semicolon and asks XmlReference for its code point.
 */
#include "framework/xml/xmltext.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/utf8.h"

namespace {

constexpr std::array<std::pair<std::string_view, char>, 5> kEntities{
    {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};

// The highest code point a character reference may name.
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// Text with the special characters replaced by Quote and Apostrophe for
// the quote characters.
std::string Escaped(std::string_view text, std::string_view quote, std::string_view apostrophe) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += quote; break;
      case '\'': out += apostrophe; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string XmlEscape(std::string_view text, bool quotes) {
  return quotes ? Escaped(text, "&quot;", "&#39;") : Escaped(text, "\"", "'");
}

std::string XmlEscapeNamed(std::string_view text) { return Escaped(text, "&quot;", "&apos;"); }

std::optional<char32_t> XmlReference(std::string_view body) {
  for (const auto& [name, character] : kEntities)
    if (body == name) return static_cast<char32_t>(character);
  if (body.size() < 2 || body[0] != '#') return std::nullopt;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  // The scan stops at the first character that is no digit, so its end must be the body's end: #38
  // gives 38, #38x nothing. A number too large for 32 bits comes back as an error.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code > kMaxCodePoint)
    return std::nullopt;
  return static_cast<char32_t>(code);
}

std::string XmlUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      const std::size_t semicolon = text.find(';', i + 1);
      const std::optional<char32_t> code =
          semicolon == std::string_view::npos ? std::nullopt : XmlReference(text.substr(i + 1, semicolon - i - 1));
      // A reference to the null character or to a surrogate stays as it is.
      if (code && *code != 0 && (*code < 0xD800 || *code > 0xDFFF)) {
        platform::utf8::Append(out, *code);
        i = semicolon + 1;
        continue;
      }
    }
    // Only the ampersand is copied after a failed match, and the scan goes on right behind it, so
    // a true reference before that same semicolon is still found.
    out += text[i++];
  }
  return out;
}
