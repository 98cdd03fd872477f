/*
 * Finds the listening sockets of a window class in the runtime folder and exchanges one frame for
 * one answer with them over a connection made for that exchange. The socket files themselves are
 * the register of running windows: the pid is read from the name and the age from the file time.
 * SendFrame connects, checks the peer's user, writes and reads in that order, all against a single
 * deadline. The sockets are non-blocking, so each wait goes through poll.
 */
#include "platform/ipc/channelclient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "platform/ipc/namedsemaphore.h"
#include "platform/ipc/runtimefolder.h"
#include "platform/ipc/unixsocket.h"

namespace ipc {

namespace {

using Clock = std::chrono::steady_clock;

// A fixed end time on the steady clock, so the steps of one exchange share the timeout and changes
// to the system time do not alter it.
class Deadline {
 public:
  explicit Deadline(int timeoutMs) : end_(Clock::now() + std::chrono::milliseconds(timeoutMs)) {}
  // Milliseconds left, at least 0.
  int Left() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count();
    // poll takes a negative timeout as no timeout, so a passed deadline must give 0.
    return static_cast<int>(std::max<long long>(0, left));
  }

 private:
  Clock::time_point end_;
};

// Waits until fd is ready for events; false on timeout or error.
bool WaitFor(int fd, short events, const Deadline& deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, deadline.Left());
    if (ready > 0) return true;
    if (ready == 0) return false;
    // A signal only restarts the wait; Left() is read again, so interruptions do not lengthen it.
    if (errno != EINTR) return false;
  }
}

// Refused is kept apart from Failed because SendFrame removes the socket file only on a refusal.
enum class ConnectResult { Connected, Refused, Failed };

ConnectResult Connect(int fd, const std::filesystem::path& socket, const Deadline& deadline) {
  sockaddr_un address;
  if (!SocketAddress(socket, address)) return ConnectResult::Failed;

  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
    return ConnectResult::Connected;
  }
  if (errno == ECONNREFUSED) return ConnectResult::Refused;
  if (errno != EINPROGRESS && errno != EAGAIN) return ConnectResult::Failed;
  if (!WaitFor(fd, POLLOUT, deadline)) return ConnectResult::Failed;
  int error = 0;
  socklen_t size = sizeof(error);
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return ConnectResult::Failed;
  if (error == ECONNREFUSED) return ConnectResult::Refused;
  return error == 0 ? ConnectResult::Connected : ConnectResult::Failed;
}

bool WriteAll(int fd, const std::string& data, const Deadline& deadline) {
  std::size_t done = 0;
  while (done < data.size()) {
    // MSG_NOSIGNAL turns a peer that has closed into an error return; otherwise SIGPIPE could end
    // the process. One send may take only part of the data, hence the loop.
    const ssize_t written = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

std::optional<std::int64_t> ReadAnswer(int fd, const Deadline& deadline) {
  std::string answer;
  char buffer[kAnswerSize];
  while (answer.size() < kAnswerSize) {
    // Asks only for the bytes still missing, so the answer ends at exactly the size DecodeAnswer
    // accepts.
    const ssize_t got = recv(fd, buffer, kAnswerSize - answer.size(), 0);
    if (got > 0) {
      answer.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!WaitFor(fd, POLLIN, deadline)) return std::nullopt;
    } else {
      return std::nullopt;  // closed before a whole answer
    }
  }
  return DecodeAnswer(answer);
}

// The pid in a socket file name "<class>.<digits>"; 0 when it does not match.
pid_t PidOfSocketName(const std::string& fileName, const std::string& windowClass) {
  const std::string prefix = windowClass + ".";
  if (fileName.size() <= prefix.size() || fileName.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = fileName.substr(prefix.size());
  // Nine digits at most keep the number within a 32-bit pid_t and stop stol from throwing:
  // "999999999" passes, "1000000000" gives 0.
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(digits));
}

// Signal 0 only tests for the process. Any error but ESRCH, such as EPERM, means that it exists.
bool ProcessIsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string SocketFileName(const std::string& windowClass, pid_t pid) {
  return windowClass + "." + std::to_string(pid);
}

std::vector<std::filesystem::path> WindowsOfClass(const std::string& windowClass) {
  if (!IsValidObjectName(windowClass)) return {};
  const std::filesystem::path folder = RuntimeFolder();
  if (folder.empty()) return {};

  struct Found {
    std::filesystem::path path;
    struct timespec changed;
  };
  std::vector<Found> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const pid_t pid = PidOfSocketName(name, windowClass);
    struct stat info {};
    // The pid test comes first since kill with pid 0 would address our own process group. lstat
    // does not follow links, so a link to a socket is skipped.
    if (pid <= 0 || lstat(entry.path().c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    // A leftover whose pid now belongs to another process passes this test; SendFrame removes it
    // when the connection is refused.
    if (ProcessIsGone(pid)) {
      unlink(entry.path().c_str());
      continue;
    }
    found.push_back({entry.path(), info.st_mtim});
  }
  // Equal times fall back to the path, which keeps the order definite. Paths compare as text, so
  // pid 10 comes before pid 9.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec < b.changed.tv_sec;
    if (a.changed.tv_nsec != b.changed.tv_nsec) return a.changed.tv_nsec < b.changed.tv_nsec;
    return a.path < b.path;
  });
  std::vector<std::filesystem::path> paths;
  for (auto& item : found) paths.push_back(std::move(item.path));
  return paths;
}

std::optional<std::int64_t> SendFrame(const std::filesystem::path& socket, const Frame& frame, int timeoutMs) {
  if (frame.bytes.size() > kMaxFrameBytes) return std::nullopt;
  const Deadline deadline(timeoutMs);
  FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.Get() < 0) return std::nullopt;

  switch (Connect(fd.Get(), socket, deadline)) {
    case ConnectResult::Connected: break;
    // The file exists but has no listener, so removing it spares later searches the same attempt.
    case ConnectResult::Refused:
      unlink(socket.c_str());  // nobody listens on it any more
      return std::nullopt;
    case ConnectResult::Failed: return std::nullopt;
  }
  // Checked before anything is written, so the frame's bytes never reach a process of another
  // user.
  if (!PeerHasUid(fd.Get(), getuid())) return std::nullopt;
  if (!WriteAll(fd.Get(), EncodeFrame(frame), deadline)) return std::nullopt;
  return ReadAnswer(fd.Get(), deadline);
}

std::optional<std::int64_t> SendToFirstWindow(const std::string& windowClass, const Frame& frame, int timeoutMs) {
  for (const auto& socket : WindowsOfClass(windowClass)) {
    // Tests whether there is an answer, not its value: an answer of 0 also ends the search. The
    // timeout starts afresh for each window.
    if (auto answer = SendFrame(socket, frame, timeoutMs)) return answer;
  }
  return std::nullopt;
}

// Silent windows leave no entry, so an answer's position does not tell which window gave it. With
// a timeout of 5000 ms, three silent windows can take 15 seconds.
std::vector<std::int64_t> SendToEveryWindow(const std::string& windowClass, const Frame& frame, int timeoutMs) {
  std::vector<std::int64_t> answers;
  for (const auto& socket : WindowsOfClass(windowClass)) {
    if (auto answer = SendFrame(socket, frame, timeoutMs)) answers.push_back(*answer);
  }
  return answers;
}

bool PeerHasUid(int fd, uid_t uid) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials)) {
    return false;
  }
  return credentials.uid == uid;
}

}  // namespace ipc
