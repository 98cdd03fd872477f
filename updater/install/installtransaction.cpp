/*
 * Changes files in one folder as a unit, using hidden temporary files, hard links and renames
 * within that folder. Stage and Remove only queue steps. Commit runs Apply on each step, and Apply
 * adds to undo_ what is needed to reverse it. RollBack replays undo_ backwards, both when a step
 * fails and from the destructor, where an empty undo_ makes it do nothing.
 */
#include "updater/install/installtransaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "updater/install/filenames.h"

namespace patch {
namespace {

// Temporary and set-aside files are hidden, so no scan of the folder lists
// them.
constexpr char kStagedPattern[] = ".patch-new-XXXXXX";
constexpr char kSavedPrefix[] = ".patch-old-";

// Reads errno, so it must be called before any other system call can overwrite the failure's code.
std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// A write may take only part of the data: if 4096 of 10000 bytes go out, the span shrinks to the
// remaining 5904 and the loop goes on.
void WriteAll(int fd, std::span<const std::uint8_t> content, const std::string& path) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw Exception(SystemError("Cannot write", path));
    content = content.subspan(static_cast<std::size_t>(written));
  }
}

void SetTimes(int fd, const timespec& time, const std::string& path) {
  const struct timespec times[2] = {time, time};
  if (::futimens(fd, times) != 0) throw Exception(SystemError("Cannot set the times of", path));
}

// Makes the folder's renames durable; a folder that cannot be flushed
// leaves them to the system's own write-back.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

TInstallTransaction::~TInstallTransaction() {
  RollBack();
  for (const Step& step : steps_)
    if (!step.staged.empty()) ::unlink(step.staged.c_str());
}

void TInstallTransaction::Stage(const std::string& name, std::span<const std::uint8_t> content, mode_t mode,
                                const std::optional<timespec>& time, const std::string& source) {
  std::string staged = PathIn(folder_, kStagedPattern);
  const int fd = ::mkostemp(staged.data(), O_CLOEXEC);
  if (fd < 0) throw Exception(SystemError("Cannot create a file in", folder_));
  // Queued before anything is written, so the destructor finds and unlinks the temporary file even
  // when a later call here throws.
  steps_.push_back({name, source, staged, false});
  try {
    WriteAll(fd, content, staged);
    if (::fchmod(fd, mode) != 0) throw Exception(SystemError("Cannot set the mode of", staged));
    // Set after the content, because writing would move the modification time again.
    if (time) SetTimes(fd, *time, staged);
    if (::fsync(fd) != 0) throw Exception(SystemError("Cannot flush", staged));
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw Exception(SystemError("Cannot write", staged));
}

void TInstallTransaction::Remove(const std::string& name, const std::string& source) {
  steps_.push_back({name, source, {}, true});
}

void TInstallTransaction::Commit() {
  // Placements first, removals after them, each in the order asked for.
  for (bool removals : {false, true}) {
    for (Step& step : steps_) {
      if (step.removal != removals) continue;
      try {
        Apply(step);
      } catch (const Exception& error) {
        RollBack();
        throw EInstallStep(error.what(), step.source, PathIn(folder_, step.name), removals);
      }
      // The rename has used up the temporary name, so the destructor must not unlink it.
      step.staged.clear();
    }
  }
  // Every step has succeeded, so the old files are let go. Clearing undo_ then keeps the
  // destructor from undoing the finished work.
  for (const Undo& undo : undo_)
    if (!undo.saved.empty()) ::unlink(undo.saved.c_str());
  undo_.clear();
  SyncFolder(folder_);
}

void TInstallTransaction::Apply(const Step& step) {
  const std::string target = PathIn(folder_, step.name);
  struct stat status {};
  const bool exists = ::lstat(target.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) throw Exception(target + " is a folder");
  if (step.removal && !exists) return;  // nothing to remove
  const std::string saved = exists ? SaveAside(target) : std::string();
  undo_.push_back({target, saved});
  const bool done = step.removal ? ::unlink(target.c_str()) == 0 : ::rename(step.staged.c_str(), target.c_str()) == 0;
  if (!done) {
    // Built before the unlink below, which may change errno.
    const std::string reason = SystemError(step.removal ? "Cannot delete" : "Cannot replace", target);
    // This step changed nothing, so RollBack must only see the steps before it.
    undo_.pop_back();
    if (!saved.empty()) ::unlink(saved.c_str());
    throw Exception(reason);
  }
}

// Gives the file at Target a second, hidden name in the folder (a hard
// link), so it can be put back after its name was reused or removed.
std::string TInstallTransaction::SaveAside(const std::string& target) {
  // A hidden name already taken gives EEXIST, and the next number is tried: after -1 comes -2. Any
  // other error ends the loop.
  for (;;) {
    const std::string saved =
        PathIn(folder_, kSavedPrefix + std::to_string(::getpid()) + "-" + std::to_string(++savedCount_));
    if (::link(target.c_str(), saved.c_str()) == 0) return saved;
    if (errno != EEXIST) throw Exception(SystemError("Cannot set aside", target));
  }
}

void TInstallTransaction::RollBack() {
  // Newest first matters when one name was changed twice: undoing the second change brings back
  // the first one's file, and undoing the first then restores the original.
  for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
    if (undo->saved.empty()) ::unlink(undo->target.c_str());
    else ::rename(undo->saved.c_str(), undo->target.c_str());
  }
  undo_.clear();
}

}  // namespace patch
