// TPatchHeader: the header of one block of a patch file, followed in the
// file by CompressedLength bytes of zlib data that inflate to the content of
// PatchTo.
//
// Binary form (190 bytes plus both file names, the description and the
// folder), integers little-endian:
//   bytes  field
//   4      UInt32 BuilderSignature
//   4      UInt32 BuilderVersion
//   79+L   PatchTo, a binary TFileVersion (fileversion.h)
//   79+L   PatchFrom, a binary TFileVersion
//   4      UInt32 CompressedLength
//   4      UInt32 CompressedCRC: patch CRC of the compressed bytes
//   8      Int64 HeaderPosition: this header's offset in its patch file
//   2+L    FileDescription, a patch string
//   2+L    Directory, a patch string
//   4      UInt32 HeaderCRC: patch CRC of every byte of the header before it
// FileImportance travels only on the wire and has no place here.
#pragma once

#include <cstdint>
#include <string>

#include "framework/stream.h"
#include "updater/patch/fileversion.h"

namespace patch {
inline constexpr std::size_t kHeaderFixedSize = 190;
inline constexpr char kHeaderCRCError[] = "CRC Error in patch header";
}  // namespace patch

class TPatchHeader {
 public:
  std::uint32_t BuilderSignature = 0;
  std::uint32_t BuilderVersion = 0;
  TFileVersion PatchTo;
  TFileVersion PatchFrom;
  std::uint32_t CompressedLength = 0;
  std::uint32_t CompressedCRC = 0;
  std::string FileDescription;
  TFileImportance FileImportance = fiMandatory;
  std::string Directory;
  std::int64_t HeaderPosition = 0;
  std::uint32_t HeaderCRC = 0;

  // Reads the header at the stream's position. A header whose CRC does not
  // match, or that the stream ends inside, raises EFOpenError with
  // "CRC Error in patch header"; the stream is then behind the CRC field
  // (or at its end).
  void LoadFromStream(TStream& stream);
  // Writes the header with its CRC. A name, description or folder over
  // 65,535 bytes raises ERangeError before any byte is written.
  void SaveToStream(TStream& stream);
  // Copies everything but FileImportance and HeaderCRC; the file versions'
  // key numbers stay.
  void Assign(const TPatchHeader& source);

  bool operator==(const TPatchHeader& other) const;

 private:
  void WriteBody(TStream& stream) const;
};
