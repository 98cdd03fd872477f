/*
 * Moves bytes to and from memory and files behind one stream interface. Read and Write report how
 * much they moved, and the ReadBuffer and WriteBuffer forms turn a short count into an exception.
 * Memory streams must keep inMemory_ and inMemoryPosition_ in step with their bytes, because
 * ReadBuffer copies straight from them; a file stream leaves inMemory_ empty and relies on the
 * kernel's file offset.
 */
#include "framework/stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// A target past the end is allowed, one before the start is not: with 10 bytes, -4 from the end
// gives 6 and -11 raises.
int64_t SeekTarget(int64_t offset, SeekOrigin origin, int64_t position, int64_t size) {
  int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position : size;
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) {
    throw EStreamError("Stream seek error");
  }
  return target;
}

std::string OpenErrorText(const std::string& path, int error) {
  return "Cannot open file \"" + path + "\". " + std::strerror(error);
}

}  // namespace

// Measures by seeking to the end and back, so it needs a stream that can seek; the position is the
// same afterwards.
int64_t TStream::Size() {
  int64_t position = Position();
  int64_t size = Seek(0, SeekOrigin::End);
  Seek(position, SeekOrigin::Begin);
  return size;
}

int64_t TStream::Remaining() {
  if (!inMemory_.empty()) return static_cast<int64_t>(InMemoryLeft());
  return std::max<int64_t>(0, Size() - Position());
}

void TStream::ReadBufferFromStream(void* buffer, std::size_t count) {
  // A short read has already moved the position over the bytes it did get, and the exception does
  // not move it back.
  if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

// ---- TMemoryStream ----

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  int64_t size = Size();
  // A seek may have left the position past the end; returning here keeps the subtraction below
  // from going negative.
  if (inMemoryPosition_ >= size) return 0;
  std::size_t available = static_cast<std::size_t>(size - inMemoryPosition_);
  std::size_t n = std::min(count, available);
  std::memcpy(buffer, data_.data() + inMemoryPosition_, n);
  inMemoryPosition_ += static_cast<int64_t>(n);
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  // Writing overlaps old bytes first and then grows: 4 bytes at position 8 of 10 give an end of
  // 12, so two are replaced and two added.
  std::size_t end = static_cast<std::size_t>(inMemoryPosition_) + count;
  if (end < count) return 0;  // would wrap: nothing written
  if (end > data_.size()) {
    try {
      data_.resize(end);  // a gap past the old end reads as zeros
    } catch (const std::exception&) {
      return 0;  // cannot grow: the caller sees a short write
    }
    inMemory_ = data_;  // the bytes may have moved
  }
  std::memcpy(data_.data() + inMemoryPosition_, buffer, count);
  inMemoryPosition_ = static_cast<int64_t>(end);
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  inMemoryPosition_ = SeekTarget(offset, origin, inMemoryPosition_, Size());
  return inMemoryPosition_;
}

void TMemoryStream::SetSize(int64_t size) {
  if (size < 0) throw EStreamError("Stream size error");
  // Growing fills with zeros. Shrinking may strand the position, which is then pulled back to the
  // new end.
  data_.resize(static_cast<std::size_t>(size));
  inMemory_ = data_;
  if (inMemoryPosition_ > size) inMemoryPosition_ = size;
}

// ---- TByteViewStream ----

std::size_t TByteViewStream::Read(void* buffer, std::size_t count) {
  const int64_t size = Size();
  if (inMemoryPosition_ >= size) return 0;
  const std::size_t n = std::min(count, static_cast<std::size_t>(size - inMemoryPosition_));
  if (n != 0) std::memcpy(buffer, inMemory_.data() + inMemoryPosition_, n);
  inMemoryPosition_ += static_cast<int64_t>(n);
  return n;
}

std::size_t TByteViewStream::Write(const void*, std::size_t) { throw EWriteError("Can't write to a read-only stream"); }

void TByteViewStream::SetSize(int64_t) { throw EStreamError("Can't write to a read-only stream"); }

int64_t TByteViewStream::Seek(int64_t offset, SeekOrigin origin) {
  inMemoryPosition_ = SeekTarget(offset, origin, inMemoryPosition_, Size());
  return inMemoryPosition_;
}

std::vector<uint8_t> ReadToEnd(TStream& stream) {
  const int64_t left = stream.Remaining();
  // Remaining is never negative, so the cast holds; at the end of the stream the result is empty
  // and ReadBuffer reads nothing.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(left));
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

std::unique_ptr<TOwnedBytesStream> ReadFileIntoMemory(const std::string& path) {
  // The shared lock lasts until this local is destroyed on return, by which time the bytes have
  // been copied out.
  TFileStream file(path, FileMode::OpenRead, FileShare::DenyWrite);
  return std::make_unique<TOwnedBytesStream>(ReadToEnd(file));
}

// ---- TFileStream ----

TFileStream::TFileStream(const std::string& path, FileMode mode, FileShare share, mode_t permissions) : path_(path) {
  // A program started by exec does not inherit the descriptor; an inherited one would keep the
  // flock held after this stream closed its own.
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::OpenRead: flags |= O_RDONLY; break;
    case FileMode::OpenReadWrite: flags |= O_RDWR; break;
    // No O_TRUNC here: the file is emptied only once the lock is held, so a
    // file another user has locked is never cut short.
    case FileMode::Create: flags |= O_RDWR | O_CREAT; break;
  }
  fd_ = ::open(path.c_str(), flags, permissions);
  if (fd_ < 0) throw EFOpenError(OpenErrorText(path, errno));

  if (share == FileShare::Default) {
    share = mode == FileMode::OpenRead ? FileShare::DenyWrite : FileShare::Exclusive;
  }
  // DenyNone gives 0 and skips flock altogether, so such a stream neither respects nor hinders the
  // locks of others.
  int lock = share == FileShare::Exclusive ? LOCK_EX : share == FileShare::DenyWrite ? LOCK_SH : 0;
  int error = 0;
  if (lock != 0) {
    int rc;
    // LOCK_NB makes a conflicting lock fail with EWOULDBLOCK instead of waiting; only an
    // interrupting signal is retried.
    do rc = ::flock(fd_, lock | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) error = errno;
  }
  if (error == 0 && mode == FileMode::Create && ::ftruncate(fd_, 0) != 0) error = errno;
  // The destructor does not run when a constructor throws, so the descriptor is closed here. The
  // error was saved earlier because close may change errno.
  if (error != 0) {
    ::close(fd_);
    fd_ = -1;
    throw EFOpenError(OpenErrorText(path, error), error == EWOULDBLOCK);
  }
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  std::size_t done = 0;
  // The system may return fewer bytes than asked for, so reading goes on until the count is met.
  // End of file and an error both end the loop and show only as a short count.
  while (done < count) {
    ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // If 100 bytes are asked for and the write fails after 60, the 60 stay in the file and are
    // returned, and WriteBuffer raises.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (result < 0) throw EStreamError("Stream seek error");
  return static_cast<int64_t>(result);
}

void TFileStream::SetSize(int64_t size) {
  if (size < 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    throw EStreamError("Stream size error");
  }
  // ftruncate leaves the offset alone; without this, the next write after a cut would leave a gap
  // of zeros.
  if (Position() > size) Seek(size, SeekOrigin::Begin);
}

int64_t TFileStream::Size() {
  struct stat info {};
  // Asks the descriptor, so the offset does not move as it would in TStream::Size.
  if (::fstat(fd_, &info) != 0) throw EStreamError("Stream size error");
  return static_cast<int64_t>(info.st_size);
}
