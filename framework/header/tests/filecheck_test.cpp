// The check over a whole return file: any changed byte refuses the file
// before any of it is used, files of older formats still read, and a
// checked file cannot pass for an older one.
#include "framework/header/filecheck.h"

#include <gtest/gtest.h>
#include <memory>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/header/fileheader.h"
#include "framework/header/tests/headerfakes.h"
#include "framework/header/tests/oldfiles.h"
#include "framework/littleendian.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr std::size_t kVersionAt = 12;  // after the signature and the module version
constexpr char kDamaged[] = "The file Smith.S03 is damaged.";

// The position WriteHeaderBlock returns is kept and handed to PatchTrailerOffset once the body is
// in place, and the client information follows as the trailer. The check goes on last because it
// must cover every byte before it.
Bytes CheckedFile() {
  HeldHeader header;
  header->SetSurname(0, "Smith");
  header->CreateSecondClient();
  header->SetSurname(1, "Jones");
  TKBFiler filer(std::make_unique<TMemoryStream>());
  const int64_t field = header->WriteHeaderBlock(filer, ReturnSignature());
  filer.Write(kBodyMarker.data(), kBodyMarker.size());
  header->PatchTrailerOffset(filer, field);
  header->WriteClientInformation(filer, false, false);
  // The cast holds because the filer was built on a TMemoryStream just above. The check is
  // appended to the bytes taken from it, not written through the filer.
  Bytes bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  AppendFileCheck(bytes);
  return bytes;
}

// Reads Image as Smith.S03's header; the error text, or "" when it was read.
std::string ReadError(const Bytes& image, HeldHeader& header) {
  // Set before reading, since the error texts compared in these tests carry this name.
  header->SetFileName(u"Smith.S03");
  TKBFiler filer(std::make_unique<TMemoryStream>(image));
  try {
    header->ReadFileHeader(filer, ReturnSignature(), false);
  } catch (const Exception& error) {
    return error.what();
  }
  return {};
}

std::string ReadError(const Bytes& image) {
  HeldHeader header;
  return ReadError(image, header);
}

// Changes the version and leaves the rest alone, so a check already at the end no longer fits
// unless Resealed follows.
Bytes WithVersion(Bytes bytes, int32_t version) {
  StoreLittleEndian(version, &bytes[kVersionAt]);
  return bytes;
}

// Expects an image that ends in a check: the last kFileCheckBytes bytes are dropped unseen and a
// fresh check is computed over the rest.
Bytes Resealed(Bytes bytes) {
  bytes.resize(bytes.size() - kFileCheckBytes);
  AppendFileCheck(bytes);
  return bytes;
}

TEST(FileCheck, EveryChangedBitOfACheckedFileIsDamageAndNothingOfItIsRead) {
  const Bytes good = CheckedFile();
  // The untouched image has to read first, otherwise the refusals below would prove nothing about
  // the flipped bit.
  ASSERT_EQ(ReadError(good), "");
  for (std::size_t at = 0; at < good.size(); ++at) {
    // The lowest and the highest bit of each byte are flipped one at a time, and the loop runs
    // through the bytes of the check itself too.
    for (uint8_t bit : {0x01, 0x80}) {
      Bytes bad = good;
      bad[at] ^= bit;
      // A fresh header for each damaged image: kind 1 and an empty surname show it was left as
      // new, where a good read would give two clients and "Smith".
      HeldHeader header;
      ASSERT_EQ(ReadError(bad, header), kDamaged) << "byte " << at << " bit " << int(bit);
      ASSERT_EQ(header->GetFileKind(), 1) << at;
      ASSERT_EQ(header->GetSurname(0), "") << at;
    }
  }
}

TEST(FileCheck, FilesWithoutTheirCheckOrPosingAsAnotherFormatAreDamage) {
  const Bytes good = CheckedFile();
  const Bytes older = OldFileWriter().Write(301, OldFile());
  struct Case {
    const char* what;
    Bytes image;
    std::string error;
  };
  // A resealed 301 image has a fitting check and is still refused, because a real 301 file carries
  // none. The resealed 303 image gets the version error instead, which tells a newer format apart
  // from damage.
  const Case cases[] = {
      {"cut short by its check", Bytes(good.begin(), good.end() - kFileCheckBytes), kDamaged},
      {"cut short by one byte", Bytes(good.begin(), good.end() - 1), kDamaged},
      {"one byte more",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }(),
       kDamaged},
      {"checked, says 301", Resealed(WithVersion(good, 301)), kDamaged},
      {"checked, version made 301", WithVersion(good, 301), kDamaged},
      {"unchecked, says 302", WithVersion(older, 302), kDamaged},
      {"format 301 without a check", older, ""},
      {"checked, a later format", Resealed(WithVersion(good, 303)), "Cannot read this file version: Smith.S03"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadError(c.image), c.error) << c.what;
}

TEST(FileCheck, TheCheckCoversTheFileFromItsStartInTheBuffer) {
  // The three 9s stand before the file in the buffer. With a start of 3, the check is computed
  // over 1, 2, 3 and appended at the end.
  Bytes bytes = {9, 9, 9, 1, 2, 3};
  AppendFileCheck(bytes, 3);
  EXPECT_EQ(VerifyFileCheck(std::span<const uint8_t>(bytes).subspan(3)), FileCheckState::Passed);
  // Read from the first 9, a check is found but covers different bytes, hence Failed. With its
  // last byte cut off it is no longer recognised, hence Absent.
  EXPECT_EQ(VerifyFileCheck(bytes), FileCheckState::Failed);
  EXPECT_EQ(VerifyFileCheck(Bytes(bytes.begin(), bytes.end() - 1)), FileCheckState::Absent);
}

}  // namespace
