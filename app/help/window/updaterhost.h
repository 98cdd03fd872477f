// The update program's control on this system: it starts the update
// program by its absolute path without a shell, as a process of its own
// that shares none of the window's memory (ipc::SpawnDetached), and
// reaches a running one through its channel while it holds its semaphore.
#pragma once

#include "app/help/engine/updatercontrol.h"

namespace help {

// How long a command waits for a running update program's channel.
inline constexpr int kUpdaterAnswerWaitMs = 1000;

class TProcessUpdaterHost : public IUpdaterHost {
 public:
  void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override;
  void SendToRunningUpdater(const std::string& text) override;
  double Now() override;
};

}  // namespace help
