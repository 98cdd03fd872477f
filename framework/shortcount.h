// The count of a short list in the framework's binary formats: one unsigned
// byte, then that many fixed-size entries.
#pragma once

#include <cstddef>
#include <cstdint>

class TKBFiler;

// Longest list a short count can number.
constexpr std::size_t kMaxShortCount = 255;

// The UInt8 count of a short list whose entries take entrySize bytes each;
// EReadError when the bytes left cannot hold them.
std::uint8_t ReadShortCount(TKBFiler& filer, std::size_t entrySize);
// EWriteError for a list of more than kMaxShortCount entries, before anything
// is written: a cut count would misplace everything stored after the list.
void WriteShortCount(TKBFiler& filer, std::size_t count);
