// A signed patch file: the blocks (patchheader.h) run from the start of the
// file to a trailer that signs them. Nothing of a patch file is read before
// its signature has been checked against the key its reader trusts.
//
// Trailer, at the end of the file, integers little-endian:
//   offset  bytes  field
//   0       72*N   N entries, one per block in file order: Int64 the block's
//                  HeaderPosition, then the 64-byte Ed25519 signature of the
//                  block's inflated content (of no bytes for a deletion
//                  marker)
//   72N     4      UInt32 N
//   72N+4   4      magic "FQPS"
//   72N+8   64     Ed25519 signature of every byte of the file before it
// The trailer is 72N+72 bytes; the blocks end where it begins. The entries'
// positions rise strictly and lie inside the blocks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/signing/ed25519.h"
#include "framework/stream.h"
#include "updater/patch/patchheader.h"

namespace patch {

inline constexpr std::array<char, 4> kTrailerMagic = {'F', 'Q', 'P', 'S'};
inline constexpr std::size_t kTrailerEntrySize = 8 + signing::kSignatureSize;
inline constexpr std::size_t kTrailerFixedSize = 4 + kTrailerMagic.size() + signing::kSignatureSize;
// The largest file a block may deliver, and the largest patch file read.
inline constexpr std::int64_t kMaxContentLength = std::int64_t{1} << 30;
inline constexpr std::int64_t kMaxPatchFileSize = std::int64_t{1} << 30;

// A patch file that is unsigned, signed with another key, changed after
// signing or damaged.
class FISCORA_EXPORT EPatchRefused : public Exception {
 public:
  using Exception::Exception;
};

// A block's content signature, found by the block's HeaderPosition.
struct ContentSignature {
  std::int64_t headerPosition = 0;
  signing::Signature signature{};
};

// One intact block of a verified file.
struct PatchBlock {
  TPatchHeader header;
  const signing::Signature* contentSignature = nullptr;
};

// True when the compressed bytes after a header just read match its
// CompressedCRC; leaves the stream after them. A CompressedLength of 0
// covers everything to the end of the stream.
bool CompressedPartIntact(TStream& stream, const TPatchHeader& header);

// Whether a downloaded file holds an intact block for each compressed CRC
// the service listed for it, before a trailer in its place (its signature
// is the scan's to check). A file short of that is a damaged download, to
// be fetched again; only a whole file is refused for its signature.
bool HoldsBlocks(std::span<const std::uint8_t> file, const std::vector<std::uint32_t>& compressedCrcs);

class TSignedPatchFile {
 public:
  // Reads the whole file and checks its trailer; EPatchRefused when the file
  // is not signed by Verifier's key, or any byte changed.
  static TSignedPatchFile Open(const std::string& path, const signing::Ed25519Verifier& verifier);
  static TSignedPatchFile FromBytes(std::vector<std::uint8_t> bytes, const signing::Ed25519Verifier& verifier);

  // The blocks: a stream that ends where the trailer begins.
  TMemoryStream& Blocks() { return blocks_; }
  const std::vector<ContentSignature>& ContentSignatures() const { return signatures_; }
  // The content signature of the block at HeaderPosition, or null.
  const signing::Signature* ContentSignatureAt(std::int64_t headerPosition) const;

  // Reads every block in file order. A header that fails its CRC or a block
  // whose compressed bytes do not match is skipped, as a damaged download
  // is; a block the trailer does not list raises EPatchRefused.
  std::vector<PatchBlock> ReadBlocks();

  // The content of the block at HeaderPosition, inflated and checked against
  // its length and its content signature (EPatchRefused otherwise).
  std::vector<std::uint8_t> Inflate(std::int64_t headerPosition, const signing::Ed25519Verifier& verifier);

 private:
  TSignedPatchFile(std::vector<std::uint8_t> blocks, std::vector<ContentSignature> signatures);

  TMemoryStream blocks_;
  std::vector<ContentSignature> signatures_;
};

// Builds a signed patch file, block by block (the patch builder's writer).
class TSignedPatchWriter {
 public:
  // A block that delivers Content under the name, version and times of
  // Version (which LoadFromFile filled); Version's CRC and length are
  // checked against Content.
  void AddFile(const TFileVersion& version, std::span<const std::uint8_t> content, const std::string& description = {});
  // A block that deletes the installed file of that name. Its compressed
  // part holds the zlib form of no bytes, so it is intact wherever it stands.
  void AddDeletion(const std::string& fileName, const std::string& description = {});

  // The file: the blocks and the trailer signed with Signer.
  std::vector<std::uint8_t> Finish(const signing::Ed25519Signer& signer) const;

  std::size_t BlockCount() const { return blocks_.size(); }

 private:
  struct Block {
    TPatchHeader header;
    std::vector<std::uint8_t> content;
    std::vector<std::uint8_t> compressed;
  };
  void Add(TPatchHeader header, std::span<const std::uint8_t> content);

  std::vector<Block> blocks_;
};

}  // namespace patch
