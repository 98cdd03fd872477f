// The sending side of the window-class channels: the stand-in for finding
// the windows of a class and sending them WM_COPYDATA or a message.
//
// Each running program instance listens on one socket in the runtime folder
// named "<window class>.<pid>". Sending is synchronous and bounded by a
// timeout; the answer is the receiver's int64 result. Plain POSIX sockets,
// so it works before any Qt application object exists.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/frame.h"

namespace ipc {

inline constexpr int kDefaultSendTimeoutMs = 5000;

// File name of the socket of a window of windowClass in process pid.
std::string SocketFileName(const std::string& windowClass, pid_t pid);

// The sockets of every window of the class, oldest first. Sockets left by
// processes that no longer run are removed on the way.
std::vector<std::filesystem::path> WindowsOfClass(const std::string& windowClass);

// Sends one frame to one socket and waits for its answer. Nothing when the
// bytes exceed kMaxFrameBytes, the peer is not this user, does not answer
// within timeoutMs or ends the connection without an answer. A socket that
// nobody listens on any more is removed.
std::optional<std::int64_t> SendFrame(const std::filesystem::path& socket, const Frame& frame,
                                      int timeoutMs = kDefaultSendTimeoutMs);

// Sends to the oldest window of the class that answers; nothing when none does.
std::optional<std::int64_t> SendToFirstWindow(const std::string& windowClass, const Frame& frame,
                                              int timeoutMs = kDefaultSendTimeoutMs);

// Sends to every window of the class in turn; the answers of those that answered.
std::vector<std::int64_t> SendToEveryWindow(const std::string& windowClass, const Frame& frame,
                                            int timeoutMs = kDefaultSendTimeoutMs);

// Whether the process at the other end of the connected local socket fd
// runs as user uid (SO_PEERCRED). False when the credentials cannot be read.
bool PeerHasUid(int fd, uid_t uid);

}  // namespace ipc
