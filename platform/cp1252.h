// Windows-1252 text services on fixed tables: letter case, accent folding,
// collation and conversion to and from Unicode.
//
// The data model keeps its strings as single-byte Windows-1252 in
// std::string. Everything here is independent of the process locale, so
// sorted lists, upper-cased names and comparisons are the same on every
// machine.
#pragma once

#include <string>
#include <string_view>

namespace platform::cp1252 {

// Upper and lower case of one byte: ASCII letters, à-þ (except ÷) with
// À-Þ (except ×), š/Š, œ/Œ, ž/Ž, ÿ/Ÿ. Every other byte is unchanged.
char ToUpper(char c);
char ToLower(char c);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Upper case, then À Â Ä to A, Ç to C, È É Ê Ë to E, Î Ï to I, Ô to O and
// Ù to U. No other character changes ("élève" gives "ELEVE", "Ûne" "ÛNE").
std::string FoldAccentsUpper(std::string_view text);

// Case-insensitive collation of two whole texts: <0, 0 or >0.
// Controls, punctuation and symbols sort first, then digits, then letters;
// an accented letter sorts with its base letter and after it when the
// texts agree otherwise. Texts that hold only ASCII letters and digits
// sort as their upper-cased bytes would. Zero exactly when SameText holds.
int CompareText(std::string_view a, std::string_view b);

// True when the texts are equal after upper-casing.
bool SameText(std::string_view a, std::string_view b);

// Unicode code point of a byte. The 0x80-0x9F block maps to its Windows
// characters; the undefined bytes 81 8D 8F 90 9D map to U+0081 and so on.
char32_t ToCodePoint(unsigned char byte);
// The byte of a code point, or '?' when Windows-1252 has none.
char FromCodePoint(char32_t codePoint);

// Conversions. A Unicode character without a Windows-1252 byte, and every
// malformed UTF-8 sequence or unpaired UTF-16 surrogate, becomes "?".
std::string ToUtf8(std::string_view text);
std::string FromUtf8(std::string_view utf8);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view utf16);

// Exact conversions for text that must not change on its way in (a
// password, a value the user typed): false, with Out unspecified, when a
// character has no Windows-1252 byte or the input is malformed.
bool FromUtf8Exact(std::string_view utf8, std::string& out);

// The offset of the first malformed UTF-8 sequence (overlong, surrogate,
// beyond U+10FFFF, cut short or a stray continuation byte); npos when the
// whole text is well formed.
std::size_t FirstMalformedUtf8(std::string_view utf8);
bool FromUtf16Exact(std::u16string_view utf16, std::string& out);

}  // namespace platform::cp1252
