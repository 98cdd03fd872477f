// The PDF name prompt as the user sees it: an input box for the name and
// message boxes for a folder that does not exist and a file to replace.
#pragma once

#include <optional>
#include <string>

#include "app/lib/printer/pdfname.h"

class QWidget;

class TPdfNameDialogs : public TPdfNamePrompt {
 public:
  explicit TPdfNameDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> AskFileName(const std::string& preset) override;
  void ShowInvalidFolder() override;
  bool ConfirmOverwrite() override;

 private:
  QWidget* parent_;
};

inline constexpr char kPdfPromptTitle[] = "Enter PDF filename";
inline constexpr char kPdfPromptText[] = "Please enter a filename for your PDF file";
inline constexpr char kPdfInvalidFolder[] = "Directory specified is invalid.";
inline constexpr char kPdfOverwrite[] = "A file with this filename already exists. Do you wish to overwrite it?";
