// Where the calculator takes a return's password from: the first line of a
// file or of the standard input ("-"), or (for scripts only) the command
// line, where every user of the machine can read it.
#pragma once

#include <istream>
#include <string>

namespace retcalc {

inline constexpr char kStandardInput[] = "-";

// Raises std::runtime_error when both sources are given, or when the
// standard input is asked for the password while it also carries the input.
void CheckPasswordSource(const std::string& text, const std::string& file, const std::string& input);

// The first line of Input without its line end.
std::string ReadPasswordLine(std::istream& input);

// The password (UTF-8) from Text or from File; empty when neither is
// given. Raises std::runtime_error when the file cannot be read or its
// first line is empty or not UTF-8.
std::string ReadPassword(const std::string& text, const std::string& passwordFile);

}  // namespace retcalc
