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

// The character a reference body ("amp", "#38", "#x26") stands for, appended
// to Out; false when the body is no reference this reader knows.
bool AppendReference(std::string& out, std::string_view body) {
  for (const auto& [name, character] : kEntities) {
    if (body == name) {
      out += character;
      return true;
    }
  }
  if (body.size() < 2 || body[0] != '#') return false;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return false;
  if (code == 0 || code > kMaxCodePoint || (code >= 0xD800 && code <= 0xDFFF)) return false;
  platform::utf8::Append(out, code);
  return true;
}

}  // namespace

std::string XmlEscape(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += quotes ? "&quot;" : "\""; break;
      case '\'': out += quotes ? "&#39;" : "'"; break;
      default: out += c;
    }
  }
  return out;
}

std::string XmlUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      const std::size_t semicolon = text.find(';', i + 1);
      if (semicolon != std::string_view::npos && AppendReference(out, text.substr(i + 1, semicolon - i - 1))) {
        i = semicolon + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}
