// A return file's bytes, read whole while the file is open and locked, then
// parsed from memory. A return of two clients with every page filled is a
// few hundred kilobytes (a typical one about 15 KB), so a file many times
// larger than any return can be is refused by its size alone, before any
// of it is read or room is taken for it: a large file put in a return's
// place costs neither the memory nor the time of reading it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/stream.h"

inline constexpr std::int64_t kMaxReturnFileBytes = std::int64_t{64} * 1024 * 1024;

// The bytes from the stream's position to its end; EKBFileException naming
// the file (Name, Windows-1252) when they are more than kMaxReturnFileBytes.
std::vector<std::uint8_t> ReadReturnBytes(TStream& file, const std::string& name);
