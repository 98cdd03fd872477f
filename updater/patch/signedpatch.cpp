/*
 * Builds signed patch files and opens them again. The writer collects compressed blocks and lays
 * them out in Finish, followed by a trailer with one position and content signature per block, the
 * count, the magic and a signature over all of it. The reader verifies that last signature first,
 * cuts the trailer off and keeps the blocks in memory. ReadBlocks then lists the intact blocks,
 * and Inflate unpacks one by its position and checks its content against its own signature.
 * HoldsBlocks looks at a file without checking a signature.
 */
#include "updater/patch/signedpatch.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "framework/littleendian.h"
#include "updater/patch/patchcrc.h"

namespace patch {
namespace {

constexpr char kNotSigned[] = "The patch file is not signed by the update service, or was changed";
constexpr char kBadContent[] = "A file in the patch does not match its signature";
// Deflate never shrinks data by more than about 1,032 to 1, so a length
// beyond that is refused before any room is taken for it.
constexpr std::int64_t kMaxDeflateRatio = 1032;

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> content) {
  // compressBound gives the largest size the result can have; compress2 replaces it with the real
  // one, to which the buffer is cut below.
  uLongf length = compressBound(content.size());
  std::vector<std::uint8_t> compressed(length);
  if (compress2(compressed.data(), &length, content.data(), content.size(), Z_BEST_COMPRESSION) != Z_OK)
    throw Exception("A file could not be compressed for the patch");
  compressed.resize(length);
  return compressed;
}

// Inflates exactly content.size() bytes; false when the data would give
// more or fewer, has bytes after its end, or is no zlib data.
bool InflateExactly(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& content) {
  z_stream zlib{};
  if (inflateInit(&zlib) != Z_OK) return false;
  std::uint8_t spare = 0;  // zlib wants somewhere to write even when nothing is due
  zlib.next_in = const_cast<Bytef*>(compressed.data());
  zlib.avail_in = static_cast<uInt>(compressed.size());
  zlib.next_out = content.empty() ? &spare : content.data();
  zlib.avail_out = static_cast<uInt>(content.size());
  int result = inflate(&zlib, Z_FINISH);
  if (result == Z_BUF_ERROR && zlib.avail_out == 0) {
    // The content is full: right only when no further byte comes out.
    zlib.next_out = &spare;
    // One byte of room shows whether the data ends here or goes on. If that byte gets filled, the
    // content is longer than expected.
    zlib.avail_out = 1;
    result = inflate(&zlib, Z_FINISH);
    if (zlib.avail_out == 0) result = Z_DATA_ERROR;
  }
  inflateEnd(&zlib);
  // Each test catches a different case: data that is damaged or stops early, content of another
  // length (8 bytes where 10 are due), and bytes left over behind the zlib data.
  return result == Z_STREAM_END && zlib.total_out == content.size() && zlib.avail_in == 0;
}

// Where the blocks end when the file ends in a trailer of the signed form
// (its magic in place and its count within the file), the signature not
// yet checked; nothing otherwise.
std::optional<std::size_t> BlocksEndOf(std::span<const std::uint8_t> file, std::uint32_t& count) {
  // Must come before the subtractions below, which are unsigned and would wrap for a short file.
  if (file.size() < kTrailerFixedSize) return std::nullopt;
  const std::size_t signatureAt = file.size() - signing::kSignatureSize;
  const std::size_t magicAt = signatureAt - kTrailerMagic.size();
  const std::size_t countAt = magicAt - 4;
  if (std::memcmp(file.data() + magicAt, kTrailerMagic.data(), kTrailerMagic.size()) != 0) return std::nullopt;
  count = LoadLittleEndian<std::uint32_t>(file.data() + countAt);
  // Dividing avoids the overflow a large count could cause in a product. An entry is an 8-byte
  // position and a 64-byte signature, so a count field at offset 720 allows at most 10 entries.
  if (count > countAt / kTrailerEntrySize) return std::nullopt;
  return countAt - count * kTrailerEntrySize;
}

std::vector<ContentSignature> ReadTrailer(std::span<const std::uint8_t> file, std::size_t& blocksEnd,
                                          const signing::Ed25519Verifier& verifier) {
  std::uint32_t count = 0;
  const std::optional<std::size_t> end = BlocksEndOf(file, count);
  if (!end) throw EPatchRefused(kNotSigned);
  const std::size_t signatureAt = file.size() - signing::kSignatureSize;
  // The signature covers everything before it, trailer included, so no entry is read until it
  // holds.
  if (!verifier.Verify(file.first(signatureAt), file.subspan(signatureAt))) throw EPatchRefused(kNotSigned);
  blocksEnd = *end;
  std::vector<ContentSignature> entries(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = file.data() + blocksEnd + i * kTrailerEntrySize;
    entries[i].headerPosition = LoadLittleEndian<std::int64_t>(entry);
    std::memcpy(entries[i].signature.data(), entry + 8, signing::kSignatureSize);
    // Strictly rising positions rule out duplicates and are what the binary search in
    // ContentSignatureAt depends on.
    const bool rising =
        i == 0 ? entries[i].headerPosition >= 0 : entries[i].headerPosition > entries[i - 1].headerPosition;
    if (!rising || entries[i].headerPosition >= static_cast<std::int64_t>(blocksEnd)) throw EPatchRefused(kNotSigned);
  }
  return entries;
}

}  // namespace

// The stream must stand right behind the header. Reading the data for the CRC also moves it on to
// the next block, which both scanning loops rely on. A CompressedLength of 0 takes in everything
// to the end.
bool CompressedPartIntact(TStream& stream, const TPatchHeader& header) {
  return StreamRangeCRC32(stream, header.CompressedLength, stream.Position()) == header.CompressedCRC;
}

// True when each CRC asked for belongs to some intact block. An empty list is satisfied by a
// trailer of the right form alone, and one block answers for repeated CRCs.
bool HoldsBlocks(std::span<const std::uint8_t> file, const std::vector<std::uint32_t>& compressedCrcs) {
  std::uint32_t count = 0;
  const std::optional<std::size_t> end = BlocksEndOf(file, count);
  if (!end) return false;
  TMemoryStream blocks(std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(*end)));
  std::vector<std::uint32_t> intact;
  while (blocks.Position() < blocks.Size()) {
    TPatchHeader header;
    try {
      header.LoadFromStream(blocks);
      if (CompressedPartIntact(blocks, header)) intact.push_back(header.CompressedCRC);
    } catch (const EFOpenError&) {
      continue;  // reading goes on right behind the damaged header
    } catch (const std::exception&) {
      break;  // the bytes end inside a block
    }
  }
  return std::all_of(compressedCrcs.begin(), compressedCrcs.end(), [&intact](std::uint32_t crc) {
    return std::find(intact.begin(), intact.end(), crc) != intact.end();
  });
}

TSignedPatchFile::TSignedPatchFile(std::vector<std::uint8_t> blocks, std::vector<ContentSignature> signatures)
    : blocks_(std::move(blocks)), signatures_(std::move(signatures)) {}

TSignedPatchFile TSignedPatchFile::Open(const std::string& path, const signing::Ed25519Verifier& verifier) {
  TFileStream file(path, FileMode::OpenRead, FileShare::DenyNone);
  // Tested before the buffer is allocated, since the whole file is read into memory. Later steps
  // work on that copy, so a change on disk after the read does not affect what was verified.
  if (file.Size() > kMaxPatchFileSize) throw EPatchRefused(kNotSigned);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  file.ReadBuffer(bytes.data(), bytes.size());
  return FromBytes(std::move(bytes), verifier);
}

TSignedPatchFile TSignedPatchFile::FromBytes(std::vector<std::uint8_t> bytes,
                                             const signing::Ed25519Verifier& verifier) {
  std::size_t blocksEnd = 0;
  std::vector<ContentSignature> signatures = ReadTrailer(bytes, blocksEnd, verifier);
  // With the trailer gone, the loop in ReadBlocks ends at the last block and does not take
  // signature entries for headers.
  bytes.resize(blocksEnd);
  return TSignedPatchFile(std::move(bytes), std::move(signatures));
}

// The result points into signatures_, as do the blocks ReadBlocks returns, so it must not outlive
// that list. It is null when no entry has exactly this position.
const signing::Signature* TSignedPatchFile::ContentSignatureAt(std::int64_t headerPosition) const {
  const auto found = std::lower_bound(
      signatures_.begin(), signatures_.end(), headerPosition,
      [](const ContentSignature& entry, std::int64_t position) { return entry.headerPosition < position; });
  return found != signatures_.end() && found->headerPosition == headerPosition ? &found->signature : nullptr;
}

std::vector<PatchBlock> TSignedPatchFile::ReadBlocks() {
  std::vector<PatchBlock> blocks;
  blocks_.SetPosition(0);
  while (blocks_.Position() < blocks_.Size()) {
    const std::int64_t start = blocks_.Position();
    PatchBlock block;
    try {
      block.header.LoadFromStream(blocks_);
    } catch (const EFOpenError&) {
      continue;  // reading goes on right behind the damaged header
    }
    // The position is already behind the data, so a damaged block is skipped and the next one
    // still gets read.
    if (!CompressedPartIntact(blocks_, block.header)) continue;
    block.contentSignature = ContentSignatureAt(start);
    // An intact block must have an entry at its real offset and name that same offset in its
    // header. A block that was moved or copied elsewhere fails this, and the whole file is
    // refused.
    if (block.contentSignature == nullptr || block.header.HeaderPosition != start) throw EPatchRefused(kNotSigned);
    blocks.push_back(std::move(block));
  }
  return blocks;
}

std::vector<std::uint8_t> TSignedPatchFile::Inflate(std::int64_t headerPosition,
                                                    const signing::Ed25519Verifier& verifier) {
  const signing::Signature* signature = ContentSignatureAt(headerPosition);
  // Looking up the entry first means that a header is parsed just at positions the trailer lists.
  if (signature == nullptr) throw EPatchRefused(kBadContent);
  blocks_.SetPosition(headerPosition);
  TPatchHeader header;
  try {
    header.LoadFromStream(blocks_);
  } catch (const EFOpenError&) {
    throw EPatchRefused(kBadContent);
  }
  const std::int64_t dataStart = blocks_.Position();
  const std::int64_t available = blocks_.Size() - dataStart;
  // Here too 0 means all the bytes up to the end of the blocks, in line with CompressedPartIntact.
  const std::int64_t compressedLength = header.CompressedLength == 0 ? available : header.CompressedLength;
  const std::int64_t length = header.PatchTo.FileLength;
  // All limits are tested before the content buffer is allocated. A negative length would turn
  // into a huge size in the cast below, and 100 compressed bytes may claim at most 103,200 bytes
  // of content.
  if (compressedLength > available || length < 0 || length > kMaxContentLength ||
      length > compressedLength * kMaxDeflateRatio)
    throw EPatchRefused(kBadContent);
  std::vector<std::uint8_t> content(static_cast<std::size_t>(length));
  const std::span compressed(blocks_.Bytes().data() + dataStart, static_cast<std::size_t>(compressedLength));
  // With no bytes at all there is no zlib stream to inflate, so that step is skipped; the
  // signature must still hold for the empty content.
  const bool emptyMarker = compressed.empty() && length == 0;
  if ((!emptyMarker && !InflateExactly(compressed, content)) || !verifier.Verify(content, *signature))
    throw EPatchRefused(kBadContent);
  return content;
}

// The content is copied because Finish signs it later, so the caller's bytes need to last just for
// this call. Compressed length and CRC in the given header are overwritten.
void TSignedPatchWriter::Add(TPatchHeader header, std::span<const std::uint8_t> content) {
  Block block{std::move(header), std::vector<std::uint8_t>(content.begin(), content.end()), Compress(content)};
  if (block.compressed.size() > UINT32_MAX) throw ERangeError("A file is too large for a patch block");
  block.header.CompressedLength = static_cast<std::uint32_t>(block.compressed.size());
  block.header.CompressedCRC = PatchCRC(block.compressed);
  blocks_.push_back(std::move(block));
}

void TSignedPatchWriter::AddFile(const TFileVersion& version, std::span<const std::uint8_t> content,
                                 const std::string& description) {
  // The description and the content may have been read at different times, so length and CRC must
  // agree. An empty file is refused because its CRC and length are those of a deletion.
  if (version.IsDeletionMarker() || version.FileLength != static_cast<std::int64_t>(content.size()) ||
      version.CRCValue != PatchCRC(content))
    throw Exception("The file " + version.FileName() + " changed while the patch was built, or is empty");
  TPatchHeader header;
  header.PatchTo = version;
  header.PatchTo.ID.Number = 0;
  header.FileDescription = description;
  Add(std::move(header), content);
}

void TSignedPatchWriter::AddDeletion(const std::string& fileName, const std::string& description) {
  TPatchHeader header;
  header.PatchTo.ID.FileName = fileName;
  // This CRC, with FileLength left at 0, marks the deletion. Even empty content compresses to a
  // few bytes of zlib data, so CompressedLength does not become 0, which would mean "to the end".
  header.PatchTo.CRCValue = kEmptyCRC;
  header.PatchTo.StructureVersion = kNoStructureVersion;
  header.FileDescription = description;
  Add(std::move(header), {});
}

std::vector<std::uint8_t> TSignedPatchWriter::Finish(const signing::Ed25519Signer& signer) const {
  TMemoryStream file;
  std::vector<std::int64_t> positions;
  for (const Block& block : blocks_) {
    // Works on a copy, so the stored blocks stay as they were added and Finish can be called
    // again.
    TPatchHeader header = block.header;
    // The offset is known only now, and must be set before SaveToStream because the header's CRC
    // covers it.
    header.HeaderPosition = file.Position();
    positions.push_back(header.HeaderPosition);
    header.SaveToStream(file);
    file.WriteBuffer(block.compressed.data(), block.compressed.size());
  }
  // Entries follow in the order the blocks were written, which gives the rising positions
  // ReadTrailer demands. The signature is made over the uncompressed content, as Inflate checks
  // it.
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    WriteField(file, positions[i]);
    const signing::Signature signature = signer.Sign(blocks_[i].content);
    file.WriteBuffer(signature.data(), signature.size());
  }
  WriteField(file, static_cast<std::uint32_t>(blocks_.size()));
  file.WriteBuffer(kTrailerMagic.data(), kTrailerMagic.size());
  // Signs blocks, entries, count and magic together, so it must come last; BlocksEndOf finds the
  // trailer by counting back from the end of the file.
  const signing::Signature fileSignature = signer.Sign(file.Bytes());
  file.WriteBuffer(fileSignature.data(), fileSignature.size());
  return file.Bytes();
}

}  // namespace patch
