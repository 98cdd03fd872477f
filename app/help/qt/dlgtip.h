// The tip of the day: the dialog that pages through the tips, and the
// controller that decides when it shows and stores the user's choices in
// the program's settings when it closes.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "app/help/tipofday.h"

class QCheckBox;
class QLabel;

namespace help {

class TTipDialog : public QDialog {
 public:
  explicit TTipDialog(QWidget* parent = nullptr);

  // The check box "Show tips at startup".
  void SetStartupState(bool on);
  bool StartupState() const;
  // Shows the tip at index (wrapping round) of the tips' table.
  void ShowTip(std::size_t index);
  std::size_t TipIndex() const { return index_; }
  QLabel& TipText() { return *text_; }

 private:
  QLabel* text_ = nullptr;
  QCheckBox* startup_ = nullptr;
  std::size_t index_ = 0;
};

class TTipOfTheDayController {
 public:
  // registryKey: the program's key; today: the current day number.
  TTipOfTheDayController(QWidget* owner, std::string registryKey, std::function<std::int32_t()> today);

  // When the window is shown: the stored choices are read.
  void ReadTipSettings();
  // The start message: the tips show when the user asked for them at startup.
  void ShowAtStart();
  // Shows the dialog unless it was shown today.
  void ShowTips();
  // "Show tip of the day...": shows it even when shown today.
  void ShowFromMenu();

  const TTipOfTheDay& Tips() const { return tips_; }
  // The dialog while it is open; null otherwise.
  TTipDialog* Dialog() const { return dialog_; }

 private:
  void Open();
  void Closed(bool startupState);

  QWidget* owner_;
  std::string registryKey_;
  std::function<std::int32_t()> today_;
  TTipOfTheDay tips_;
  TTipDialog* dialog_ = nullptr;
};

// Today's day number (whole days from 30 December 1899), local time.
std::int32_t TodayDayNumber();

}  // namespace help
