// Where the calculator takes a return's password from: the first line of a
// file or of the standard input ("-"), or (for scripts only) the command
// line, where every user of the machine can read it.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace retcalc {

inline constexpr char kStandardInput[] = "-";

// Raises std::runtime_error when both sources are given, or when the
// standard input is asked for the password while it also carries the input.
void CheckPasswordSource(const std::string& text, const std::string& file, const std::string& input);

// The most bytes a password's line may hold: far more than any password
// (a return's or the gateway's), so that a file or a standard input that
// never ends a line (a sparse file, /dev/zero) is refused once it has said
// this much rather than read for ever.
inline constexpr std::size_t kMaxPasswordLineBytes = 1024;  // own fact: the calculator's own bound

// The first line of Input without its line end. Raises std::runtime_error
// naming Source when the line holds more than kMaxPasswordLineBytes.
std::string ReadPasswordLine(std::istream& input, const std::string& source);

// The password (UTF-8) from Text or from File; empty when neither is
// given. Raises std::runtime_error when the file cannot be read or its
// first line is empty or not UTF-8.
std::string ReadPassword(const std::string& text, const std::string& passwordFile);

}  // namespace retcalc
