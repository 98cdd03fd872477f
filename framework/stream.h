// Byte streams that the binary filer reads and writes: an abstract stream,
// a growable memory stream, read-only streams over bytes in memory and a
// POSIX file stream with flock-based sharing.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/object.h"
#include "platform/exception.h"

class FISCORA_EXPORT EStreamError : public Exception {
 public:
  using Exception::Exception;
};

class FISCORA_EXPORT EReadError : public EStreamError {
 public:
  EReadError() : EStreamError("Stream read error") {}
  explicit EReadError(const std::string& message) : EStreamError(message) {}
};

class FISCORA_EXPORT EWriteError : public EStreamError {
 public:
  EWriteError() : EStreamError("Stream write error") {}
  explicit EWriteError(const std::string& message) : EStreamError(message) {}
};

// A file stream could not be opened (missing file, no access, or the file is
// locked by another user in a way that conflicts with the sharing asked for).
class FISCORA_EXPORT EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
  EFOpenError(const std::string& message, bool locked) : EStreamError(message), locked_(locked) {}
  // The file exists but another user holds a lock that conflicts.
  bool Locked() const { return locked_; }

 private:
  bool locked_ = false;
};

enum class SeekOrigin { Begin, Current, End };

class TStream : public TObject {
 public:
  // Transfers up to count bytes and returns how many were transferred.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Moves the position and returns the new one; a negative target raises.
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual void SetSize(int64_t size) = 0;
  virtual int64_t Size();

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }
  // Bytes between the position and the end (0 when positioned past the end).
  int64_t Remaining();

  // Exactly count bytes or EReadError / EWriteError. Bytes of a stream in
  // memory are copied here, without the virtual Read: the filer reads its
  // formats a few bytes at a time.
  void ReadBuffer(void* buffer, std::size_t count) {
    if (InMemoryLeft() >= count && count != 0) {
      std::memcpy(buffer, inMemory_.data() + inMemoryPosition_, count);
      inMemoryPosition_ += static_cast<int64_t>(count);
      return;
    }
    ReadBufferFromStream(buffer, count);
  }
  void WriteBuffer(const void* buffer, std::size_t count);

 protected:
  // A read-only stream over bytes in memory hands them over here and keeps
  // its position in inMemoryPosition_, so that ReadBuffer can take them.
  std::span<const uint8_t> inMemory_;
  int64_t inMemoryPosition_ = 0;

 private:
  // The bytes from the position to the end of inMemory_ (0 for any other
  // stream and past the end).
  std::size_t InMemoryLeft() const {
    const auto position = static_cast<uint64_t>(inMemoryPosition_);
    return position < inMemory_.size() ? inMemory_.size() - position : 0;
  }
  void ReadBufferFromStream(void* buffer, std::size_t count);
};

// A stream over bytes it owns, that grows as it is written. Its bytes are
// handed to the in-memory path after every change, so the filer reads them
// without the virtual Read; inMemoryPosition_ is its position.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) { inMemory_ = data_; }

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t Size() override { return static_cast<int64_t>(data_.size()); }

  const std::vector<uint8_t>& Bytes() const { return data_; }

 private:
  std::vector<uint8_t> data_;
};

// A read-only stream over bytes in memory that someone else keeps alive:
// reads are copies through the filer's in-memory path; writing raises.
class TByteViewStream : public TStream {
 public:
  explicit TByteViewStream(std::span<const uint8_t> bytes = {}) { inMemory_ = bytes; }

  std::size_t Read(void* buffer, std::size_t count) override;
  // Raise EWriteError and EStreamError: the bytes are read only.
  std::size_t Write(const void* buffer, std::size_t count) override;
  void SetSize(int64_t size) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(inMemory_.size()); }

  std::span<const uint8_t> Bytes() const { return inMemory_; }
};

// A read-only stream that owns its bytes, such as a whole file read at once
// to be parsed from memory rather than a few bytes a system call.
class TOwnedBytesStream : public TByteViewStream {
 public:
  explicit TOwnedBytesStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) { inMemory_ = bytes_; }
  TOwnedBytesStream(const TOwnedBytesStream&) = delete;
  TOwnedBytesStream& operator=(const TOwnedBytesStream&) = delete;

 private:
  std::vector<uint8_t> bytes_;
};

// The bytes from the stream's position to its end, read in one go; the
// stream is left at its end. EReadError when fewer come than its size says.
std::vector<uint8_t> ReadToEnd(TStream& stream);

// The file read whole under a shared lock and closed, to be parsed from
// memory. EFOpenError as TFileStream's open raises it.
std::unique_ptr<TOwnedBytesStream> ReadFileIntoMemory(const std::string& path);

enum class FileMode {
  OpenRead,       // existing file, read only
  OpenReadWrite,  // existing file, read and write
  Create,         // create or empty the file, read and write
};

// What other users of the file may do while this stream has it open.
// Advisory flock locks stand in for sharing modes: DenyWrite takes a shared
// lock, Exclusive an exclusive one; Default is DenyWrite for OpenRead and
// Exclusive otherwise. A conflicting lock makes the open fail at once.
enum class FileShare { Default, DenyNone, DenyWrite, Exclusive };

class TFileStream : public TStream {
 public:
  TFileStream(const std::string& path, FileMode mode, FileShare share = FileShare::Default, mode_t permissions = 0666);
  // Adopts an open descriptor of Path with the lock it holds; closing the
  // stream closes it.
  TFileStream(int fd, std::string path) : path_(std::move(path)), fd_(fd) {}
  ~TFileStream() override;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t Size() override;

  const std::string& FileName() const { return path_; }
  int Handle() const { return fd_; }

 private:
  std::string path_;
  int fd_ = -1;
};
