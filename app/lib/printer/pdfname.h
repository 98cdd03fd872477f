// The name of a PDF file the program prints to: asked of the user until it
// names a file in a folder that exists and, when that file is there, the
// user agrees to replace it. Names are the program's Windows-1252 text; the
// file on disk has the UTF-8 name.
#pragma once

#include <optional>
#include <string>

// The questions the name prompt asks; tests answer them.
class TPdfNamePrompt {
 public:
  virtual ~TPdfNamePrompt() = default;
  // The name entered, preset with Preset; nullopt when cancelled.
  virtual std::optional<std::string> AskFileName(const std::string& preset) = 0;
  virtual void ShowInvalidFolder() = 0;
  // Whether an existing file of that name may be replaced.
  virtual bool ConfirmOverwrite() = 0;
};

// A name the PDF file may take: it names a file and its folder exists.
bool UsablePdfName(const std::string& name);
bool PdfFileExists(const std::string& name);

// Asks for the name, each time preset with Preset, until it is usable and
// not refused for replacing a file; nullopt when the user cancels.
std::optional<std::string> AskPdfFileName(TPdfNamePrompt& prompt, const std::string& preset);
