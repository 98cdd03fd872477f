#include "updater/check/idlepriority.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace update {

namespace {

// The I/O priority of the kernel's interface (linux/ioprio.h): the idle class
// in the top bits; "who" is a process, and 0 is the calling thread.
constexpr int kIoPrioWhoProcess = 1;
constexpr int kIoPrioClassIdle = 3;
constexpr int kIoPrioClassShift = 13;

}  // namespace

bool RunThreadAtIdlePriority() {
  const sched_param none{};
  const bool cpu = sched_setscheduler(0, SCHED_IDLE, &none) == 0;
  const bool disk = syscall(SYS_ioprio_set, kIoPrioWhoProcess, 0, kIoPrioClassIdle << kIoPrioClassShift) == 0;
  return cpu && disk;
}

}  // namespace update
