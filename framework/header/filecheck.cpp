/*
 * Verifies and appends the SHA-256 check at the end of a return file. Both functions hash just the
 * bytes before the mark, so the check has to be appended last.
 */
#include "framework/header/filecheck.h"

#include <algorithm>

#include "platform/sha256.h"

using platform::Sha256;
static_assert(platform::kSha256Bytes == kFileCheckDigestBytes);

FileCheckState VerifyFileCheck(std::span<const std::uint8_t> file) {
  if (file.size() < kFileCheckBytes) return FileCheckState::Absent;
  // In a file of 100 bytes the mark starts at 60 and the digest at 68.
  const std::size_t markAt = file.size() - kFileCheckBytes;
  const auto mark = file.subspan(markAt, kFileCheckMark.size());
  if (!std::equal(mark.begin(), mark.end(), kFileCheckMark.begin())) return FileCheckState::Absent;
  const platform::Sha256Digest digest = Sha256(file.first(markAt));
  const auto stored = file.subspan(markAt + kFileCheckMark.size());
  return std::equal(stored.begin(), stored.end(), digest.begin()) ? FileCheckState::Passed : FileCheckState::Failed;
}

void AppendFileCheck(std::vector<std::uint8_t>& bytes, std::size_t fileStart) {
  // Hashed before the mark goes in; bytes ahead of fileStart stay outside the digest.
  const platform::Sha256Digest digest = Sha256(std::span<const std::uint8_t>(bytes).subspan(fileStart));
  bytes.insert(bytes.end(), kFileCheckMark.begin(), kFileCheckMark.end());
  bytes.insert(bytes.end(), digest.begin(), digest.end());
}
