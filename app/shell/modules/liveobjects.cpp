#include "app/shell/modules/liveobjects.h"

#include <utility>

TLiveObjects::TLiveObjects(std::function<bool()> automationStart, std::function<void()> quit)
    : automationStart_(std::move(automationStart)), quit_(std::move(quit)) {}

void TLiveObjects::ReleaseObjectReference() {
  --count_;
  if (count_ == 0 && automationStart_ && automationStart_() && quit_) quit_();
}

bool TLiveObjects::ConfirmCloseWithLiveObjects(const std::function<bool()>& ask) const {
  if (count_ <= 0 || !automationStart_ || !automationStart_()) return true;
  return ask();
}
