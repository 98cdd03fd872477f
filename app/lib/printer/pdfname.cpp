/*
 * Puts the user's answers through file system checks until one can serve as the PDF's name or the
 * prompt is cancelled. The name stays in the program's text throughout; only the lookups use its
 * UTF-8 form.
 */
#include "app/lib/printer/pdfname.h"

#include <filesystem>
#include <system_error>

#include "platform/cp1252.h"

namespace {

// The file a name in the program's text names on disk, whose names are UTF-8.
std::filesystem::path PdfPath(const std::string& name) { return platform::cp1252::ToUtf8(name); }

}  // namespace

bool UsablePdfName(const std::string& name) {
  const std::filesystem::path path = PdfPath(name);
  if (name.empty() || !path.has_filename()) return false;
  std::error_code error;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A bare "report.pdf" is looked up in ".", the current folder. Passing error makes a failed
  // lookup answer false instead of throwing.
  return std::filesystem::is_directory(folder, error);
}

bool PdfFileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(PdfPath(name), error);
}

std::optional<std::string> AskPdfFileName(TPdfNamePrompt& prompt, const std::string& preset) {
  for (;;) {
    std::optional<std::string> entered = prompt.AskFileName(preset);
    if (!entered) return std::nullopt;
    if (!UsablePdfName(*entered)) {
      prompt.ShowInvalidFolder();
      continue;
    }
    // A refusal asks again with the original preset, not the name just entered.
    if (PdfFileExists(*entered) && !prompt.ConfirmOverwrite()) continue;
    return entered;
  }
}
