/*
 * Turns code points into UTF-8 bytes and back, and builds the two UTF-16 conversions on that.
 * WideToUtf8 joins surrogate pairs before Append sees them; Utf8ToWide walks its input by the
 * position Decode moves and splits large code points again. Decode moves on at least one byte per
 * call, which is what ends that loop.
 */
#include "platform/utf8.h"

namespace platform::utf8 {
namespace {

// Plain char may be signed; without the cast a byte such as 0xC3 could be negative and pass for
// ASCII.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

void Append(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Reads text[pos] unchecked, so pos must be below text.size().
char32_t Decode(std::string_view text, std::size_t& pos, TSurrogates surrogates) {
  const unsigned char lead = Byte(text[pos]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  }
  // A length still 0 means the lead byte starts no sequence. The size check comes first, so the
  // loop never reads past the end.
  bool wellFormed = length != 0 && pos + length <= text.size();
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    const unsigned char next = Byte(text[pos + i]);
    wellFormed = (next & 0xC0) == 0x80;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // The bytes C0 AF give 0x2F, below the 0x80 a two-byte form must reach, so they are refused as
  // overlong.
  if (!wellFormed || codePoint < smallest || codePoint > 0x10FFFF ||
      (IsSurrogate(codePoint) && surrogates == TSurrogates::Refuse)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return codePoint;
}

}  // namespace platform::utf8

std::string WideToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    platform::utf8::Append(out, c);
  }
  return out;
}

std::u16string Utf8ToWide(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: a sequence never yields more units than it has bytes.
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = platform::utf8::Decode(utf8, pos, platform::utf8::TSurrogates::Take);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 | (c >> 10));
      out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
  }
  return out;
}
