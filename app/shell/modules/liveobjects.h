// The count of the calculation module's live objects (its return files and
// form sets report every reference taken and released). A program started
// for automation ends when the count drops from 1 to 0, and asks before the
// user closes it while the count is above 0; a normal start only counts.
#pragma once

#include <cstdint>
#include <functional>

class TLiveObjects {
 public:
  // automationStart: whether the program was started for automation (and
  // is no library); quit: ends the program's event loop.
  TLiveObjects(std::function<bool()> automationStart, std::function<void()> quit);

  void AddObjectReference() { ++count_; }
  // Ends an automation start when the count goes from 1 to 0.
  void ReleaseObjectReference();
  std::int32_t Count() const { return count_; }

  // The termination check: true when closing may go on. In an automation
  // start with live objects the user is asked (ask answers true for Yes).
  bool ConfirmCloseWithLiveObjects(const std::function<bool()>& ask) const;

 private:
  std::function<bool()> automationStart_;
  std::function<void()> quit_;
  std::int32_t count_ = 0;
};
