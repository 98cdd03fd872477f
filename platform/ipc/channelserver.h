// The receiving side of a window-class channel: the stand-in for a window
// of a registered class that other processes find and send WM_COPYDATA or
// messages to.
//
// Listens on "<window class>.<pid>" in the runtime folder (a plain local
// stream socket, mode 0600, watched by the Qt event loop of the thread that
// owns the server), accepts only peers of this user, reads one bounded frame
// per connection within a read timeout, hands it to the handler on that
// thread and writes back the handler's result.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/frame.h"
#include "platform/ipc/unixsocket.h"

class QSocketNotifier;

namespace ipc {

class ChannelServer {
 public:
  using Handler = std::function<std::int64_t(const Frame&)>;

  inline static constexpr int kDefaultReadTimeoutMs = 2000;

  explicit ChannelServer(Handler handler);
  ~ChannelServer();  // stops listening and removes the socket
  ChannelServer(const ChannelServer&) = delete;
  ChannelServer& operator=(const ChannelServer&) = delete;

  // Starts listening for windowClass. False, with the reason in error, when
  // the name is unfit, the runtime folder is unsafe, another server answers
  // on the socket's name or the socket cannot be made. A socket of the name
  // that nobody answers on is left from a process gone and is replaced.
  bool Listen(const std::string& windowClass, std::string* error = nullptr);
  bool IsListening() const { return listener_.IsOpen(); }
  const std::filesystem::path& SocketPath() const { return socketPath_; }

  // A peer that has not sent its whole frame within this time is dropped.
  void SetReadTimeout(int milliseconds) { readTimeoutMs_ = milliseconds; }

 private:
  struct Peer;

  void Close();
  void AcceptPending();
  void PauseAccepting();
  void Watch(FileDescriptor connection);
  void OnReadable(Peer* peer);
  void Drop(Peer* peer);

  std::shared_ptr<const Handler> handler_;
  FileDescriptor listener_;
  std::unique_ptr<QSocketNotifier> acceptor_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::filesystem::path socketPath_;
  dev_t socketDevice_ = 0;
  ino_t socketInode_ = 0;
  int readTimeoutMs_ = kDefaultReadTimeoutMs;
};

}  // namespace ipc
