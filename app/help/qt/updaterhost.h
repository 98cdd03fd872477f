// The update program's control on this system: it starts the update
// program by its absolute path without a shell, as a process of its own
// that shares none of the window's memory (ipc::SpawnDetached), and
// reaches a running one through its channel while it holds its semaphore.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <vector>

#include "app/help/updatercontrol.h"

namespace help {

// How long a command waits for a running update program's channel.
inline constexpr int kUpdaterAnswerWaitMs = 1000;
// How long a command waits for an update program this window started, and
// that has not ended, to listen; and how often it tries again meanwhile.
inline constexpr int kUpdaterStartWaitMs = 30000;
inline constexpr int kUpdaterRetryMs = 50;

class TProcessUpdaterHost : public IUpdaterHost {
 public:
  void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override;
  // A program this window started may be in its start, not listening yet
  // (with or without its semaphore): the text is offered again until one
  // takes it or every program started here has ended, for StartWaitMs at
  // most. Otherwise a "/exit" at close could miss the update program the
  // window had just started, which would then run on alone.
  void SendToRunningUpdater(const std::string& text) override;
  double Now() override;

  int StartWaitMs = kUpdaterStartWaitMs;
  // How many times a text has been offered to an update program.
  int Offers() const { return offers_; }

 private:
  bool StartedProgramRuns();

  std::vector<pid_t> started_;
  std::atomic<int> offers_{0};
};

}  // namespace help
