// retcalc: a return calculator for tests and benchmarks. It loads the
// calculation module by absolute path, starts a new return (or opens a
// saved one), enters "reference = value" lines, recalculates the return as
// the main program does after an entry and prints each field the
// calculation wrote as "reference = value", or with --document the first
// client's filing document, or with --audit the first client's audit list,
// one entry a line as "number category copy row field text" (with --spouse
// too, the second client's). With --values every field holding a value is
// printed as well, not only those the calculation marks as its own.
//   retcalc [--module LIB] [--open FILE | --bring-forward FILE.TAX] [--save FILE]
//           [--password-file FILE | --password TEXT] [--today dd/mm/yyyy]
//           [--values | --document | --audit [--spouse]] [INPUT]
// INPUT defaults to the standard input; LIB to the build's program folder.
// --bring-forward starts from last year's file carried into a new return;
// each line of it that departs from its layout is told on the standard error.
// The password is read from the first line of a file ("-": the standard
// input, when INPUT is given); --password shows it to every user of the
// machine and is kept for scripts only. --help prints the usage.
// Warnings of the opening (a damaged link dropped) go to the standard error.
// --today fixes the date the module takes as today (through the
// environment, since the module keeps its own copy of the clock).
// --file-by-internet files the return instead (see filebyinternet.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/localclock.h"
#include "base/quickexit.h"
#include "framework/amount.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbmodule.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"
#include "platform/exception.h"
#include "tools/lib/retcalc/auditprint.h"
#include "tools/lib/retcalc/bringforward.h"
#include "tools/lib/retcalc/filingprint.h"
#include "tools/lib/retcalc/inputfile.h"
#include "tools/lib/retcalc/moduleload.h"
#include "tools/lib/retcalc/openedreturn.h"
#include "tools/lib/retcalc/passwordsource.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/lib/retcalc/standardstreams.h"
#include "tools/retcalc/filebyinternet.h"

namespace {

constexpr char kUsage[] =
    "usage: retcalc [--module LIB] [--open FILE | --bring-forward FILE.TAX] [--save FILE]\n"
    "               [--password-file FILE | --password TEXT] [--today dd/mm/yyyy]\n"
    "               [--values | --document | --audit [--spouse]] [INPUT]\n"
    "       retcalc ... --file-by-internet ENDPOINTS.ini [--ca CA.pem] [--sender-id ID]\n"
    "               [--sender-password-file FILE] [--channel ID] [--test-only]\n"
    "               [--list | --delete CORRELATION-ID] [--timeout SECONDS] [INPUT]\n"
    "Enters the \"reference = value\" lines of INPUT (UTF-8; the standard input when none is\n"
    "given) into a new return or the one --open names, recalculates it and prints the\n"
    "calculated fields. --password-file reads the file password from the first line of\n"
    "FILE (\"-\": the standard input, when INPUT is given); --password TEXT puts it on the\n"
    "command line, where every user of the machine can read it. --bring-forward starts from\n"
    "last year's file carried into a new return; each line of it that departs from its layout\n"
    "is told on the standard error.\n"
    "--file-by-internet files the return with the gateway the endpoints file names instead\n"
    "of printing; without --sender-password-file the gateway password is the first line\n"
    "of the standard input (read before a file password given as \"-\"); --timeout gives up\n"
    "a request after so many seconds with nothing received (55 by default).\n";

struct Options {
  std::string Module = RETCALC_MODULE_PATH;
  std::string Open;
  std::string BringForward;
  std::string Save;
  std::string Password;
  std::string PasswordFile;
  std::string Today;
  std::string Input;
  bool Document = false;
  bool Audit = false;
  bool Spouse = false;
  bool Values = false;
  retcalc::FilingOptions Filing;
  bool Help = false;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(option + " needs a value");
      return argv[++i];
    };
    if (option == "--module") {
      options.Module = value();
    } else if (option == "--open") {
      options.Open = value();
    } else if (option == "--bring-forward") {
      options.BringForward = value();
    } else if (option == "--save") {
      options.Save = value();
      if (options.Save.empty()) throw std::runtime_error("--save needs a file name");
    } else if (option == "--password") {
      options.Password = value();
    } else if (option == "--password-file") {
      options.PasswordFile = value();
    } else if (option == "--help") {
      options.Help = true;
    } else if (option == "--today") {
      options.Today = value();
      if (!ParseFixedToday(options.Today)) throw std::runtime_error("--today takes a date dd/mm/yyyy");
    } else if (option == "--document") {
      options.Document = true;
    } else if (option == "--audit") {
      options.Audit = true;
    } else if (option == "--values") {
      options.Values = true;
    } else if (option == "--spouse") {
      options.Spouse = true;
    } else if (retcalc::ParseFilingOption(option, value, options.Filing)) {
    } else if (option.starts_with("--") || !options.Input.empty()) {
      throw std::runtime_error("unknown argument " + option);
    } else {
      options.Input = option;
    }
  }
  retcalc::CheckPasswordSource(options.Password, options.PasswordFile, options.Input);
  if (!options.Open.empty() && !options.BringForward.empty()) {
    throw std::runtime_error("--open and --bring-forward exclude each other");
  }
  if (options.Document && options.Audit) throw std::runtime_error("--document and --audit exclude each other");
  if (options.Values && (options.Document || options.Audit)) {
    throw std::runtime_error("--values lists fields, not the document or the audit");
  }
  if (options.Spouse && !options.Document && !options.Audit) {
    throw std::runtime_error("--spouse needs --document or --audit");
  }
  retcalc::ReadFilingSecrets(options.Filing, retcalc::StandardInput);
  return options;
}

// A line of last year's file to check, on the standard error as errors go.
void WarnOfLine(const std::string& warning) {
  std::fprintf(stderr, "retcalc: warning: %s\n", platform::cp1252::ToUtf8(warning).c_str());
}

std::u16string WidePath(const std::string& path) { return std::filesystem::absolute(path).u16string(); }

// Warnings of a bring-forward go to Warn (said once: the overflow search
// starts the return again without them).
com::ComPtr<IKBFile> StartReturn(IKBModule& module, const Options& options, const std::string& password,
                                 void (*warn)(const std::string&) = WarnOfLine) {
  com::ComPtr<IKBFile> file = options.BringForward.empty()
                                  ? module.CreateFile(kWordFalse)
                                  : retcalc::BringForward(options.Module, options.BringForward, warn);
  if (!file) throw std::runtime_error("no return could be created");
  if (!password.empty()) file->SetFilePassword(Utf8ToWide(password));
  // Read with shared access: the run holds the file itself (OpenedReturn).
  if (!options.Open.empty()) file->OpenFile(WidePath(options.Open), true, false, true);
  return file;
}

// What the opening read otherwise than the file holds (a damaged link
// dropped), one warning a line on the standard error: the run goes on.
void TellOpeningWarnings(IKBFile& file) {
  for (const std::string& warning : file.GetOpeningWarnings()) {
    std::fprintf(stderr, "retcalc: %s\n", platform::cp1252::ToUtf8(warning).c_str());
  }
}

int Run(const Options& options) {
  if (!options.Today.empty()) setenv(kFixedTodayVariable, options.Today.c_str(), 1);
  com::ComPtr<IKBModule> module = retcalc::LoadReturnModule(options.Module);
  const std::string password = retcalc::ReadPassword(options.Password, options.PasswordFile);
  if (!options.Save.empty()) retcalc::CheckSaveTarget(options.Save);
  if (!options.Open.empty()) retcalc::CheckRegularFile(options.Open, "a saved return");
  retcalc::OpenedReturn opened = options.Open.empty() ? retcalc::OpenedReturn() : retcalc::OpenedReturn(options.Open);
  com::ComPtr<IKBFile> file = StartReturn(*module.Get(), options, password);
  TellOpeningWarnings(*file.Get());
  const std::string lines = retcalc::ReadInput(options.Input);
  retcalc::CheckInputText(lines);
  retcalc::EnterLines(*file.Get(), lines);
  try {
    file->Recalculate();
  } catch (const EAmountOverflow& overflow) {
    // Entered again line by line into a new return, to name the line.
    int line = 0;
    try {
      line = retcalc::FirstOverflowingLine(
          *StartReturn(*module.Get(), options, password, [](const std::string&) {}).Get(), lines);
    } catch (const std::exception&) {
      // The search failed on its own: the overflow is reported as it came.
    }
    if (line == 0) throw;
    throw std::runtime_error("line " + std::to_string(line) + ": " + overflow.what());
  }
  if (options.Filing.Requested()) {
    return retcalc::FileByInternetLoaded(*file.Get(), options.Filing, retcalc::StandardOutput());
  }
  if (options.Document) {
    retcalc::PrintFilingDocument(*file.Get(), options.Spouse, retcalc::StandardOutput());
  } else if (options.Audit) {
    retcalc::PrintAudit(*file.Get(), options.Spouse, retcalc::StandardOutput());
  } else {
    // Written through C's stdio: a plain run makes no C++ stream at all.
    retcalc::WriteCalculated(*file.Get(),
                             options.Values ? retcalc::PrintScope::EveryValue : retcalc::PrintScope::Calculated,
                             [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); });
  }
  if (!options.Save.empty()) {
    retcalc::CheckSaveTarget(options.Save);
    opened.ReleaseForSaving(options.Save);
    file->SaveFileAs(WidePath(options.Save), nullptr, false, false, false, false);
  }
  // The output is written and the saved file closed: the return and the
  // module need not be taken apart piece by piece before the process ends.
  return EndToolRun(0);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    if (options.Help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    return Run(options);
  } catch (const Exception& e) {
    // The module's refusals are Windows-1252 texts; the terminal reads UTF-8.
    std::fprintf(stderr, "retcalc: %s\n", platform::cp1252::ToUtf8(e.what()).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "retcalc: %s\n", e.what());
    return 1;
  }
}
