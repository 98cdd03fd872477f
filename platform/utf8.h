// The program's one UTF-8 codec.
//
// Decoding takes a well-formed sequence to its code point; a malformed one
// (a stray continuation byte, an invalid lead byte, a sequence cut short, an
// overlong form, a value beyond U+10FFFF) reads as U+FFFD and moves one
// byte on. A surrogate's three-byte form is malformed in UTF-8 text from
// outside; the variant stream and the module's wide strings take it as the
// UTF-16 unit it encodes, so that any sequence of UTF-16 units goes to
// UTF-8 and back unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

enum class TSurrogates { Refuse, Take };

// One code point (up to U+10FFFF, surrogates included) appended as UTF-8.
void Append(std::string& out, char32_t codePoint);
// The code point of the sequence at Pos, which moves past it.
char32_t Decode(std::string_view text, std::size_t& pos, TSurrogates surrogates = TSurrogates::Refuse);

}  // namespace platform::utf8

// UTF-16 to UTF-8 and back, lossless for every sequence of UTF-16 units: an
// unpaired surrogate is written as its own three-byte form and read back as
// the same unit. Malformed UTF-8 reads as U+FFFD.
std::string WideToUtf8(std::u16string_view text);
std::u16string Utf8ToWide(std::string_view utf8);
