#include "tools/lib/retcalc/passwordsource.h"

#include <fstream>
#include <iostream>
#include <stdexcept>


namespace retcalc {

void CheckPasswordSource(const std::string& text, const std::string& file, const std::string& input) {
  if (!text.empty() && !file.empty()) throw std::runtime_error("--password and --password-file exclude each other");
  if (file == kStandardInput && input.empty()) {
    throw std::runtime_error("--password-file - needs an INPUT file: the standard input carries the lines");
  }
}

std::string ReadPasswordLine(std::istream& input) {
  std::string line;
  std::getline(input, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string ReadPassword(const std::string& text, const std::string& passwordFile) {
  if (passwordFile == kStandardInput) return ReadPasswordLine(std::cin);
  if (passwordFile.empty()) return text;
  std::ifstream in(passwordFile);
  if (!in) throw std::runtime_error(passwordFile + ": cannot be read");
  return ReadPasswordLine(in);
}

}  // namespace retcalc
