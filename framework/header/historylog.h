// The history log: a file of fixed 305-byte lines, one per history event,
// that several users' programs append to. Lines are Windows-1252 bytes
// without separators between columns:
//   1-2 "01", 3-5 "303", 6-13 date yyyymmdd, 14-19 time hhnnss, 20-26 log
//   number, 27-30 preparer initials, 31-39 client text, 40-41 client status,
//   42-43 filing status, 44-45 SEND status, 46-47 action, 48-303 file name,
//   304-305 the bytes 0A 0D.
// Numbers are right-aligned and padded with "0", texts left-aligned and
// padded with blanks; a longer value keeps its first characters.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

constexpr std::size_t kHistoryLogLineSize = 305;

struct THistoryLogEvent {
  double dateTime = 0;  // days from 30 December 1899
  std::string preparerInitial;
  uint8_t action = 0;
  std::string clientText;  // the client's item 0
  int64_t clientStatus = 0;
  int64_t efileStatus = 0;
  int64_t sendStatus = 0;
  std::string fileName;  // Windows-1252
  int64_t logNumber = 0;
};

// The 305 bytes of the event's line. Columns whose date or time cannot be
// formatted stay blank.
std::string HistoryLogLine(const THistoryLogEvent& event);

// How long an append waits for other writers to finish.
constexpr std::chrono::milliseconds kHistoryLogWait{2000};

// Appends the line to the file at path under an exclusive lock, creating the
// file (mode 0600) when missing, each write reaching the disk before the
// call returns. While another writer holds the file it tries again, for up
// to kHistoryLogWait. False, with the file unchanged, when the file cannot
// be opened or stays locked; EWriteError, after closing the file, when the
// write fails.
bool AppendHistoryLogLine(const std::string& path, const std::string& line);
