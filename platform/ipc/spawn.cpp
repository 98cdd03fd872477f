#include "platform/ipc/spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

extern char** environ;

namespace ipc {
namespace {

// The first descriptor the child does not keep: standard input, output and error stay.
constexpr int kFirstClosedDescriptor = 3;

// The spawn's attributes and file actions, released however the spawn ends.
class TSpawnSetup {
 public:
  TSpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
  }
  ~TSpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  TSpawnSetup(const TSpawnSetup&) = delete;
  TSpawnSetup& operator=(const TSpawnSetup&) = delete;

  // Signals the parent blocks or handles (a window program blocks some for
  // its threads, and SIGPIPE is often ignored) are the child's own again.
  bool ResetSignals() {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    return posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
           posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
  }
  // Files the parent opened without close-on-exec stay out of the child.
  bool CloseInheritedFiles() {
    return posix_spawn_file_actions_addclosefrom_np(&actions_, kFirstClosedDescriptor) == 0;
  }

  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

// The children started and not yet waited for. Never destroyed: a child
// may end while this process ends, and the thread waiting for it then takes
// it off the list after the program's statics have gone.
std::mutex& WaitingLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::set<pid_t>& Waiting() {
  static auto* children = new std::set<pid_t>;
  return *children;
}

// Waits for the child's end on a thread of its own, which goes with it.
void ReapWhenEnded(pid_t child) {
  {
    const std::lock_guard<std::mutex> lock(WaitingLock());
    Waiting().insert(child);
  }
  try {
    std::thread([child] {
      while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
      const std::lock_guard<std::mutex> lock(WaitingLock());
      Waiting().erase(child);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until this process ends
    // (and counts as running).
  }
}

}  // namespace

pid_t SpawnDetached(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<std::string> strings;
  strings.reserve(arguments.size() + 1);
  strings.push_back(path);
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(strings.size() + 1);
  for (std::string& text : strings) argv.push_back(text.data());
  argv.push_back(nullptr);

  TSpawnSetup setup;
  if (!setup.ResetSignals() || !setup.CloseInheritedFiles()) {
    errno = ENOMEM;
    return -1;
  }
  pid_t child = -1;
  const int error = ::posix_spawn(&child, path.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ);
  if (error != 0) {
    errno = error;
    return -1;
  }
  ReapWhenEnded(child);
  return child;
}

bool SpawnedRunning(pid_t child) {
  const std::lock_guard<std::mutex> lock(WaitingLock());
  return Waiting().count(child) != 0;
}

}  // namespace ipc
