// Tests: a PDF name prompt that answers every question with one file name
// and lets it be overwritten.
#pragma once

#include <optional>
#include <string>

#include "app/print/run/qt/pdfoutput.h"

class TNamedPdfPrompt : public TPdfNamePrompt {
 public:
  std::optional<std::string> AskFileName(const std::string&) override { return name; }
  void ShowInvalidFolder() override {}
  bool ConfirmOverwrite() override { return true; }
  std::string name;
};
