// Starting another program of the product as a process of its own, the way
// a Windows program starts one it does not wait for.
//
// The program is started with posix_spawn: the new process shares nothing
// of this one's memory on its way to exec, so a large window process pays
// no copy of its pages (a fork would mark them all copy-on-write, and the
// window would fault on each page it then touches). No shell sees the path
// or the arguments. The child takes this process's environment, none of its
// open files but the standard three, and default signal handling with no
// signal blocked. A thread of this process waits for the child's end, so a
// program that ends first leaves no zombie behind.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace ipc {

// The program at its absolute path with the arguments (its argv[0] is the
// path). The child's id, or -1 when it could not be started (errno says why).
pid_t SpawnDetached(const std::string& path, const std::vector<std::string>& arguments);

// True while a child SpawnDetached started has not yet been waited for
// (it runs, or has just ended): its id cannot have passed to another process.
bool SpawnedRunning(pid_t child);

}  // namespace ipc
