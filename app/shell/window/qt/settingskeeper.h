// Keeps the settings a user changes (the window's placement, the recent
// files, the known returns, the layouts) written while the program runs, so
// that a crash or a killed process loses none of them: whenever the window
// is moved or sized, or an activity may have changed them, the settings'
// signature is compared with the one last written, and a change is written
// after a short delay that gathers a series of moves into one write.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

class QWidget;

class TSettingsKeeper : public QObject {
 public:
  // The delay that gathers a drag or a series of changes into one write.
  static constexpr int kWriteDelayMs = 300;

  // signature: a text that changes whenever the settings to keep change;
  // write: writes them (and catches its own failures).
  TSettingsKeeper(QWidget& window, std::function<std::string()> signature, std::function<void()> write);

  // Compares the settings with those last written; a change is written
  // after the delay (a later change restarts it).
  void Check();
  // The settings as they are now count as written (read at the start, or
  // written at the end by the window itself).
  void Written();
  // A write is waiting for its delay.
  bool Pending() const { return timer_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WriteNow();

  std::function<std::string()> signature_;
  std::function<void()> write_;
  std::string written_;
  QTimer timer_;
};
