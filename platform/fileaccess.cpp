#include "platform/fileaccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::string Describe(const std::string& what, const std::filesystem::path& file, int err) {
  return what + " " + file.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Flushes a folder's entries (the rename) to disk. Some file systems do
// not support this on folders; that is not a failure of the save.
bool SyncFolder(const std::filesystem::path& folder, int& err) {
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Valid()) {
    err = errno;
    return false;
  }
  if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != EROFS) {
    err = errno;
    return false;
  }
  return true;
}

// Gives a freshly created file its permissions and contents, flushes it to
// disk and closes it. On failure `step` says what failed and `err` why.
bool FillAndClose(UniqueFd& fd, std::string_view bytes, mode_t mode, const char*& step, int& err) {
  if (::fchmod(fd.Get(), mode) != 0) {
    step = "cannot set the permissions for";
    err = errno;
    return false;
  }
  if (!WriteAll(fd.Get(), bytes, err)) {
    step = "cannot write";
    return false;
  }
  if (::fsync(fd.Get()) != 0) {
    step = "cannot flush";
    err = errno;
    return false;
  }
  // close() reports late write errors (for example on network file systems).
  if (::close(fd.Release()) != 0) {
    step = "cannot close";
    err = errno;
    return false;
  }
  return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

constexpr char kTemporaryInfix[] = ".tmp.";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

std::string TemporaryPattern(const std::filesystem::path& target) {
  return (FolderOf(target) / (target.filename().string() + kTemporaryInfix + "XXXXXX")).string();
}

bool TryLock(int fd, int op) {
  int rc;
  do rc = ::flock(fd, op | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsTemporaryOf(const std::string& name, const std::string& target) {
  const std::string prefix = target + kTemporaryInfix;
  if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

UniqueFd::~UniqueFd() { Reset(); }

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Reset(other.fd_);
    other.fd_ = -1;
  }
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

FileLock::FileLock(int fd, LockMode mode) : fd_(fd) {
  if (fd_ < 0) return;
  const int op = mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH;
  int rc;
  do {
    rc = ::flock(fd_, op);
  } while (rc != 0 && errno == EINTR);
  locked_ = rc == 0;
}

FileLock::~FileLock() {
  if (locked_) ::flock(fd_, LOCK_UN);
}

LockFileGuard::LockFileGuard(const std::filesystem::path& file, LockMode mode, mode_t createMode)
    : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, createMode)) {
  if (fd_.Valid()) lock_.emplace(fd_.Get(), mode);
}

std::filesystem::path LinkedFile(const std::filesystem::path& name) {
  // As many links as the system follows itself when it opens a name.
  constexpr int kMaxLinksFollowed = 40;
  std::filesystem::path file = name;
  for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return file;
    const std::filesystem::path target = std::filesystem::read_symlink(file, error);
    if (error) return name;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return name;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return std::nullopt;
  return ReadWholeFile(fd.Get());
}

std::optional<std::string> ReadWholeFile(int fd) {
  // Read in place into room for the file's length as it is now, and one
  // byte more so that its end is seen without growing; a file that grows
  // meanwhile is read on to its end.
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string content(sized ? static_cast<size_t>(st.st_size) + 1 : 4096, '\0');
  size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  content.resize(used);
  return content;
}

bool AtomicReplace(const std::filesystem::path& target, std::string_view bytes, mode_t mode, std::string* error) {
  auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  const std::filesystem::path folder = FolderOf(target);
  std::string pattern = TemporaryPattern(target);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');

  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd.Valid()) return fail(Describe("cannot create a temporary file for", target, errno));
  const std::filesystem::path temp(name.data());

  const char* step = nullptr;
  int err = 0;
  if (!FillAndClose(fd, bytes, mode, step, err)) {
    fd.Reset();
    ::unlink(temp.c_str());
    return fail(Describe(step, target, err));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    return fail(Describe("cannot replace", target, err));
  }
  // The new content is in place; a folder that cannot be flushed still
  // means the rename may not survive a crash, so the caller hears of it.
  if (!SyncFolder(folder, err)) return fail(Describe("cannot flush the folder of", target, err));
  return true;
}

namespace {

PathLock LockPath(const std::filesystem::path& file, mode_t mode, bool create) {
  PathLock lock;
  // A rename over the path between the open and the lock leaves the lock
  // on a file no longer there: open the path again, a few times at most.
  for (int attempt = 0; attempt < 5; ++attempt) {
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    bool created = false;
    if (!fd.Valid() && errno == ENOENT && create) {
      fd.Reset(::open(file.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      created = fd.Valid();
      if (!fd.Valid() && errno == EEXIST) continue;
    }
    if (!fd.Valid()) {
      lock.error = errno;
      return lock;
    }
    struct stat held {};
    if (::fstat(fd.Get(), &held) != 0) {
      lock.error = errno;
      return lock;
    }
    if (S_ISDIR(held.st_mode)) {
      lock.error = EISDIR;
      return lock;
    }
    if (!TryLock(fd.Get(), LOCK_EX)) {
      lock.error = errno;
      return lock;
    }
    struct stat current {};
    if (::stat(file.c_str(), &current) == 0 && SameFile(held, current)) {
      lock.fd = std::move(fd);
      lock.created = created;
      return lock;
    }
  }
  lock.error = EWOULDBLOCK;  // the path keeps changing under us: another program is writing it
  return lock;
}

}  // namespace

PathLock LockPathExclusive(const std::filesystem::path& file, mode_t mode) { return LockPath(file, mode, true); }

PathLock LockExistingPathExclusive(const std::filesystem::path& file) { return LockPath(file, 0, false); }

namespace {

SaveStepWatcher saveStepWatcher = nullptr;

void Reached(SaveStep step) {
  if (saveStepWatcher != nullptr) saveStepWatcher(step);
}

// Moves a temporary file to a name that must stay free until then; EEXIST
// when it is taken. File systems without the kernel's no-replace rename
// make the name a second link to the file, which fails the same way.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// Writes Bytes to a locked temporary file beside Target, flushes it and
// moves it to Target (over an existing file, or only to a free name).
UniqueFd PutHoldingLock(const std::filesystem::path& target, std::string_view bytes, mode_t mode, bool replace,
                        int& error) {
  std::string pattern = TemporaryPattern(target);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd.Valid()) {
    error = errno;
    return {};
  }
  Reached(SaveStep::TemporaryCreated);
  const std::filesystem::path temp(name.data());
  const auto fail = [&](int err) {
    error = err;
    ::unlink(temp.c_str());
    return UniqueFd();
  };
  if (!TryLock(fd.Get(), LOCK_EX)) return fail(errno);
  Reached(SaveStep::Locked);
  if (::fchmod(fd.Get(), mode) != 0) return fail(errno);
  int err = 0;
  if (!WriteAll(fd.Get(), bytes, err)) return fail(err);
  Reached(SaveStep::Written);
  if (::fsync(fd.Get()) != 0) return fail(errno);
  Reached(SaveStep::Flushed);
  if (replace) {
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  } else if (const int renameError = RenameNoReplace(temp, target); renameError != 0) {
    return fail(renameError);
  }
  Reached(SaveStep::Renamed);
  if (!SyncFolder(FolderOf(target), err)) {
    error = err;
    return {};
  }
  Reached(SaveStep::FolderFlushed);
  ::lseek(fd.Get(), 0, SEEK_SET);
  return fd;
}

}  // namespace

UniqueFd ReplaceHoldingLock(const std::filesystem::path& target, std::string_view bytes, mode_t mode, int& error) {
  return PutHoldingLock(target, bytes, mode, true, error);
}

UniqueFd CreateHoldingLock(const std::filesystem::path& target, std::string_view bytes, mode_t mode, int& error) {
  return PutHoldingLock(target, bytes, mode, false, error);
}

void SetSaveStepWatcher(SaveStepWatcher watcher) { saveStepWatcher = watcher; }

bool ShareHeldLock(int fd) { return TryLock(fd, LOCK_SH); }

bool IsFileAt(int fd, const std::filesystem::path& file) {
  struct stat held {};
  struct stat named {};
  return fd >= 0 && ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && SameFile(held, named);
}

int ReadFailureCause(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (::access(file.c_str(), R_OK) != 0) return errno;
  return EWOULDBLOCK;
}

int RemoveStaleTemporaries(const std::filesystem::path& target, std::filesystem::file_time_type before) {
  std::error_code ec;
  const std::string targetName = target.filename().string();
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), ec)) {
    const std::filesystem::path& path = entry.path();
    if (!IsTemporaryOf(path.filename().string(), targetName)) continue;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
      continue;
    }
    std::error_code timeError;
    const auto changed = std::filesystem::last_write_time(path, timeError);
    if (timeError || changed >= before || !TryLock(fd.Get(), LOCK_EX)) continue;
    struct stat current {};
    if (::lstat(path.c_str(), &current) == 0 && SameFile(info, current) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

NewFile WriteNewFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode, std::string* error) {
  auto fail = [error, &file](const char* what, int err) {
    if (error) *error = Describe(what, file, err);
    return NewFile::Failed;
  };
  UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!fd.Valid()) return errno == EEXIST ? NewFile::NameTaken : fail("cannot create", errno);
  const char* step = nullptr;
  int err = 0;
  if (!FillAndClose(fd, bytes, mode, step, err)) {
    fd.Reset();
    ::unlink(file.c_str());
    return fail(step, err);
  }
  if (!SyncFolder(FolderOf(file), err)) return fail("cannot flush the folder of", err);
  return NewFile::Written;
}

bool CreateFolders(const std::filesystem::path& folder, mode_t mode) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (folder.has_parent_path() && folder.parent_path() != folder && !CreateFolders(folder.parent_path(), mode)) {
    return false;
  }
  if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(folder, ec);
}

}  // namespace platform
