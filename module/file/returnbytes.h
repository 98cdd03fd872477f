// A return file's bytes, read whole while the file is open and locked, then
// parsed from memory. A return is some kilobytes (about 15 KB for a typical
// one), so a file of more than 64 MB, thousands of times that, is no return:
// it is refused by its size alone, before any of it is read or room is taken
// for it, so a large file put in a return's place costs neither the memory
// nor the time of reading it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/stream.h"

inline constexpr std::int64_t kMaxReturnFileBytes = std::int64_t{64} * 1024 * 1024;

// The bytes from the stream's position to its end; EKBFileException naming
// the file (Name, Windows-1252) when they are more than kMaxReturnFileBytes.
std::vector<std::uint8_t> ReadReturnBytes(TStream& file, const std::string& name);
// Refuses (EKBFileException naming the file) to write a return of Size
// bytes that ReadReturnBytes would refuse: a save never makes a file that
// does not open again.
void CheckReturnSizeToSave(std::int64_t size, const std::string& name);
