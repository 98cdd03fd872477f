#include "tools/lib/retcalc/inputfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/cp1252.h"
#include "platform/hexdigits.h"
#include "tools/lib/filekind/filekind.h"

namespace retcalc {

namespace {

// The most an input may hold: a return's lines are a few hundred kilobytes
// at most, so an input beyond this is no return's (an endless stream).
constexpr std::size_t kMaxInputBytes = std::size_t{16} * 1024 * 1024;

std::runtime_error TooLong(const std::string& source) {
  return std::runtime_error(source + " holds more than " + std::to_string(kMaxInputBytes / (1024 * 1024)) +
                            " MB: no input of lines is that long");
}

// Everything left in Stream, read through C's stdio, which (unlike a C++
// stream) needs no locale made first. A regular file is read into room
// taken once for its size; any input ends once it is longer than an input
// may be (Source names it then).
std::string ReadWhole(std::FILE* stream, const std::string& source) {
  std::string text;
  struct stat status {};
  if (fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxInputBytes) throw TooLong(source);
    text.resize(static_cast<std::size_t>(status.st_size));
    text.resize(std::fread(text.data(), 1, text.size(), stream));
  }
  char block[4096];
  std::size_t read = 0;
  while ((read = std::fread(block, 1, sizeof block, stream)) > 0) {
    if (text.size() + read > kMaxInputBytes) throw TooLong(source);
    text.append(block, read);
  }
  return text;
}

}  // namespace

std::string ReadInput(const std::string& fileName) {
  if (fileName.empty()) {
    std::string text = ReadWhole(stdin, "the standard input");
    if (std::ferror(stdin)) throw std::runtime_error("the standard input cannot be read");
    return text;
  }
  // A device is read as any input: one that ends (/dev/null at once) is
  // read as far as it goes, one that does not is refused by the bound.
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(fileName, error).type();
  if (type == std::filesystem::file_type::directory) throw std::runtime_error(fileName + ": is a folder");
  if (type == std::filesystem::file_type::socket) {
    throw std::runtime_error(fileName + ": is " + tools::FileKindPhrase(type) + ", not an input of lines");
  }
  std::FILE* input = std::fopen(fileName.c_str(), "rb");
  if (input == nullptr) throw std::runtime_error(fileName + ": cannot be read");
  std::string text;
  try {
    text = ReadWhole(input, fileName);
  } catch (...) {
    std::fclose(input);
    throw;
  }
  const bool failed = std::ferror(input) != 0;
  std::fclose(input);
  if (failed) throw std::runtime_error(fileName + ": cannot be read");
  return text;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int LineAt(const std::string& text, std::size_t at) {
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

std::string Hex(unsigned char byte) {
  return std::string("0x") + platform::kUpperHexDigits[byte >> 4] + platform::kUpperHexDigits[byte & 0xF];
}

}  // namespace

void CheckInputText(const std::string& text) {
  if (text.starts_with(kByteOrderMark)) {
    throw std::runtime_error("the input starts with a byte-order mark (EF BB BF): save it as UTF-8 without one");
  }
  for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) {
    if (at + 1 >= text.size() || text[at + 1] != '\n') {
      throw std::runtime_error("line " + std::to_string(LineAt(text, at)) +
                               ": a carriage return ends a line without a line feed: lines end in LF or CR LF");
    }
  }
  // Bytes below 0x80 alone are UTF-8 as they stand: most inputs need no
  // closer reading.
  unsigned char highBits = 0;
  for (const char c : text) highBits |= static_cast<unsigned char>(c);
  if (highBits < 0x80) return;
  const std::size_t bad = platform::cp1252::FirstMalformedUtf8(text);
  if (bad != std::string::npos) {
    throw std::runtime_error("line " + std::to_string(LineAt(text, bad)) + ": byte " +
                             Hex(static_cast<unsigned char>(text[bad])) + " is not UTF-8");
  }
}

void CheckRegularFile(const std::string& fileName, const char* what) {
  const std::string kind = tools::IrregularFileKind(fileName);
  if (!kind.empty()) throw std::runtime_error(fileName + ": is " + kind + ", not " + what);
}

}  // namespace retcalc
