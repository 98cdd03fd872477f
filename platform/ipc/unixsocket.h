// Pieces of AF_UNIX stream sockets that both ends of a channel use: a file
// descriptor that closes itself and the address of a socket file.
#pragma once

#include <sys/un.h>
#include <filesystem>

namespace ipc {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { Reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes the descriptor held, if any, and holds fd instead.
  void Reset(int fd = -1) noexcept;
  // Gives the descriptor up without closing it.
  int Release() noexcept;

 private:
  int fd_;
};

// The address of the socket file at path; false when the path does not fit
// in an address.
bool SocketAddress(const std::filesystem::path& path, sockaddr_un& address);

}  // namespace ipc
