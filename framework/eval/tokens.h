// The tokens of the expression language: text literals, numbers, names,
// operators and brackets, read from a text at a 1-based position.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

// A set of characters, such as the stop characters of an evaluation.
class TCharSet {
 public:
  TCharSet() = default;
  explicit TCharSet(std::string_view chars) {
    for (char c : chars) bits_.set(static_cast<unsigned char>(c));
  }
  bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }

 private:
  std::bitset<256> bits_;
};

enum class TokenKind { Text, Number, Name, Operator };

struct TToken {
  TokenKind Kind = TokenKind::Name;
  // The literal's value for a text; the characters as written otherwise.
  std::string Text;
  std::int32_t Start = 0;  // 1-based position of its first character
};

// The character at a 1-based position, or '\0' outside the text.
inline char CharAt(std::string_view text, std::int32_t position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) return '\0';
  return text[static_cast<std::size_t>(position) - 1];
}

inline bool InsideText(std::string_view text, std::int32_t position) {
  return position >= 1 && static_cast<std::size_t>(position) <= text.size();
}

// Blanks between tokens: space and tab.
bool IsBlank(char c);
// Letters A-Z and a-z, digits, "_" and the accented letters
// À Â Ä Ç È É Ë Î Ï Ô Ù Û à â ä ç è é ë î ï ô ù û.
bool IsNameChar(char c);
// The characters that start an operator token: ! $ % & * + - / < = > ? @ \ ^ | ~
bool IsOperatorStart(char c);

// Moves Position over blanks, stopping at a blank that is a stop character.
void SkipBlanks(std::string_view text, std::int32_t& position, const TCharSet& stopChars);

// Reads the token at Position (inside the text, not at a blank) and leaves
// Position after it:
// - a quote (' or ") starts a text literal ending at the next quote of the
//   same kind, a doubled quote standing for one; without its closing quote,
//   kEvalNoMatchingQuote at the position after the opening quote;
// - "(" and ")" are tokens of their own;
// - an operator character starts an operator token that goes on over < = > \;
// - a digit or "." starts a number token over digits and points;
// - any other character starts a name token that goes on over name characters.
TToken ScanToken(std::string_view text, std::int32_t& position);

// The run of name characters at Position (possibly empty); Position after it.
std::string ScanName(std::string_view text, std::int32_t& position);
