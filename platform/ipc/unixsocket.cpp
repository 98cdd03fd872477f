/*
 * Closes or hands over a singly owned descriptor and turns paths into AF_UNIX addresses.
 */
#include "platform/ipc/unixsocket.h"

#include <unistd.h>
#include <cstring>

namespace ipc {

void FileDescriptor::Reset(int fd) noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

int FileDescriptor::Release() noexcept {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool SocketAddress(const std::filesystem::path& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // The terminating zero needs room too: a 108-byte sun_path takes 107 path bytes at most.
  if (text.empty() || text.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace ipc
