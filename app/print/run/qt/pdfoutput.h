// The PDF printer of a print run, asking a return's file name through a
// PDF name prompt (the message boxes of pdfnamedialogs.h in the program).
#pragma once

#include <optional>
#include <string>

#include "app/lib/printer/qt/pdfnamedialogs.h"
#include "app/print/run/runhost.h"

class TKBPrinter;
class TQtPrinterDriver;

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
