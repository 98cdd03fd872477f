#include "framework/header/filecheck.h"

#include <algorithm>

#include "platform/exception.h"
#include "platform/cryptolibrary.h"

namespace {

using Digest = std::array<std::uint8_t, kFileCheckDigestBytes>;

Digest Sha256(std::span<const std::uint8_t> bytes) {
  Digest digest{};
  unsigned int length = 0;
  const int done =
      libcrypto::EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, libcrypto::EVP_sha256(), nullptr);
  if (done != 1 || length != digest.size()) {
    throw Exception("Unable to compute the file's check.");
  }
  return digest;
}

}  // namespace

FileCheckState VerifyFileCheck(std::span<const std::uint8_t> file) {
  if (file.size() < kFileCheckBytes) return FileCheckState::Absent;
  const std::size_t markAt = file.size() - kFileCheckBytes;
  const auto mark = file.subspan(markAt, kFileCheckMark.size());
  if (!std::equal(mark.begin(), mark.end(), kFileCheckMark.begin())) return FileCheckState::Absent;
  const Digest digest = Sha256(file.first(markAt));
  const auto stored = file.subspan(markAt + kFileCheckMark.size());
  return std::equal(stored.begin(), stored.end(), digest.begin()) ? FileCheckState::Passed : FileCheckState::Failed;
}

void AppendFileCheck(std::vector<std::uint8_t>& bytes, std::size_t fileStart) {
  const Digest digest = Sha256(std::span<const std::uint8_t>(bytes).subspan(fileStart));
  bytes.insert(bytes.end(), kFileCheckMark.begin(), kFileCheckMark.end());
  bytes.insert(bytes.end(), digest.begin(), digest.end());
}
