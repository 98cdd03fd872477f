// The update check runs in the background of whatever the user does: its
// thread reads and checksums every file of the program folder, and must not
// slow the main program that has just started it.
#pragma once

namespace update {

// Puts the calling thread (not the process) at idle priority for the CPU
// (SCHED_IDLE) and for disk reads (the idle I/O class), so it runs only
// when nothing else wants the CPU or the disk. True when both took; a
// thread that cannot be lowered runs on at its priority.
bool RunThreadAtIdlePriority();

}  // namespace update
