// Feeds the whole return-file reader. The first byte picks the input:
//   below 0x80: the rest of the input as the file's bytes;
//   from 0x80: one of four files the return file writes itself (without and
//     with a password, single and couple returns; low two bits) with the
//     rest of the input applied as edits (offset low, offset high, XOR
//     mask); with bit 2 set the check is made anew after the edits, to
//     reach the readers behind it.
// Damage must end in the reader's own errors, and a file that opens must
// have passed its check: an edited file whose check was not made anew
// never opens. A sealed file is refused for want of a password before any
// key is derived, so no input can hold the fuzzer in the key derivation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/filer.h"
#include "framework/header/filecheck.h"
#include "framework/stream.h"
#include "module/file/testing/returnfixture.h"
#include "platform/com/comptr.h"
#include "platform/exception.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSeededInput = 0x80;
constexpr std::uint8_t kSeedBits = 0x03;
constexpr std::uint8_t kMakeCheckAnew = 0x04;
constexpr std::size_t kEditBytes = 3;

clienttest::FakeDefinitions defs;

Bytes SavedFile(bool couple, bool sealed) {
  auto* file = new filetest::TestReturnFile(defs);
  com::ComPtr<IKBFileHeader> holder(file);
  file->First().Page()->SetNumber(0, Pounds(221.30));
  file->First().Page()->SetText(0, "Smith");
  file->First().AddFormCopy(clienttest::kSlipCombination, kSourceEntry);
  if (couple) {
    file->CreateSecondClient();
    file->Second().Page()->SetNumber(1, Pounds(400));
  }
  if (sealed) file->SetFilePassword(u"pw");
  TKBFiler filer(std::make_unique<TMemoryStream>());
  file->SaveToFiler(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

const std::array<Bytes, 4>& Seeds() {
  static const std::array<Bytes, 4> seeds = {SavedFile(false, false), SavedFile(true, false), SavedFile(false, true),
                                             SavedFile(true, true)};
  return seeds;
}

bool Opens(const Bytes& bytes) {
  auto* file = new filetest::TestReturnFile(defs);
  com::ComPtr<IKBFileHeader> holder(file);
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    file->LoadFromFiler(filer, false);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  if (mode < kSeededInput) {
    const Bytes bytes(data + 1, data + size);
    if (Opens(bytes) && bytes.size() >= kFileCheckBytes &&
        VerifyFileCheck(bytes) == FileCheckState::Failed) {
      std::abort();  // a file that fails its check opened
    }
    return 0;
  }
  const Bytes& seed = Seeds()[mode & kSeedBits];
  Bytes bytes = seed;
  for (std::size_t i = 1; i + kEditBytes <= size; i += kEditBytes) {
    const std::size_t at = (data[i] | (data[i + 1] << 8)) % bytes.size();
    bytes[at] ^= data[i + 2];
  }
  const bool madeAnew = (mode & kMakeCheckAnew) != 0;
  if (madeAnew) {
    bytes.resize(bytes.size() - kFileCheckBytes);
    AppendFileCheck(bytes);
  }
  if (Opens(bytes) && !madeAnew && bytes != seed) std::abort();  // an edited file opened past its check
  return 0;
}
