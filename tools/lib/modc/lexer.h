// The line syntax shared by the module data sources and the dumper's text:
// one directive per line, a keyword and then tokens separated by blanks.
// A token is a bare word, a "quoted text" or name=value (the value bare or
// quoted). "#" outside quotes starts a comment. Files are UTF-8; texts are
// turned into Windows-1252. In quotes: \" \\ \n \r \t and \xHH (any byte).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace modc {

// A fault in a source, with the file and line it comes from.
class ESourceError : public Exception {
 public:
  using Exception::Exception;
};

// The whole of a source file; ESourceError when it cannot be read.
std::string ReadSourceFile(const std::filesystem::path& path);

struct Token {
  std::string Name;   // the part before "=", empty for a plain token
  std::string Value;  // Windows-1252
};

struct Directive {
  std::string File;
  int Line = 0;
  std::string Keyword;
  std::vector<Token> Args;     // plain tokens after the keyword
  std::vector<Token> Options;  // name=value tokens

  [[noreturn]] void Fail(const std::string& message) const;
  // "file:line: "
  std::string Where() const;

  bool Has(const std::string& name) const;
  const Token* Find(const std::string& name) const;
  std::string Text(const std::string& name, const std::string& fallback = {}) const;
  int64_t Int(const std::string& name, int64_t fallback) const;
  int64_t Int(const std::string& name, int64_t fallback, int64_t low, int64_t high) const;
  // A positional argument; fails when missing.
  const std::string& Arg(std::size_t index) const;
  int64_t ArgInt(std::size_t index, int64_t low, int64_t high) const;
  // Fails on an option not in the list, so a mistyped name never passes
  // unnoticed.
  void Allow(std::initializer_list<const char*> names) const;
  void ArgCount(std::size_t low, std::size_t high) const;
};

// Splits a file's text into directives; "[NAME]" lines are directives with
// the keyword "[" and the name as the one argument.
std::vector<Directive> ParseText(const std::string& file, const std::string& utf8);

// Numbers: decimal or 0x hexadecimal, optional minus. nullopt when malformed.
std::optional<int64_t> ParseInteger(const std::string& text);
// An amount written with up to four decimals ("10000.00") as value x 10,000.
std::optional<int64_t> ParseAmount(const std::string& text);
std::string FormatAmount(int64_t value);

// A Windows-1252 text as a quoted token (UTF-8 output, escapes as above).
std::string Quote(const std::string& text);
std::string HexBytes(const uint8_t* data, std::size_t size);
std::optional<std::vector<uint8_t>> ParseHex(const std::string& text);
// Comma lists of integers ("1,2,-3"); empty text is an empty list.
std::vector<int64_t> IntList(const Directive& d, const std::string& text, int64_t low, int64_t high);
std::string JoinInts(const std::vector<int64_t>& values);

}  // namespace modc
