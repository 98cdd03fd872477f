/*
 * Cuts expression text into quoted texts, numbers, operators and names, without judging whether
 * they make sense together. The scanners take a position that counts from 1 and leave it just past
 * what they read, so calls can be chained. ScanToken does not skip blanks, so SkipBlanks has to
 * run first; it then chooses the kind from the first character alone.
 */
#include "framework/eval/tokens.h"

#include <array>

#include "base/asciichar.h"
#include "framework/errors.h"

namespace {

constexpr std::string_view kAccentedLetters =
    "\xC0\xC2\xC4\xC7\xC8\xC9\xCB\xCE\xCF\xD4\xD9\xDB"
    "\xE0\xE2\xE4\xE7\xE8\xE9\xEB\xEE\xEF\xF4\xF9\xFB";

// Per byte, whether it goes on a name: ASCII letters, digits, '_' and the
// accented letters above. Names are scanned a byte at a time, each a
// look-up here.
constexpr std::array<bool, 256> MakeNameChars() {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<char>(c);
    table[static_cast<std::size_t>(c)] =
        (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || IsAsciiDigit(byte) || byte == '_';
  }
  // The cast matters: where char is signed, these bytes are negative and would index before the
  // table.
  for (const char accented : kAccentedLetters) table[static_cast<unsigned char>(accented)] = true;
  return table;
}

constexpr std::array<bool, 256> kNameChars = MakeNameChars();

// An operator grows only by these: <= is one token, but =- is split into = and -.
bool IsOperatorTail(char c) { return c == '<' || c == '=' || c == '>' || c == '\\'; }

// The text literal whose opening quote is at Position.
std::string ScanTextLiteral(std::string_view text, std::int32_t& position) {
  const char quote = CharAt(text, position);
  const std::int32_t afterQuote = position + 1;
  std::string value;
  std::int32_t at = afterQuote;
  while (true) {
    // Reported just after the opening quote, not at the end of the text: for a quote at 3 the
    // error is at 4.
    if (!InsideText(text, at)) throw EEvaluatorError(kEvalNoMatchingQuote, {}, afterQuote);
    const char c = CharAt(text, at);
    if (c == quote) {
      if (CharAt(text, at + 1) != quote) break;
      ++at;  // a doubled quote stands for one
    }
    value += c;
    ++at;
  }
  position = at + 1;
  return value;
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameChar(char c) { return kNameChars[static_cast<unsigned char>(c)]; }

bool IsOperatorStart(char c) {
  return c != '\0' && std::string_view("!$%&*+-/<=>?@\\^|~").find(c) != std::string_view::npos;
}

void SkipBlanks(std::string_view text, std::int32_t& position, const TCharSet& stopChars) {
  while (InsideText(text, position)) {
    const char c = CharAt(text, position);
    // A blank that is itself a stop character ends the skipping.
    if (!IsBlank(c) || stopChars.Contains(c)) break;
    ++position;
  }
}

// Gives an empty name and leaves the position alone if no name character stands there. A digit may
// come first. There is no end test: the scan relies on CharAt giving no name character past the
// end.
std::string ScanName(std::string_view text, std::int32_t& position) {
  const std::int32_t start = position;
  while (kNameChars[static_cast<unsigned char>(CharAt(text, position))]) ++position;
  return std::string(text.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(position - start)));
}

TToken ScanToken(std::string_view text, std::int32_t& position) {
  TToken token;
  token.Start = position;
  const char first = CharAt(text, position);
  auto takeWhile = [&](auto accepts, TokenKind kind) {
    // The first character is taken untested, so the position moves on even for one that no other
    // kind claims, such as #.
    ++position;
    while (InsideText(text, position) && accepts(CharAt(text, position))) ++position;
    token.Kind = kind;
    token.Text = std::string(
        text.substr(static_cast<std::size_t>(token.Start) - 1, static_cast<std::size_t>(position - token.Start)));
  };
  if (first == '\'' || first == '"') {
    token.Kind = TokenKind::Text;
    token.Text = ScanTextLiteral(text, position);
  } else if (first == '(' || first == ')') {
    token.Kind = TokenKind::Operator;
    token.Text = std::string(1, first);
    ++position;
  } else if (IsOperatorStart(first)) {
    takeWhile(IsOperatorTail, TokenKind::Operator);
  } else if (IsAsciiDigit(first) || first == '.') {
    // Takes any run of digits and full stops, so 1.2.3 is one Number token here.
    takeWhile([](char c) { return IsAsciiDigit(c) || c == '.'; }, TokenKind::Number);
  } else {
    takeWhile(IsNameChar, TokenKind::Name);
  }
  return token;
}
