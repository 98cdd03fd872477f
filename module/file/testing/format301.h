// Writes a return in format 301, the last format without a check over the
// file: the current layout of every part, the body scrambled or, with a
// password, sealed without binding the rest of the file, and nothing after
// the trailer. Files of that format are still read; tests and the fuzz
// target make theirs here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/filer.h"
#include "framework/header/fileversions.h"
#include "framework/littleendian.h"
#include "framework/stream.h"
#include "module/datamodel/scrambler.h"
#include "module/file/bodycipher.h"
#include "module/file/testing/returnfixture.h"

namespace filetest {

inline constexpr std::int32_t kVersionUnchecked = kVersionFormSubNo;

// The file's bytes, where its body starts and the body before it was
// scrambled or sealed (the client sections).
struct Format301 {
  std::vector<std::uint8_t> bytes;
  std::int64_t bodyStart = 0;
  std::vector<std::uint8_t> sections;
};

// Iterations gives a sealed body's key derivation (the fewest accepted
// keep a fuzz target quick).
inline Format301 WriteFormat301(TKBFile& file, std::uint32_t iterations = kSealIterations) {
  const std::string_view password = file.StoredPassword().View();
  const bool sealed = !password.empty();
  file.SetCalculationVersion(kModuleDataVersion);
  file.SetFileEncryption(sealed ? kProtectionSealed : kProtectionScrambled);
  TKBFiler image(std::make_unique<TMemoryStream>());
  const std::int64_t trailerField = file.WriteHeaderBlock(image, std::string(kSignature, 8));
  file.WindowLists().Save(image);
  const std::int64_t bodyStart = image.Position();
  TKBFiler sections(std::make_unique<TMemoryStream>());
  file.FirstClient()->SaveClient(sections, static_cast<std::int32_t>(bodyStart));
  if (file.SecondClient() != nullptr) file.SecondClient()->SaveClient(sections, static_cast<std::int32_t>(bodyStart));
  const std::vector<std::uint8_t> plain = static_cast<TMemoryStream*>(sections.Stream())->Bytes();
  std::vector<std::uint8_t> body = plain;
  if (sealed) {
    body = SealBody(body, password, {}, iterations);
  } else {
    ScrambleFileBody(body.data(), body.data(), static_cast<std::int32_t>(body.size()), password);
  }
  image.Write(body.data(), body.size());
  file.PatchTrailerOffset(image, trailerField);
  file.WriteClientInformation(image, false, false);
  std::vector<std::uint8_t> bytes = static_cast<TMemoryStream*>(image.Stream())->Bytes();
  // After the signature: the module data version, then the format version
  // and, after the protection kind, PasswordCheck.
  const std::size_t versionAt = 12;
  const std::size_t passwordCheckAt = 20;
  StoreLittleEndian(static_cast<std::uint32_t>(kVersionUnchecked), &bytes[versionAt]);
  if (sealed) StoreLittleEndian(kSealedPasswordMark, &bytes[passwordCheckAt]);
  return {bytes, bodyStart, plain};
}

}  // namespace filetest
