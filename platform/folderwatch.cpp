#include "platform/folderwatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

namespace {

// A write, a time stamp set by touch, a file closed after writing, and a
// file renamed into the folder (how a safe save replaces it).
constexpr std::uint32_t kWriteEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;

}  // namespace

FolderWatch::FolderWatch(const std::string& folder)
    : notify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), stop_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (notify_.Valid() && inotify_add_watch(notify_.Get(), folder.c_str(), kWriteEvents | IN_ONLYDIR) < 0) {
    notify_.Reset();
  }
}

FolderWatch::Wake FolderWatch::Wait(int milliseconds) {
  if (!Valid()) return Wake::Failed;
  pollfd fds[2] = {{stop_.Get(), POLLIN, 0}, {notify_.Get(), POLLIN, 0}};
  const int ready = poll(fds, 2, milliseconds);
  if (ready < 0) return errno == EINTR ? Wake::TimedOut : Wake::Failed;
  if ((fds[0].revents & POLLIN) != 0) return Wake::Stopped;
  if (ready == 0) return Wake::TimedOut;
  alignas(inotify_event) char buffer[4096];
  while (read(notify_.Get(), buffer, sizeof buffer) > 0) {
  }
  return Wake::Changed;
}

void FolderWatch::Stop() {
  const std::uint64_t one = 1;
  if (stop_.Valid()) (void)!write(stop_.Get(), &one, sizeof one);
}

}  // namespace platform
