// File sharing and safe saving: advisory locks (flock) in place of Windows
// sharing modes, and replacing a file so that a failed save never destroys
// the last good copy.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class LockMode { Shared, Exclusive };  // shared to read, exclusive to write

// Owns an open file descriptor and closes it.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept;
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Reset(int fd = -1);
  // Gives up ownership without closing.
  int Release();

 private:
  int fd_ = -1;
};

// Holds a flock on an open descriptor for its lifetime (waiting for it,
// retrying when interrupted). Does not own the descriptor.
class FileLock {
 public:
  FileLock(int fd, LockMode mode);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

// Opens (creating it with `mode` when missing) a file used only for locking
// and holds a flock on it. Locked() is false when it could not be opened or
// locked.
class LockFileGuard {
 public:
  LockFileGuard(const std::filesystem::path& file, LockMode mode, mode_t createMode = 0600);
  bool Locked() const { return lock_ && lock_->Locked(); }
  int Fd() const { return fd_.Get(); }

 private:
  UniqueFd fd_;
  std::optional<FileLock> lock_;
};

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// The file a name leads to as opening it is led: the name itself, or, when
// it is a symbolic link, the end of its chain of links (a target need not
// exist yet; a relative one is taken from its link's folder). A chain that
// does not end (a loop) gives the name itself. A save replaces this file,
// in its own folder, so that the link stays a link.
std::filesystem::path LinkedFile(const std::filesystem::path& name);
// The same from an open descriptor, from its current offset to its end.
std::optional<std::string> ReadWholeFile(int fd);

// Replaces `target` with `bytes`: writes a temporary file in the same folder
// with permissions `mode`, flushes it to disk, renames it over the target and
// flushes the folder. On any failure the target is left as it was, the
// temporary file is removed, `error` (when given) describes the failure and
// the result is false.
bool AtomicReplace(const std::filesystem::path& target, std::string_view bytes, mode_t mode,
                   std::string* error = nullptr);

// An exclusive flock, taken without waiting, on the file at a path as it
// stands when the lock is held (a file renamed over the path meanwhile is
// opened again), created empty with `mode` when missing.
struct PathLock {
  UniqueFd fd;           // holds the lock; invalid when not taken
  int error = 0;         // errno when not taken: EWOULDBLOCK when another holds it
  bool created = false;  // the file did not exist and was made empty
};
PathLock LockPathExclusive(const std::filesystem::path& file, mode_t mode);
// The same lock on a file that exists; a missing file is not created (the
// lock is not taken and `error` is ENOENT).
PathLock LockExistingPathExclusive(const std::filesystem::path& file);

// Replaces `target` with `bytes` as AtomicReplace does, but the new file
// holds an exclusive flock from before its rename, and its descriptor (open
// for reading and writing, at offset 0) is handed back: no other program can
// take the new file between the rename and the caller's hold on it, and the
// caller reads back exactly what this call wrote. On a failure nothing is
// changed, `error` holds the errno and the result is invalid.
UniqueFd ReplaceHoldingLock(const std::filesystem::path& target, std::string_view bytes, mode_t mode, int& error);

// Puts `bytes` under the name `target`, which must not exist yet, as
// ReplaceHoldingLock does: the name appears only by the rename of the
// whole, flushed file, so a program killed at any step leaves either no
// file of that name or the whole one. When the name exists meanwhile
// nothing is changed and `error` is EEXIST.
UniqueFd CreateHoldingLock(const std::filesystem::path& target, std::string_view bytes, mode_t mode, int& error);

// The steps of ReplaceHoldingLock and CreateHoldingLock, in order. A test
// may watch them, to stop the program at each (fault injection); nothing
// watches them otherwise.
enum class SaveStep { TemporaryCreated, Locked, Written, Flushed, Renamed, FolderFlushed };
using SaveStepWatcher = void (*)(SaveStep);
void SetSaveStepWatcher(SaveStepWatcher watcher);

// Turns the exclusive flock a descriptor holds into a shared one, so that
// others may read the file but not lock it to write.
bool ShareHeldLock(int fd);

// Whether the descriptor is open on the file the path names now.
bool IsFileAt(int fd, const std::filesystem::path& file);

// Why a file cannot be opened for reading, as an errno: ENOENT, EISDIR,
// EACCES and the like, or EWOULDBLOCK when nothing else explains it (a
// lock another program holds).
int ReadFailureCause(const std::filesystem::path& file);

// Removes the temporary files a killed replace of `target` left in its
// folder ("<name>.tmp.XXXXXX"): only regular files of this user, last
// changed before `before`, that no one holds a lock on. Answers the count.
int RemoveStaleTemporaries(const std::filesystem::path& target, std::filesystem::file_time_type before);

enum class NewFile { Written, NameTaken, Failed };

// Creates `file` with permissions `mode` and the contents `bytes`, flushed to
// disk with its folder entry, only when nothing by that name exists yet (a
// symbolic link counts, and is not followed): NameTaken then, and nothing is
// touched. On a failure, `error` (when given) describes it; a file that could
// not be written is removed, one whose folder could not be flushed stays.
NewFile WriteNewFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode,
                     std::string* error = nullptr);

// Creates `folder` and any missing parents, each new one with `mode`.
// True when the folder exists afterwards.
bool CreateFolders(const std::filesystem::path& folder, mode_t mode);

}  // namespace platform
