// retcalc: a return calculator for tests and benchmarks. It loads the
// calculation module by absolute path, starts a new return (or opens a
// saved one), enters "reference = value" lines, recalculates the return as
// the main program does after an entry and prints each field the
// calculation wrote as "reference = value", or with --document the first
// client's filing document, or with --audit the first client's audit list,
// one entry a line as "number category copy row field text" (with --spouse
// too, the second client's). With --values every field holding a value is
// printed as well, not only those the calculation marks as its own.
//   retcalc [--module LIB] [--open FILE | --bring-forward FILE.TAX] [--save FILE] [--password TEXT]
//           [--today dd/mm/yyyy] [--values | --document | --audit [--spouse]]
//           [INPUT]
// INPUT defaults to the standard input; LIB to the build's program folder.
// --bring-forward starts from last year's file carried into a new return.
// --today fixes the date the module takes as today (through the
// environment, since the module keeps its own copy of the clock).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "base/localclock.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbmodule.h"
#include "platform/cp1252.h"
#include "tools/lib/retcalc/auditprint.h"
#include "tools/lib/retcalc/bringforward.h"
#include "tools/lib/retcalc/filingprint.h"
#include "tools/lib/retcalc/moduleload.h"
#include "tools/lib/retcalc/returnentry.h"

namespace {

struct Options {
  std::string Module = RETCALC_MODULE_PATH;
  std::string Open;
  std::string BringForward;
  std::string Save;
  std::string Password;
  std::string Today;
  std::string Input;
  bool Document = false;
  bool Audit = false;
  bool Spouse = false;
  bool Values = false;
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
    } else if (option == "--password") {
      options.Password = value();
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
    } else if (option.starts_with("--") || !options.Input.empty()) {
      throw std::runtime_error("unknown argument " + option);
    } else {
      options.Input = option;
    }
  }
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
  return options;
}

std::u16string WidePath(const std::string& path) { return std::filesystem::absolute(path).u16string(); }

com::ComPtr<IKBFile> StartReturn(IKBModule& module, const Options& options) {
  com::ComPtr<IKBFile> file = options.BringForward.empty() ? module.CreateFile(kWordFalse)
                                                           : retcalc::BringForward(options.Module, options.BringForward);
  if (!file) throw std::runtime_error("no return could be created");
  if (!options.Password.empty()) file->SetFilePassword(platform::cp1252::ToUtf16(options.Password));
  if (!options.Open.empty()) file->OpenFile(WidePath(options.Open), false, false, true);
  return file;
}

void Run(const Options& options) {
  if (!options.Today.empty()) setenv(kFixedTodayVariable, options.Today.c_str(), 1);
  com::ComPtr<IKBModule> module = retcalc::LoadReturnModule(options.Module);
  com::ComPtr<IKBFile> file = StartReturn(*module.Get(), options);
  if (options.Input.empty()) {
    retcalc::EnterLines(*file.Get(), std::cin);
  } else {
    std::ifstream input(options.Input);
    if (!input) throw std::runtime_error(options.Input + ": cannot be read");
    retcalc::EnterLines(*file.Get(), input);
  }
  file->Recalculate();
  if (options.Document) {
    retcalc::PrintFilingDocument(*file.Get(), options.Spouse, std::cout);
  } else if (options.Audit) {
    retcalc::PrintAudit(*file.Get(), options.Spouse, std::cout);
  } else {
    retcalc::PrintCalculated(*file.Get(), std::cout,
                             options.Values ? retcalc::PrintScope::EveryValue : retcalc::PrintScope::Calculated);
  }
  if (!options.Save.empty()) file->SaveFileAs(WidePath(options.Save), nullptr, false, false, false, false);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(ParseOptions(argc, argv));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "retcalc: %s\n", e.what());
    return 1;
  }
}
