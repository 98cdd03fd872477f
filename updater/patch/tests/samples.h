// Sample patch values for the tests: every field set to something distinct.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "updater/patch/patchrecord.h"

namespace patch::testing {

// The seed shifts the CRC, the length, the key number, the form set version and the fixed info, so
// versions made with different seeds cannot be mistaken for each other. The file length needs more
// than 32 bits, which exposes a shortened field.
inline TFileVersion SampleVersion(const std::string& name, std::uint32_t seed) {
  TFileVersion version;
  version.CRCValue = 0x11223344u + seed;
  version.FileLength = 0x0102030405LL + seed;
  version.FileType = ftDeployed;
  version.ID = {name, static_cast<std::int32_t>(seed)};
  version.FormSetVersion = 7 + seed;
  version.StructureVersion = 179;
  std::uint32_t* words = &version.FixedInfo.dwSignature;
  // Each word gets its own value: word 2 with seed 1 becomes 0xA2020203.
  for (std::uint32_t i = 0; i < 13; ++i) words[i] = 0xA0000000u + i * 0x01010101u + seed;
  return version;
}

// Seeds 1 and 2 make a mix-up of the two versions visible. HeaderCRC is not set here, since saving
// computes it.
inline TPatchHeader SampleHeader() {
  TPatchHeader header;
  header.BuilderSignature = 0xBEEF;
  header.BuilderVersion = 3;
  header.PatchTo = SampleVersion("Ret2003.so", 1);
  header.PatchFrom = SampleVersion("Ret2003-old.so", 2);
  header.CompressedLength = 1234;
  header.CompressedCRC = 0xCAFEF00D;
  header.HeaderPosition = 4096;
  header.FileDescription = "Calculation module";
  header.Directory = "bin";
  return header;
}

// The caller owns the record. Tests index both URLs, so there must be at least two.
inline std::unique_ptr<TPatchRecord> SampleRecord() {
  auto record = std::make_unique<TPatchRecord>();
  record->PatchFile = SampleHeader();
  record->URLs = {"https://updates.example/a.so$", "https://mirror.example/a.so$"};
  return record;
}

inline std::vector<std::uint8_t> ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace patch::testing
