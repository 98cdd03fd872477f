// The one signal of what changed of the return in front. The window
// publishes each change once, as the open return's commands and the
// modules' messages tell it; the caption, the start page, the guide, the
// navigator, the status bar's monitors and the features follow it, each
// subscribed once, and hear each change in the order they subscribed.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/host/featurehost.h"

// Whether the change shows another return, or another client of it, or
// none: what the window's own parts follow (the features hear every change).
inline bool ShowsAnotherReturn(TReturnChange change) {
  return change == TReturnChange::Shown || change == TReturnChange::Closed || change == TReturnChange::ClientShown;
}

class TReturnEvents {
 public:
  using TListener = std::function<void(TReturnChange)>;

  void Subscribe(TListener listener) { listeners_.push_back(std::move(listener)); }
  void Publish(TReturnChange change) const {
    for (const TListener& listener : listeners_) listener(change);
  }

 private:
  std::vector<TListener> listeners_;
};
