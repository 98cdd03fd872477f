#include "tools/lib/retcalc/inputfile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace retcalc {

std::string ReadInput(const std::string& fileName) {
  std::ostringstream text;
  if (fileName.empty()) {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::error_code error;
  if (std::filesystem::is_directory(fileName, error)) throw std::runtime_error(fileName + ": is a folder");
  std::ifstream input(fileName, std::ios::binary);
  if (!input) throw std::runtime_error(fileName + ": cannot be read");
  text << input.rdbuf();
  return text.str();
}

}  // namespace retcalc
