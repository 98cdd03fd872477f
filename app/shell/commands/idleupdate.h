// The main window's idle update: requested after every message, run once
// when the event queue has emptied however many requests came before it,
// never re-entered from inside itself, and ended by the open file's
// autosave check.
#pragma once

#include <functional>

class TIdleUpdate {
 public:
  // post: schedules a call once the event queue is empty.
  TIdleUpdate(std::function<void(std::function<void()>)> post, std::function<void()> update,
              std::function<void()> checkAutoSave)
      : post_(std::move(post)), update_(std::move(update)), checkAutoSave_(std::move(checkAutoSave)) {}

  // Asks for an update; a request while one is pending or running is merged
  // into it.
  void Request();
  bool Pending() const { return pending_; }

 private:
  void Run();

  std::function<void(std::function<void()>)> post_;
  std::function<void()> update_;
  std::function<void()> checkAutoSave_;
  bool pending_ = false;
  bool running_ = false;
};
