// The check a return file carries over all its bytes, from format 302 on.
//
// It follows the trailer, at the very end of the file:
//   8 bytes   kFileCheckMark
//   32 bytes  SHA-256 of every byte of the file before the mark
//
// The reader verifies it before it uses anything of the file. The mark lets
// it tell a checked file whose version field was damaged (an older version
// and a mark at the end) from a file of an older format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/header/fileversions.h"

inline constexpr std::int32_t kVersionFileCheck = kVersionCheckedFile;
inline constexpr std::array<std::uint8_t, 8> kFileCheckMark = {'F', 'I', 'L', 'E', 'S', 'U', 'M', 0x1A};
inline constexpr std::size_t kFileCheckDigestBytes = 32;
inline constexpr std::size_t kFileCheckBytes = kFileCheckMark.size() + kFileCheckDigestBytes;

enum class FileCheckState {
  Absent,  // no mark at the end: a file of an older format, or one cut short
  Passed,  // the mark and a digest that matches the bytes before it
  Failed,  // the mark with a digest that does not match
};

// The check over the whole file.
FileCheckState VerifyFileCheck(std::span<const std::uint8_t> file);

// Appends the check over the file that starts at FileStart in Bytes.
void AppendFileCheck(std::vector<std::uint8_t>& bytes, std::size_t fileStart = 0);
