// retcalc's filing options, read and checked on the calculator's side; the
// conversation itself (filebyinternet.cpp) is loaded only when it is asked for.
#include <charconv>
#include <fstream>
#include <istream>
#include <stdexcept>

#include "platform/trim.h"
#include "tools/lib/retcalc/inputfile.h"
#include "tools/lib/retcalc/passwordsource.h"
#include "tools/retcalc/filebyinternet.h"

namespace retcalc {

namespace {

// The longest --timeout: an hour.
constexpr int kLongestTimeoutSeconds = 3600;  // own fact: the calculator's own limit

// from_chars skips no blanks and stops at the first character that is not part of the number, so
// the end is compared too: "90" gives 90, while "90s", " 90", "0" and "3601" throw. A number too
// large for an int comes back as an error code.
int TimeoutSeconds(const std::string& text) {
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 1 ||
      seconds > kLongestTimeoutSeconds) {
    throw std::runtime_error("--timeout takes a whole number of seconds from 1 to " +
                             std::to_string(kLongestTimeoutSeconds));
  }
  return seconds;
}

}  // namespace

// Calls value only for options that take an argument, since the calculator's value moves on to the
// next argument and a plain switch would swallow it. An option given twice keeps its last value.
// False leaves options untouched, and the caller goes on to read the word as something else.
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
  } else if (option == "--timeout") {
    options.TimeoutSeconds = TimeoutSeconds(value());
  } else {
    return false;
  }
  return true;
}

void ReadFilingSecrets(FilingOptions& options, const std::function<std::istream&()>& input) {
  // An option given with an empty text counts as not given here; 0 can stand for no timeout
  // because TimeoutSeconds refuses it as a value.
  const bool anyFilingOption = !options.CaFile.empty() || !options.SenderId.empty() ||
                               !options.SenderPasswordFile.empty() || !options.Channel.empty() ||
                               !options.Delete.empty() || options.TestOnly || options.List ||
                               options.TimeoutSeconds != 0;
  // Without an endpoints file the function ends here, before input is called, so a plain
  // calculation loses no line of its standard input.
  if (!options.Requested()) {
    if (anyFilingOption) throw std::runtime_error("the filing options need --file-by-internet");
    return;
  }
  // FileByInternet looks at List first, so with both given the deletion would be dropped without a
  // word.
  if (options.List && !options.Delete.empty()) throw std::runtime_error("--list and --delete exclude each other");
  CheckRegularFile(options.Endpoints, "an endpoints file");
  // Names where the password came from, for the messages below.
  std::string source = "the standard input";
  if (options.SenderPasswordFile.empty()) {
    options.SenderPassword = ReadPasswordLine(input(), source);
  } else {
    source = options.SenderPasswordFile;
    CheckRegularFile(source, "a password file");
    std::ifstream file(source);
    if (!file) throw std::runtime_error(source + ": cannot be read");
    options.SenderPassword = ReadPasswordLine(file, source);
  }
  // The digest is of the password trimmed: a line of blanks would be sent
  // as no password at all.
  if (platform::Trim(options.SenderPassword).empty()) {
    throw std::runtime_error(source + ": the first line is empty: it holds no gateway password");
  }
}

}  // namespace retcalc
