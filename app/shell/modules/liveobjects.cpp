/*
 * Keeps a signed count behind a marker word: each public operation first checks the marker that
 * the destructor overwrites, and only then reads or changes the count.
 */
#include "app/shell/modules/liveobjects.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::uint32_t kAlive = 0x4C495645;      // "LIVE"
constexpr std::uint32_t kDestroyed = 0xDEADDEAD;  // any value but kAlive

}  // namespace

TLiveObjects::TLiveObjects(std::function<bool()> automationStart, std::function<void()> quit)
    : automationStart_(std::move(automationStart)), quit_(std::move(quit)), state_(kAlive) {}

TLiveObjects::~TLiveObjects() { *static_cast<volatile std::uint32_t*>(&state_) = kDestroyed; }

void TLiveObjects::CheckAlive(const char* operation) const {
  if (*static_cast<const volatile std::uint32_t*>(&state_) == kAlive) return;
  std::fprintf(stderr, "TLiveObjects::%s on a count already destroyed (a module outlived its owner)\n", operation);
  std::abort();
}

void TLiveObjects::AddObjectReference() {
  CheckAlive("AddObjectReference");
  ++count_;
}

// The quit test is for exactly 0, so a release that takes the count from 0 to -1 ends nothing.
// automationStart_ is asked anew at each drop to 0.
void TLiveObjects::ReleaseObjectReference() {
  CheckAlive("ReleaseObjectReference");
  --count_;
  if (count_ == 0 && automationStart_ && automationStart_() && quit_) quit_();
}

std::int32_t TLiveObjects::Count() const {
  CheckAlive("Count");
  return count_;
}

bool TLiveObjects::ConfirmCloseWithLiveObjects(const std::function<bool()>& ask) const {
  CheckAlive("ConfirmCloseWithLiveObjects");
  // An empty automationStart_ counts as a normal start, so closing goes on without ask being
  // called.
  if (count_ <= 0 || !automationStart_ || !automationStart_()) return true;
  return ask();
}
