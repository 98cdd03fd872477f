// Feeds the whole return-file reader. The first byte picks the input:
//   below 0x80: the rest of the input as the file's bytes;
//   from 0x80: one of eight files written here (without and with a
//     password, single and couple returns, low two bits; bit 2 the
//     format: the checked one the return file writes, or 301, the last one
//     without a check) with the rest of the input applied as edits (offset
//     low, offset high, XOR mask); with bit 3 set the check of a checked
//     file is made anew after the edits, to reach the readers behind it.
// Damage must end in the reader's own errors, and a file that opens must
// have passed its check: an edited checked file whose check was not made
// anew never opens. An edited file of format 301 that opens holds what its
// header says (as many clients as the file kind, both in the trailer and
// in the body) and what its directory and form records say: the same
// copies and form records as the file written, and after a single edit at
// most one figure or text changed, never figures dropped or moved. A
// sealed checked file is refused for want of a password before any key is
// derived; the sealed files of format 301 are opened with theirs, sealed
// with the fewest iterations a reader accepts, so no input holds the
// fuzzer long in the key derivation. Its seeds (fuzz/seeds) are the
// damages of format301damage.h made as edits of the single 301 file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/filer.h"
#include "framework/header/filecheck.h"
#include "framework/stream.h"
#include "module/client/formrecords.h"
#include "module/file/testing/format301.h"
#include "module/file/testing/format301damage.h"
#include "module/file/testing/returnfixture.h"
#include "platform/com/comptr.h"
#include "platform/exception.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSeededInput = 0x80;
constexpr std::uint8_t kSeedBits = 0x07;
constexpr std::uint8_t kSealedSeed = 0x02;
constexpr std::uint8_t kCoupleSeed = 0x01;
constexpr std::uint8_t kUncheckedSeed = 0x04;
constexpr std::uint8_t kMakeCheckAnew = 0x08;
constexpr std::size_t kEditBytes = 3;
constexpr char kPassword[] = "PW";

clienttest::FakeDefinitions defs;

Bytes SavedFile(std::uint8_t seed) {
  auto* file = new filetest::TestReturnFile(defs);
  com::ComPtr<IKBFileHeader> holder(file);
  file->sealIterations = kSealMinIterations;
  filetest::FillDamageSubject(file->First());
  if ((seed & kCoupleSeed) != 0) {
    file->CreateSecondClient();
    file->Second().Page()->SetNumber(1, Pounds(400));
  }
  if ((seed & kSealedSeed) != 0) file->SetFilePassword(u"pw");
  if ((seed & kUncheckedSeed) != 0) return filetest::WriteFormat301(*file, kSealMinIterations).bytes;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  file->SaveToFiler(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

const std::array<Bytes, kSeedBits + 1>& Seeds() {
  static const std::array<Bytes, kSeedBits + 1> seeds = [] {
    std::array<Bytes, kSeedBits + 1> made;
    for (std::uint8_t seed = 0; seed <= kSeedBits; ++seed) made[seed] = SavedFile(seed);
    return made;
  }();
  return seeds;
}

// What a client holds: its form records' keys and copies (which the file
// must keep), and its figures and texts (one of which an edit may change).
struct ClientShape {
  std::vector<std::pair<std::int32_t, std::int16_t>> records;
  std::int16_t copies = 0;
  std::vector<Amount> numbers;
  std::vector<std::string> texts;
};

ClientShape ShapeOf(clienttest::TestClient& client) {
  ClientShape shape;
  TFormSelectionList& records = client.FormSelection();
  for (std::int32_t i = 0; i < records.Count(); ++i) {
    shape.records.emplace_back(records.Record(i)->FormNo, records.Record(i)->CopyNo);
  }
  shape.copies = client.Slip()->GetCopyCount();
  std::vector<TSingleGroup*> groups = {client.Page()};
  for (std::int16_t copy = 0; copy < shape.copies; ++copy) groups.push_back(client.SlipCopy(copy));
  for (TSingleGroup* group : groups) {
    for (std::int16_t i = 0; i < group->GetNumberCount(); ++i) shape.numbers.push_back(group->GetNumber(i));
    for (std::int16_t i = 0; i < group->GetTextCount(); ++i) shape.texts.push_back(group->GetText(i));
  }
  return shape;
}

// The figures and texts of two clients of the same records and copies that differ.
std::size_t Differing(const ClientShape& a, const ClientShape& b) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.numbers.size(); ++i) differing += a.numbers[i] != b.numbers[i];
  for (std::size_t i = 0; i < a.texts.size(); ++i) differing += a.texts[i] != b.texts[i];
  return differing;
}

// What an opened file's header says and what it holds.
struct Opened {
  std::int16_t fileKind = 0;
  bool secondClient = false;
  std::vector<ClientShape> clients;
};

std::optional<Opened> Open(const Bytes& bytes, bool withPassword) {
  auto* file = new filetest::TestReturnFile(defs);
  com::ComPtr<IKBFileHeader> holder(file);
  if (withPassword) file->answer = kPassword;
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    file->LoadFromFiler(filer, false);
  } catch (const Exception&) {
    return std::nullopt;
  }
  Opened opened{file->GetFileKind(), file->SecondClient() != nullptr, {ShapeOf(file->First())}};
  if (file->SecondClient() != nullptr) opened.clients.push_back(ShapeOf(file->Second()));
  return opened;
}

// Whether an edited file of format 301 that opened keeps the records and
// copies of the file as written, and, after a single edit, changed at most
// one of its figures and texts.
bool KeepsWhatWasWritten(const Opened& opened, const Opened& written, std::size_t edits) {
  if (opened.clients.size() != written.clients.size()) return false;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < opened.clients.size(); ++i) {
    const ClientShape& a = opened.clients[i];
    const ClientShape& b = written.clients[i];
    if (a.records != b.records || a.copies != b.copies) return false;
    differing += Differing(a, b);
  }
  return edits != 1 || differing <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  if (mode < kSeededInput) {
    const Bytes bytes(data + 1, data + size);
    if (Open(bytes, false) && bytes.size() >= kFileCheckBytes && VerifyFileCheck(bytes) == FileCheckState::Failed) {
      std::abort();  // a file that fails its check opened
    }
    return 0;
  }
  const std::uint8_t seedNumber = mode & kSeedBits;
  const Bytes& seed = Seeds()[seedNumber];
  Bytes bytes = seed;
  for (std::size_t i = 1; i + kEditBytes <= size; i += kEditBytes) {
    const std::size_t at = (data[i] | (data[i + 1] << 8)) % bytes.size();
    bytes[at] ^= data[i + 2];
  }
  const bool unchecked = (seedNumber & kUncheckedSeed) != 0;
  if (unchecked) {
    const bool sealed = (seedNumber & kSealedSeed) != 0;
    const std::optional<Opened> opened = Open(bytes, sealed);
    if (!opened) return 0;
    const std::int16_t seedKind = (seedNumber & kCoupleSeed) != 0 ? kFileKindCouple : kFileKindSingle;
    if (opened->fileKind != seedKind || opened->secondClient != (seedKind == kFileKindCouple)) {
      std::abort();  // the header's file kind disagrees with the clients the body holds
    }
    static std::array<std::optional<Opened>, kSeedBits + 1> written;
    if (!written[seedNumber]) written[seedNumber] = Open(seed, sealed);
    if (!KeepsWhatWasWritten(*opened, *written[seedNumber], (size - 1) / kEditBytes)) {
      std::abort();  // figures dropped or moved, or copies or records changed, by damage
    }
    return 0;
  }
  const bool madeAnew = (mode & kMakeCheckAnew) != 0;
  if (madeAnew) {
    bytes.resize(bytes.size() - kFileCheckBytes);
    AppendFileCheck(bytes);
  }
  if (Open(bytes, false) && !madeAnew && bytes != seed) std::abort();  // an edited file opened past its check
  return 0;
}
