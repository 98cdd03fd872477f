/*
 * Reads, writes, copies and compares block headers whose last field is a CRC over all the bytes
 * before it. Loading takes the fields first and then goes over the same bytes again for the CRC,
 * so the stream must allow its position to be set back. Saving builds the header in memory to get
 * the CRC before anything reaches the target stream.
 */
#include "updater/patch/patchheader.h"

#include "framework/textcrc.h"
#include "updater/patch/patchcrc.h"

// The order here must stay the same as in LoadFromStream; the CRC field is left to SaveToStream.
void TPatchHeader::WriteBody(TStream& stream) const {
  patch::WriteField(stream, BuilderSignature);
  patch::WriteField(stream, BuilderVersion);
  PatchTo.SaveToStream(stream);
  PatchFrom.SaveToStream(stream);
  patch::WriteField(stream, CompressedLength);
  patch::WriteField(stream, CompressedCRC);
  patch::WriteField(stream, HeaderPosition);
  WriteShortString(stream, FileDescription);
  WriteShortString(stream, Directory);
}

void TPatchHeader::LoadFromStream(TStream& stream) {
  const std::int64_t start = stream.Position();
  patch::FieldReader reader(stream);
  BuilderSignature = reader.Read<std::uint32_t>();
  BuilderVersion = reader.Read<std::uint32_t>();
  // Both file versions share this reader, so a stream that ends inside one of them also sets the
  // Short flag tested at the end.
  PatchTo.Load(reader);
  PatchFrom.Load(reader);
  CompressedLength = reader.Read<std::uint32_t>();
  CompressedCRC = reader.Read<std::uint32_t>();
  HeaderPosition = reader.Read<std::int64_t>();
  FileDescription = reader.ReadString();
  Directory = reader.ReadString();
  const std::int64_t end = stream.Position();
  // An empty range is handled apart because StreamRangeCRC32 takes a count of 0 as "to the end".
  // The call leaves the position behind the body again, where the CRC field is read next.
  const std::uint32_t crc = end > start ? StreamRangeCRC32(stream, end - start, start) : patch::kEmptyCRC;
  HeaderCRC = reader.Read<std::uint32_t>();
  // A header cut short fails even if its last bytes happen to match.
  if (reader.Short() || crc != HeaderCRC) throw EFOpenError(patch::kHeaderCRCError);
}

void TPatchHeader::SaveToStream(TStream& stream) {
  for (const std::string* text : {&PatchTo.ID.FileName, &PatchFrom.ID.FileName, &FileDescription, &Directory})
    patch::CheckShortString(*text);
  TMemoryStream body;
  WriteBody(body);
  // Saving also updates the member, which is why this method is not const.
  HeaderCRC = StreamCRC32(body);
  stream.WriteBuffer(body.Bytes().data(), body.Bytes().size());
  patch::WriteField(stream, HeaderCRC);
}

void TPatchHeader::Assign(const TPatchHeader& source) {
  BuilderSignature = source.BuilderSignature;
  BuilderVersion = source.BuilderVersion;
  PatchTo.Assign(source.PatchTo);
  PatchFrom.Assign(source.PatchFrom);
  CompressedLength = source.CompressedLength;
  CompressedCRC = source.CompressedCRC;
  HeaderPosition = source.HeaderPosition;
  FileDescription = source.FileDescription;
  Directory = source.Directory;
}

// FileImportance and HeaderCRC are compared although Assign does not copy them, so a header can
// differ from its source right after Assign.
bool TPatchHeader::operator==(const TPatchHeader& other) const {
  return BuilderSignature == other.BuilderSignature && BuilderVersion == other.BuilderVersion &&
         PatchTo == other.PatchTo && PatchFrom == other.PatchFrom && CompressedLength == other.CompressedLength &&
         CompressedCRC == other.CompressedCRC && FileDescription == other.FileDescription &&
         FileImportance == other.FileImportance && Directory == other.Directory &&
         HeaderPosition == other.HeaderPosition && HeaderCRC == other.HeaderCRC;
}
