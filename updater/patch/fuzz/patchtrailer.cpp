// Reads arbitrary bytes, signed with a fixed test key, as a signed patch
// file: the signature holds, so the fuzzer reaches the trailer's counts and
// positions, the blocks and their inflating. Damage must end in the one
// refusal; nothing is read outside the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "updater/patch/signedpatch.h"

namespace {

const signing::Ed25519Signer& Signer() {
  static const signing::Ed25519Signer signer(signing::PrivateKey{1, 2, 3});
  return signer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  const signing::Signature signature = Signer().Sign(file);
  file.insert(file.end(), signature.begin(), signature.end());
  const signing::Ed25519Verifier verifier(Signer().Public());
  try {
    auto patch = patch::TSignedPatchFile::FromBytes(std::move(file), verifier);
    for (const patch::PatchBlock& block : patch.ReadBlocks()) patch.Inflate(block.header.HeaderPosition, verifier);
  } catch (const patch::EPatchRefused&) {
  }
  return 0;
}
