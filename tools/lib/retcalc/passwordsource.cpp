#include "tools/lib/retcalc/passwordsource.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "framework/module/ikbfile.h"
#include "framework/variantstream.h"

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

void SetPassword(IKBFile& file, const std::string& text, const std::string& passwordFile) {
  std::string password = text;
  if (passwordFile == kStandardInput) {
    password = ReadPasswordLine(std::cin);
  } else if (!passwordFile.empty()) {
    std::ifstream in(passwordFile);
    if (!in) throw std::runtime_error(passwordFile + ": cannot be read");
    password = ReadPasswordLine(in);
  }
  if (!password.empty()) file.SetFilePassword(Utf8ToWide(password));
}

}  // namespace retcalc
