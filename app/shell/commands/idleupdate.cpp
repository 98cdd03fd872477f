#include "app/shell/commands/idleupdate.h"

void TIdleUpdate::Request() {
  if (pending_ || running_) return;
  pending_ = true;
  post_([this] { Run(); });
}

void TIdleUpdate::Run() {
  pending_ = false;
  running_ = true;
  // A failing update must not leave the updater stuck as running.
  struct TRunningReset {
    bool& running;
    ~TRunningReset() { running = false; }
  } reset{running_};
  update_();
  checkAutoSave_();
}
