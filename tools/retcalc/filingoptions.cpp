// retcalc's filing options, read and checked on the calculator's side; the
// conversation itself (filebyinternet.cpp) is loaded only when it is asked for.
#include <fstream>
#include <istream>
#include <stdexcept>

#include "tools/retcalc/filebyinternet.h"

namespace retcalc {

namespace {

std::string FirstLine(std::istream& input) {
  std::string line;
  std::getline(input, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

bool ParseFilingOption(const std::string& option, const std::function<std::string()>& value, FilingOptions& options) {
  if (option == "--file-by-internet") {
    options.Endpoints = value();
  } else if (option == "--ca") {
    options.CaFile = value();
  } else if (option == "--sender-id") {
    options.SenderId = value();
  } else if (option == "--sender-password-file") {
    options.SenderPasswordFile = value();
  } else if (option == "--channel") {
    options.Channel = value();
  } else if (option == "--delete") {
    options.Delete = value();
  } else if (option == "--test-only") {
    options.TestOnly = true;
  } else if (option == "--list") {
    options.List = true;
  } else {
    return false;
  }
  return true;
}

void ReadFilingSecrets(FilingOptions& options, const std::function<std::istream&()>& input) {
  const bool anyFilingOption = !options.CaFile.empty() || !options.SenderId.empty() ||
                               !options.SenderPasswordFile.empty() || !options.Channel.empty() ||
                               !options.Delete.empty() || options.TestOnly || options.List;
  if (!options.Requested()) {
    if (anyFilingOption) throw std::runtime_error("the filing options need --file-by-internet");
    return;
  }
  if (options.List && !options.Delete.empty()) throw std::runtime_error("--list and --delete exclude each other");
  if (options.SenderPasswordFile.empty()) {
    options.SenderPassword = FirstLine(input());
    return;
  }
  std::ifstream file(options.SenderPasswordFile);
  if (!file) throw std::runtime_error(options.SenderPasswordFile + ": cannot be read");
  options.SenderPassword = FirstLine(file);
}

}  // namespace retcalc
