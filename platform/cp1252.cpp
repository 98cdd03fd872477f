#include "platform/cp1252.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/utf8.h"

namespace platform::cp1252 {
namespace {

// Unicode characters of the bytes 0x80-0x9F. The five bytes Windows leaves
// undefined (81 8D 8F 90 9D) keep their own value, as the system converter does.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables t;
  for (int i = 0; i < 256; ++i) {
    t.upper[i] = static_cast<unsigned char>(i);
    t.lower[i] = static_cast<unsigned char>(i);
  }
  auto pair = [&t](int upper, int lower) {
    t.upper[lower] = static_cast<unsigned char>(upper);
    t.lower[upper] = static_cast<unsigned char>(lower);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) pair(c, c + 0x20);  // × and ÷ are not letters
  }
  pair(0x8A, 0x9A);  // Š š
  pair(0x8C, 0x9C);  // Œ œ
  pair(0x8E, 0x9E);  // Ž ž
  pair(0x9F, 0xFF);  // Ÿ ÿ
  return t;
}

constexpr CaseTables kCase = MakeCaseTables();

// Accent classes: the secondary collation weight of a letter or digit.
enum Accent : std::uint8_t {
  kPlain = 0,
  kAcute,
  kGrave,
  kCircumflex,
  kTilde,
  kDiaeresis,
  kRing,
  kCedilla,
  kCaron,
  kStroke,
  kLigature,
  kHook,
  kOther,
  kSuperscript,
};

// A non-ASCII upper-case letter (or digit) and the base it sorts with.
struct Variant {
  unsigned char byte;
  char base;
  Accent accent;
};

constexpr Variant kVariants[] = {
    {0x83, 'F', kHook},       {0x8A, 'S', kCaron},       {0x8C, 'O', kLigature},    {0x8E, 'Z', kCaron},
    {0x9F, 'Y', kDiaeresis},  {0xB2, '2', kSuperscript}, {0xB3, '3', kSuperscript}, {0xB9, '1', kSuperscript},
    {0xC0, 'A', kGrave},      {0xC1, 'A', kAcute},       {0xC2, 'A', kCircumflex},  {0xC3, 'A', kTilde},
    {0xC4, 'A', kDiaeresis},  {0xC5, 'A', kRing},        {0xC6, 'A', kLigature},    {0xC7, 'C', kCedilla},
    {0xC8, 'E', kGrave},      {0xC9, 'E', kAcute},       {0xCA, 'E', kCircumflex},  {0xCB, 'E', kDiaeresis},
    {0xCC, 'I', kGrave},      {0xCD, 'I', kAcute},       {0xCE, 'I', kCircumflex},  {0xCF, 'I', kDiaeresis},
    {0xD0, 'D', kStroke},     {0xD1, 'N', kTilde},       {0xD2, 'O', kGrave},       {0xD3, 'O', kAcute},
    {0xD4, 'O', kCircumflex}, {0xD5, 'O', kTilde},       {0xD6, 'O', kDiaeresis},   {0xD8, 'O', kStroke},
    {0xD9, 'U', kGrave},      {0xDA, 'U', kAcute},       {0xDB, 'U', kCircumflex},  {0xDC, 'U', kDiaeresis},
    {0xDD, 'Y', kAcute},      {0xDE, 'T', kOther},       {0xDF, 'S', kLigature},
};

// Collation weights of an upper-cased byte. Primary: symbols (in byte
// order) below digits below letters. Secondary: the accent.
struct Weights {
  std::array<std::uint16_t, 256> primary{};
  std::array<std::uint8_t, 256> secondary{};
};

constexpr std::uint16_t kDigitBase = 0x200;
constexpr std::uint16_t kLetterBase = 0x300;

constexpr std::uint16_t BaseWeight(char base) {
  if (base >= '0' && base <= '9') return kDigitBase + (base - '0');
  return kLetterBase + (base - 'A');
}

constexpr Weights MakeWeights() {
  Weights w;
  std::uint16_t symbolRank = 1;
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<unsigned char>(i);
    if (c >= '0' && c <= '9') {
      w.primary[i] = BaseWeight(static_cast<char>(c));
    } else if (c >= 'A' && c <= 'Z') {
      w.primary[i] = BaseWeight(static_cast<char>(c));
    } else {
      bool isVariant = false;
      for (const Variant& v : kVariants) {
        if (v.byte == c) {
          w.primary[i] = BaseWeight(v.base);
          w.secondary[i] = v.accent;
          isVariant = true;
        }
      }
      if (!isVariant) w.primary[i] = symbolRank++;
    }
  }
  return w;
}

constexpr Weights kWeights = MakeWeights();

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
unsigned char UpperByte(char c) { return kCase.upper[Byte(c)]; }

// Compares two texts by one weight of their upper-cased bytes; a text that
// is a prefix of the other sorts first.
template <typename WeightOf>
int CompareBy(std::string_view a, std::string_view b, WeightOf weight) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int wa = weight(UpperByte(a[i]));
    const int wb = weight(UpperByte(b[i]));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// How many leading bytes A and B share, taken eight at a time.
static_assert(std::endian::native == std::endian::little);
size_t SharedPrefix(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t)) {
    std::uint64_t wa = 0, wb = 0;
    std::memcpy(&wa, a.data() + i, sizeof wa);
    std::memcpy(&wb, b.data() + i, sizeof wb);
    // Loaded little-endian: the lowest set bit of the difference lies in
    // the first byte that differs.
    if (const std::uint64_t diff = wa ^ wb) return i + static_cast<size_t>(std::countr_zero(diff)) / 8;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

char ToUpper(char c) { return static_cast<char>(kCase.upper[Byte(c)]); }
char ToLower(char c) { return static_cast<char>(kCase.lower[Byte(c)]); }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpper(c);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLower(c);
  return out;
}

std::string FoldAccentsUpper(std::string_view text) {
  std::string out = UpperCase(text);
  for (char& c : out) {
    switch (Byte(c)) {
      case 0xC0:
      case 0xC2:
      case 0xC4: c = 'A'; break;
      case 0xC7: c = 'C'; break;
      case 0xC8:
      case 0xC9:
      case 0xCA:
      case 0xCB: c = 'E'; break;
      case 0xCE:
      case 0xCF: c = 'I'; break;
      case 0xD4: c = 'O'; break;
      case 0xD9: c = 'U'; break;
      default: break;
    }
  }
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  // Bytes the two texts share weigh the same at every level: each level
  // compares from the first byte that differs.
  const size_t same = SharedPrefix(a, b);
  a.remove_prefix(same);
  b.remove_prefix(same);
  if (int r = CompareBy(a, b, [](unsigned char c) { return int{kWeights.primary[c]}; })) return r;
  if (int r = CompareBy(a, b, [](unsigned char c) { return int{kWeights.secondary[c]}; })) return r;
  return CompareBy(a, b, [](unsigned char c) { return int{c}; });
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperByte(a[i]) != UpperByte(b[i])) return false;
  }
  return true;
}

char32_t ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighBlock[byte - 0x80];
  return byte;
}

char FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (size_t i = 0; i < kHighBlock.size(); ++i) {
    if (kHighBlock[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) utf8::Append(out, ToCodePoint(Byte(c)));
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) out += FromCodePoint(utf8::Decode(utf8, pos));
  return out;
}

namespace {

// The byte of a code point that Windows-1252 holds; false when none.
bool ExactByte(char32_t codePoint, std::string& out) {
  const char byte = FromCodePoint(codePoint);
  if (byte == '?' && codePoint != U'?') return false;
  out += byte;
  return true;
}

}  // namespace

bool FromUtf8Exact(std::string_view utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    if (!ExactByte(utf8::Decode(utf8, pos), out)) return false;
  }
  return true;
}

std::size_t FirstMalformedUtf8(std::string_view utf8) {
  constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t at = pos;
    // DecodeUtf8 gives U+FFFD for a malformed sequence; the character
    // itself, written well, is no fault.
    if (utf8::Decode(utf8, pos) == 0xFFFD && utf8.substr(at, kReplacementCharacter.size()) != kReplacementCharacter) {
      return at;
    }
  }
  return std::string_view::npos;
}

bool FromUtf16Exact(std::u16string_view utf16, std::string& out) {
  out.clear();
  out.reserve(utf16.size());
  for (const char16_t unit : utf16) {
    if (!ExactByte(unit, out)) return false;  // a surrogate has no byte
  }
  return true;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += static_cast<char16_t>(ToCodePoint(Byte(c)));
  return out;
}

std::string FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      ++i;  // a pair: one character outside the Basic Multilingual Plane
      out += '?';
    } else {
      out += FromCodePoint(unit);  // an unpaired surrogate has no byte either
    }
  }
  return out;
}

}  // namespace platform::cp1252
