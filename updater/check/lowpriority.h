// The update check runs in the background of whatever the user does: its
// thread reads and checksums every file of the program folder, and must not
// slow the main program that has just started it.
#pragma once

namespace update {

// The nice value and the disk priority level (0 highest, 7 lowest) of the
// check's thread. The lowest of the ordinary classes, not the idle ones: a
// thread at idle priority can wait without end on a busy machine, and the
// user who asks the update program to stop waits for the check to end.
inline constexpr int kCheckNiceValue = 19;
inline constexpr int kCheckDiskLevel = 7;

// Lowers the calling thread (not the process) to kCheckNiceValue for the
// CPU and to kCheckDiskLevel of the best-effort class for disk reads. True
// when both took; a thread that cannot be lowered runs on as it is.
bool RunThreadAtLowPriority();

}  // namespace update
