/*
 * Builds one fixed-width history line in memory and appends it to a log that other programs write
 * too. HistoryLogLine fills a blank line column by column; AppendHistoryLogLine opens the file,
 * waits a limited time for the lock, writes the bytes and closes, which frees the lock.
 */
#include "framework/header/historylog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "framework/fixedfields.h"
#include "framework/stream.h"
#include "platform/fileaccess.h"

namespace {

// A column by its 1-based first and last positions.
struct Column {
  int first;
  int last;
  // Positions count from 1: kDate starts at 6, so this points at offset 5.
  char* In(std::string& line) const { return line.data() + first - 1; }
  // The last 0-based index within the column, not its width: 7 for the 8 characters of kDate.
  int HighIndex() const { return last - first; }
};

constexpr Column kRecordKind{1, 2};
constexpr Column kRecordLength{3, 5};
constexpr Column kDate{6, 13};
constexpr Column kTime{14, 19};
constexpr Column kLogNumber{20, 26};
constexpr Column kInitials{27, 30};
constexpr Column kClientText{31, 39};
constexpr Column kClientStatus{40, 41};
constexpr Column kEFILEStatus{42, 43};
constexpr Column kSENDStatus{44, 45};
constexpr Column kAction{46, 47};
constexpr Column kFileName{48, 303};

void PutNumber(std::string& line, Column column, int64_t value) {
  PutNumberField(column.In(line), column.HighIndex(), value, '0');
}

void PutText(std::string& line, Column column, const std::string& text) {
  PutTextField(column.In(line), column.HighIndex(), text, ' ');
}

// Takes the exclusive lock, trying again while another writer holds it.
bool LockForAppend(int fd) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    // Non-blocking, so that the loop can give up after kHistoryLogWait. The lock is advisory and
    // holds off only writers that also call flock.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() - start > kHistoryLogWait) return false;
    // A retry's pause: a lock on a file gives no notice when it is let go.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, or the loop might not end.
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string HistoryLogLine(const THistoryLogEvent& event) {
  std::string line(kHistoryLogLineSize, ' ');
  PutNumber(line, kRecordKind, 1);
  // 303 leaves out the two line-end bytes, which fill positions 304 and 305.
  PutNumber(line, kRecordLength, 303);
  PutDateField(kDate.In(line), kDate.HighIndex(), event.dateTime);
  PutTimeField(kTime.In(line), kTime.HighIndex(), event.dateTime);
  PutNumber(line, kLogNumber, event.logNumber);
  PutText(line, kInitials, event.preparerInitial);
  PutText(line, kClientText, event.clientText);
  PutNumber(line, kClientStatus, event.clientStatus);
  PutNumber(line, kEFILEStatus, event.efileStatus);
  PutNumber(line, kSENDStatus, event.sendStatus);
  PutNumber(line, kAction, event.action);
  PutText(line, kFileName, event.fileName);
  line[303] = '\x0A';
  line[304] = '\x0D';
  return line;
}

bool AppendHistoryLogLine(const std::string& path, const std::string& line) {
  // O_APPEND puts each write at the current end, so lines added by others during the wait for the
  // lock are not overwritten.
  platform::UniqueFd file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_DSYNC | O_CLOEXEC, 0600));
  if (!file.Valid() || !LockForAppend(file.Get())) return false;
  const bool written = WriteAll(file.Get(), line);
  file.Reset();  // closing also drops the lock
  if (!written) throw EWriteError();
  return true;
}
