#include "updater/check/lowpriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace update {

namespace {

// The I/O priority of the kernel's interface (linux/ioprio.h): the class in
// the top bits, the level below; "who" is a process, and 0 is the calling
// thread.
constexpr int kIoPrioWhoProcess = 1;
constexpr int kIoPrioClassBestEffort = 2;
constexpr int kIoPrioClassShift = 13;

}  // namespace

bool RunThreadAtLowPriority() {
  // On Linux a thread's id names that thread alone to setpriority.
  const bool cpu = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kCheckNiceValue) == 0;
  const bool disk =
      syscall(SYS_ioprio_set, kIoPrioWhoProcess, 0, kIoPrioClassBestEffort << kIoPrioClassShift | kCheckDiskLevel) == 0;
  return cpu && disk;
}

}  // namespace update
