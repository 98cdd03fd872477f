// What the filing engine needs of the frame that shows it: the user's
// entries, and places to show progress, pages and the busy state. The
// frame's widgets implement it; tests use a recording stand-in.
#pragma once

#include <string>
#include <vector>

class IFilingView {
 public:
  virtual ~IFilingView() = default;

  // The boxes as the user left them (the engine trims them).
  virtual std::string GetUserId() = 0;
  virtual std::string GetPassword() = 0;
  virtual bool IsTestOnly() = 0;
  virtual bool LogTransactions() = 0;

  // The progress memo's whole text, one entry a line, after each change.
  virtual void ShowProgress(const std::vector<std::string>& lines) = 0;
  // Loads a page into the response display (an empty text clears it).
  virtual void DisplayHtml(const std::string& html) = 0;
  // The correlation id box.
  virtual void ShowCorrelationID(const std::string& value) = 0;
  // The user id, password and the two check boxes; the dialog's buttons
  // follow through the engine's OnEnableControls.
  virtual void SetControlsEnabled(bool enabled) = 0;
};
