// The receiving side of a window-class channel: the stand-in for a window
// of a registered class that other processes find and send WM_COPYDATA or
// messages to.
//
// Listens on "<window class>.<pid>" in the runtime folder (mode 0600),
// accepts only peers of this user, reads one bounded frame per connection
// within a read timeout, hands it to the handler on the thread that owns
// the server and writes back the handler's result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ipc/frame.h"

class QLocalServer;
class QLocalSocket;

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
  // the name is unfit, the runtime folder is unsafe or the socket cannot be made.
  bool Listen(const std::string& windowClass, std::string* error = nullptr);
  bool IsListening() const;
  const std::filesystem::path& SocketPath() const { return socketPath_; }

  // A peer that has not sent its whole frame within this time is dropped.
  void SetReadTimeout(int milliseconds) { readTimeoutMs_ = milliseconds; }

 private:
  void AcceptPending();
  void Serve(QLocalSocket* socket);

  Handler handler_;
  std::unique_ptr<QLocalServer> server_;
  std::filesystem::path socketPath_;
  int readTimeoutMs_ = kDefaultReadTimeoutMs;
};

}  // namespace ipc
