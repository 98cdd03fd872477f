/*
 * Names the staged copy of a program file and its signature file, and checks the two together.
 * VerifyStagedFile loads both into memory and stops with false at the first step that fails.
 */
#include "base/signing/stagedupdate.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The whole file, or nothing when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

std::string signing::StagedPathOf(const std::string& path) { return path + kStagedSuffix; }

std::string signing::StagedSignaturePathOf(const std::string& path) {
  return StagedPathOf(path) + kStagedSignatureSuffix;
}

// The signature file must hold exactly 64 raw bytes; even a line end after them makes the check
// fail.
bool signing::VerifyStagedFile(const std::string& stagedPath, const Ed25519Verifier& verifier) {
  std::vector<std::uint8_t> content;
  std::vector<std::uint8_t> signature;
  return ReadWholeFile(stagedPath, content) && ReadWholeFile(stagedPath + kStagedSignatureSuffix, signature) &&
         signature.size() == kSignatureSize && verifier.Verify(content, signature);
}
