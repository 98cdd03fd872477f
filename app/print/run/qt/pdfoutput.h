// The PDF printer of a print run and the prompt for a return's file name.
#pragma once

#include <optional>
#include <string>

#include "app/print/run/runhost.h"

class QWidget;
class TKBPrinter;
class TQtPrinterDriver;

// The questions the PDF name prompt asks; tests answer them.
class TPdfNamePrompt {
 public:
  virtual ~TPdfNamePrompt() = default;
  // The name entered, preset with Preset; nullopt when cancelled.
  virtual std::optional<std::string> AskFileName(const std::string& preset) = 0;
  virtual void ShowInvalidFolder() = 0;
  // Whether an existing file of that name may be replaced.
  virtual bool ConfirmOverwrite() = 0;
};

// The prompt as message boxes over Parent.
class TPdfNameDialogs : public TPdfNamePrompt {
 public:
  explicit TPdfNameDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> AskFileName(const std::string& preset) override;
  void ShowInvalidFolder() override;
  bool ConfirmOverwrite() override;

 private:
  QWidget* parent_;
};

class TQtPdfOutput : public TPdfOutput {
 public:
  TQtPdfOutput(TKBPrinter& printer, TQtPrinterDriver& driver, TPdfNamePrompt& prompt)
      : printer_(printer), driver_(driver), prompt_(prompt) {}

  int PrinterIndex() override;
  void SetDefaultFileName(const std::string& name) override;
  void StartNewFile() override;
  void ContinueFile() override;
  void SetResolution(int dpi) override;
  bool FinishFile() override;
  std::optional<std::string> AskFileName(const std::string& preset) override { return prompt_.AskFileName(preset); }
  void ShowInvalidFolder() override { prompt_.ShowInvalidFolder(); }
  bool ConfirmOverwrite() override { return prompt_.ConfirmOverwrite(); }

 private:
  TKBPrinter& printer_;
  TQtPrinterDriver& driver_;
  TPdfNamePrompt& prompt_;
};

inline constexpr char kPdfPromptTitle[] = "Enter PDF filename";
inline constexpr char kPdfPromptText[] = "Please enter a filename for your PDF file";
inline constexpr char kPdfInvalidFolder[] = "Directory specified is invalid.";
inline constexpr char kPdfOverwrite[] = "A file with this filename already exists. Do you wish to overwrite it?";
