// The waits between the requests of a filing conversation: single-shot
// timers behind a small interface, so that tests fire them at once and
// check the interval the engine asked for.
#pragma once

#include <functional>
#include <memory>

class IFilingTimer {
 public:
  virtual ~IFilingTimer() = default;
  // Starts (or restarts) the timer: OnTick runs once after Milliseconds.
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

// Makes one timer whose tick runs OnTick.
using FilingTimerFactory = std::function<std::unique_ptr<IFilingTimer>(std::function<void()> onTick)>;
