#include "tools/lib/retcalc/passwordsource.h"

#include <fstream>
#include <stdexcept>

#include "platform/cp1252.h"
#include "tools/lib/retcalc/inputfile.h"
#include "tools/lib/retcalc/standardstreams.h"

namespace retcalc {

void CheckPasswordSource(const std::string& text, const std::string& file, const std::string& input) {
  if (!text.empty() && !file.empty()) throw std::runtime_error("--password and --password-file exclude each other");
  if (file == kStandardInput && input.empty()) {
    throw std::runtime_error("--password-file - needs an INPUT file: the standard input carries the lines");
  }
}

std::string ReadPasswordLine(std::istream& input, const std::string& source) {
  const auto tooLong = [&source] {
    return std::runtime_error(source + ": the first line holds more than " + std::to_string(kMaxPasswordLineBytes) +
                              " bytes: no password is that long");
  };
  std::string line;
  // One byte more than the bound for the carriage return of a CR LF line.
  for (int c = input.get(); c != std::char_traits<char>::eof() && c != '\n'; c = input.get()) {
    if (line.size() > kMaxPasswordLineBytes) throw tooLong();
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxPasswordLineBytes) throw tooLong();
  return line;
}

std::string ReadPassword(const std::string& text, const std::string& passwordFile) {
  if (passwordFile.empty()) return text;
  std::string password;
  if (passwordFile == kStandardInput) {
    password = ReadPasswordLine(StandardInput(), "the standard input");
  } else {
    CheckRegularFile(passwordFile, "a password file");
    std::ifstream in(passwordFile);
    if (!in) throw std::runtime_error(passwordFile + ": cannot be read");
    password = ReadPasswordLine(in, passwordFile);
  }
  // An empty first line would save the return without a password.
  if (password.empty()) throw std::runtime_error(passwordFile + ": the first line is empty: it holds no password");
  // Read as other text would be ("café" in Latin-1), the password would be
  // another than the one typed in the program.
  if (platform::cp1252::FirstMalformedUtf8(password) != std::string::npos) {
    throw std::runtime_error(passwordFile + ": the password is not UTF-8 text");
  }
  return password;
}

}  // namespace retcalc
