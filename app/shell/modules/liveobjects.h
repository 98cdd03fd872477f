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
  // Marks the count destroyed: a module that reports to it afterwards
  // (its owner let the modules outlive it) ends the program loudly.
  ~TLiveObjects();
  TLiveObjects(const TLiveObjects&) = delete;
  TLiveObjects& operator=(const TLiveObjects&) = delete;

  void AddObjectReference();
  // Ends an automation start when the count goes from 1 to 0.
  void ReleaseObjectReference();
  std::int32_t Count() const;

  // The termination check: true when closing may go on. In an automation
  // start with live objects the user is asked (ask answers true for Yes).
  bool ConfirmCloseWithLiveObjects(const std::function<bool()>& ask) const;

 private:
  // Aborts, naming the operation, once the destructor has run.
  void CheckAlive(const char* operation) const;

  std::function<bool()> automationStart_;
  std::function<void()> quit_;
  std::int32_t count_ = 0;
  // kAlive from construction to destruction; written and read as volatile
  // so that the compiler keeps the destructor's store to a dying object.
  std::uint32_t state_;
};
