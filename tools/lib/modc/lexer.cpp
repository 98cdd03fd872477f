/*
 * Turns source text into directives and converts single values between text and binary form.
 * ParseText cuts the text into lines, has ReadToken join bare and quoted pieces into Windows-1252
 * tokens, and sorts these into a keyword, arguments and options. Callers then fetch values through
 * the Directive accessors, which check presence, name and range and raise ESourceError with file
 * and line through Fail. The number, amount and hex parsers return nullopt on malformed text
 * instead, so that the caller can word the fault. Quote and FormatAmount write text that the
 * readers here turn back into the same value.
 */
#include "tools/lib/modc/lexer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/cp1252.h"
#include "platform/hexdigits.h"

namespace modc {

namespace {

// Reads one token from position i of the line; text outside quotes and
// the contents of quotes are joined until a blank.
struct RawToken {
  std::string Text;     // Windows-1252
  // Counted in converted bytes, not in positions of the source line. Later "=" signs and quoted
  // ones stay in Text as plain characters.
  std::size_t EqualAt;  // position in Text of the first "=" outside quotes, or npos
};

// On return i stands on the blank that ended the token or at the end of the line, where ParseText
// goes on. Plain characters collect in pending and are converted in runs, because one character
// may take several UTF-8 bytes; escapes add their Windows-1252 byte to Text directly.
RawToken ReadToken(const std::string& file, int lineNo, const std::string& line, std::size_t& i) {
  RawToken token{{}, std::string::npos};
  std::string pending;  // UTF-8 text not yet converted
  auto flush = [&] {
    token.Text += platform::cp1252::FromUtf8(pending);
    pending.clear();
  };
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
    char c = line[i];
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i];
        if (q == '"') {
          closed = true;
          ++i;
          break;
        }
        if (q == '\\') {
          // A backslash at the very end of the line leaves closed false, so it is reported as an
          // unclosed quote.
          if (i + 1 >= line.size()) break;
          char e = line[i + 1];
          // The characters before the escape must reach Text first, or the escaped byte would land
          // ahead of them.
          flush();
          i += 2;
          switch (e) {
            case '"': token.Text += '"'; break;
            case '\\': token.Text += '\\'; break;
            case 'n': token.Text += '\n'; break;
            case 'r': token.Text += '\r'; break;
            case 't': token.Text += '\t'; break;
            case 'x': {
              // Here i already stands on the first of the two hex digits, as the backslash and the
              // x were skipped above.
              const int byte = platform::HexByteValue(line, i);
              if (byte < 0) throw ESourceError(file + ":" + std::to_string(lineNo) + ": bad \\x escape");
              token.Text += static_cast<char>(byte);
              i += 2;
              break;
            }
            default: throw ESourceError(file + ":" + std::to_string(lineNo) + ": unknown escape \\" + e);
          }
          continue;
        }
        pending += q;
        ++i;
      }
      if (!closed) throw ESourceError(file + ":" + std::to_string(lineNo) + ": unclosed quote");
      // A closing quote does not end the token: ab"c d"e is the one token abc de.
      continue;
    }
    if (c == '=' && token.EqualAt == std::string::npos) {
      // Converting first makes Text.size() the right offset: é= has two UTF-8 bytes before the
      // sign but one converted byte, so EqualAt is 1.
      flush();
      token.EqualAt = token.Text.size();
    }
    pending += c;
    ++i;
  }
  flush();
  return token;
}

}  // namespace

std::string Directive::Where() const { return File + ":" + std::to_string(Line) + ": "; }

void Directive::Fail(const std::string& message) const { throw ESourceError(Where() + Keyword + ": " + message); }

const Token* Directive::Find(const std::string& name) const {
  // When a line repeats an option, the first one counts. The pointer leads into Options and holds
  // as long as that vector is unchanged.
  for (const Token& t : Options)
    if (t.Name == name) return &t;
  return nullptr;
}

bool Directive::Has(const std::string& name) const { return Find(name) != nullptr; }

std::string Directive::Text(const std::string& name, const std::string& fallback) const {
  const Token* t = Find(name);
  return t ? t->Value : fallback;
}

int64_t Directive::Int(const std::string& name, int64_t fallback) const {
  // The range joins signed and unsigned 32 bits, so a mask may be written as -1 or as 0xFFFFFFFF;
  // the result differs until the caller narrows it.
  return Int(name, fallback, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max());
}

int64_t Directive::Int(const std::string& name, int64_t fallback, int64_t low, int64_t high) const {
  const Token* t = Find(name);
  // The fallback is returned without the range check, so a caller may use a value outside low to
  // high to mean absent.
  if (!t) return fallback;
  auto v = ParseInteger(t->Value);
  if (!v) Fail(name + ": not a number: " + t->Value);
  if (*v < low || *v > high)
    Fail(name + ": " + t->Value + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  return *v;
}

const std::string& Directive::Arg(std::size_t index) const {
  if (index >= Args.size()) Fail("argument " + std::to_string(index + 1) + " missing");
  return Args[index].Value;
}

int64_t Directive::ArgInt(std::size_t index, int64_t low, int64_t high) const {
  auto v = ParseInteger(Arg(index));
  if (!v) Fail("not a number: " + Arg(index));
  if (*v < low || *v > high) Fail(Arg(index) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
  return *v;
}

void Directive::Allow(std::initializer_list<const char*> names) const {
  for (const Token& t : Options) {
    if (std::none_of(names.begin(), names.end(), [&](const char* n) { return t.Name == n; }))
      Fail("unknown option " + t.Name);
  }
}

void Directive::ArgCount(std::size_t low, std::size_t high) const {
  if (Args.size() < low || Args.size() > high)
    Fail("takes " + std::to_string(low) + (low == high ? "" : " to " + std::to_string(high)) + " arguments, not " +
         std::to_string(Args.size()));
}

// Blank and comment lines give no directive but still count, so Line matches what an editor shows.
std::vector<Directive> ParseText(const std::string& file, const std::string& utf8) {
  std::vector<Directive> result;
  std::size_t start = 0;
  int lineNo = 0;
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    // Files with CR LF line ends are read as bytes, so the CR would otherwise become part of the
    // last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lineNo;
    start = end + 1;
    Directive d;
    d.File = file;
    d.Line = lineNo;
    std::size_t i = 0;
    bool first = true;
    while (true) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      // The "#" is looked for where a token would begin; inside a bare word ReadToken keeps it as
      // text.
      if (i >= line.size() || line[i] == '#') break;
      RawToken raw = ReadToken(file, lineNo, line, i);
      if (first) {
        if (raw.Text.size() >= 2 && raw.Text.front() == '[' && raw.Text.back() == ']') {
          d.Keyword = "[";
          d.Args.push_back({{}, raw.Text.substr(1, raw.Text.size() - 2)});
        } else {
          d.Keyword = raw.Text;
        }
        first = false;
        continue;
      }
      // A token that begins with "=" has no name and stays an argument. In caption="a=b" EqualAt
      // is 7, which gives the name caption and the value a=b.
      if (raw.EqualAt != std::string::npos && raw.EqualAt > 0) {
        d.Options.push_back({raw.Text.substr(0, raw.EqualAt), raw.Text.substr(raw.EqualAt + 1)});
      } else {
        d.Args.push_back({{}, raw.Text});
      }
    }
    // first is still true when the line held no token at all.
    if (!first) result.push_back(std::move(d));
    if (end == utf8.size()) break;
  }
  return result;
}

std::optional<int64_t> ParseInteger(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  // Needs a character after the 0, so a lone "0" is decimal. "0x" with nothing behind it passes
  // here and is refused by the empty check below.
  if (text.size() > i + 1 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = platform::HexDigitValue(text[i]);
    // HexDigitValue also knows a to f; the comparison with base refuses them in a decimal number.
    if (digit < 0 || digit >= base) return std::nullopt;
    // Tests before multiplying, so value cannot overflow. With 922337203685477580 read so far, a
    // next digit 7 still fits and an 8 is refused.
    if (value > (std::numeric_limits<int64_t>::max() - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return negative ? -value : value;
}

std::optional<int64_t> ParseAmount(const std::string& text) {
  std::size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  // More than four decimals are refused rather than rounded, and ".5" needs its leading 0.
  // Hexadecimal is kept out because ParseInteger would accept it.
  if (fraction.size() > 4 || whole.empty() || whole.find_first_of("xX") != std::string::npos) return std::nullopt;
  auto units = ParseInteger(whole);
  if (!units || *units > std::numeric_limits<int64_t>::max() / 10000 ||
      *units < std::numeric_limits<int64_t>::min() / 10000)
    return std::nullopt;
  int64_t frac = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    // Missing decimals count as 0, so the fraction "5" becomes 5000.
    int digit = 0;
    if (k < fraction.size()) {
      if (fraction[k] < '0' || fraction[k] > '9') return std::nullopt;
      digit = fraction[k] - '0';
    }
    frac = frac * 10 + digit;
  }
  // The sign is taken from the text because units loses it in "-0.50": units is 0 and the result
  // must be -5000. "-1.5" gives -10000 - 5000 = -15000.
  bool negative = !whole.empty() && whole[0] == '-';
  return *units * 10000 + (negative ? -frac : frac);
}

std::string FormatAmount(int64_t value) {
  bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive counterpart
  // does not fit the signed type. -15000 prints as -1.5000.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s%llu.%04llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 10000), static_cast<unsigned long long>(magnitude % 10000));
  return buffer;
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    // The five byte values Windows-1252 assigns no character; as \xHH they survive the way through
    // UTF-8.
    bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F || undefined) {
      // A line break is written as \x0A, not \n; ReadToken reads both as the same byte, and the
      // directive stays on one line.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += platform::cp1252::ToUtf8(std::string(1, static_cast<char>(c)));
    }
  }
  return out + "\"";
}

std::string HexBytes(const uint8_t* data, std::size_t size) {
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += platform::kUpperHexDigits[data[i] >> 4];
    out += platform::kUpperHexDigits[data[i] & 15];
  }
  return out;
}

// Empty text gives an empty vector, not nullopt; HexInto in resources.cpp relies on this for an
// absent option.
std::optional<std::vector<uint8_t>> ParseHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int h = platform::HexDigitValue(text[i]);
    int l = platform::HexDigitValue(text[i + 1]);
    if (h < 0 || l < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(h * 16 + l));
  }
  return bytes;
}

std::vector<int64_t> IntList(const Directive& d, const std::string& text, int64_t low, int64_t high) {
  std::vector<int64_t> values;
  std::size_t start = 0;
  // A trailing comma adds nothing ("1,2," is two values), while an empty item in the middle
  // ("1,,2") fails as not a number.
  while (start < text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string part = text.substr(start, comma - start);
    auto v = ParseInteger(part);
    if (!v) d.Fail("not a number in list: " + part);
    if (*v < low || *v > high) d.Fail("list value " + part + " out of range");
    values.push_back(*v);
    start = comma + 1;
  }
  return values;
}

std::string JoinInts(const std::vector<int64_t>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

std::string ReadSourceFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as stored; ParseText deals with the line ends itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ESourceError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace modc
