/*
 * Builds signed patch files in memory and checks that only an unaltered file from the expected
 * signer opens. Opening verifies the signature over the whole file; ReadBlocks then gives the
 * headers, and a header's HeaderPosition is the handle for Inflate and ContentSignatureAt. Inflate
 * also checks the block's own content signature, so there are two layers, and the tests break them
 * separately. The last test covers the older check of a block's compressed part by length and CRC.
 */
#include "updater/patch/signedpatch.h"

#include <gtest/gtest.h>

#include "updater/patch/patchcrc.h"
#include "updater/patch/tests/samples.h"

namespace {

using patch::EPatchRefused;
using patch::TSignedPatchFile;
using patch::testing::ToBytes;

// Length and CRC are taken from the content, so the version truly describes the bytes that are
// added with it.
TFileVersion VersionOf(const std::string& name, const std::vector<std::uint8_t>& content) {
  TFileVersion version;
  version.ID.FileName = name;
  version.FileType = ftDeployed;
  version.FileLength = static_cast<std::int64_t>(content.size());
  version.CRCValue = patch::PatchCRC(content);
  version.StructureVersion = 179;
  // The high word is 1 and the low word 2, which reads as version 1.2.
  version.FixedInfo.dwFileVersionMS = 0x00010002;
  return version;
}

// Signs a file with a module, a deletion and a program, in that order. The framework creates the
// fixture anew for each test, so each test has its own key pair and may not rely on bytes from
// another.
class SignedPatchTest : public ::testing::Test {
 protected:
  SignedPatchTest() {
    patch::TSignedPatchWriter writer;
    writer.AddFile(VersionOf("libRet2003.so", module_), module_, "Calculation module");
    writer.AddDeletion("Obsolete.hlp");
    writer.AddFile(VersionOf("Fiscora2003", program_), program_);
    file_ = writer.Finish(signer_);
  }

  TSignedPatchFile Open(std::vector<std::uint8_t> bytes) const {
    return TSignedPatchFile::FromBytes(std::move(bytes), verifier_);
  }

  // The order of these members matters: the verifier is made from the signer's public key, and the
  // contents must exist before the constructor body adds them.
  const signing::Ed25519Signer signer_ = signing::Ed25519Signer::Generate();
  const signing::Ed25519Verifier verifier_{signer_.Public()};
  // 20011 bytes, mostly one repeated letter, with a different tail so that a cut end would be
  // noticed.
  const std::vector<std::uint8_t> module_ = ToBytes(std::string(20000, 'm') + "module tail");
  const std::vector<std::uint8_t> program_ = ToBytes("a small program");
  std::vector<std::uint8_t> file_;
};

TEST_F(SignedPatchTest, ABuiltPatchVerifiesAndReadsBack) {
  TSignedPatchFile patch = Open(file_);
  const std::vector<patch::PatchBlock> blocks = patch.ReadBlocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].header.PatchTo, VersionOf("libRet2003.so", module_));
  EXPECT_EQ(blocks[0].header.FileDescription, "Calculation module");
  EXPECT_TRUE(blocks[1].header.PatchTo.IsDeletionMarker());
  EXPECT_EQ(blocks[1].header.PatchTo.FileName(), "Obsolete.hlp");
  EXPECT_EQ(blocks[2].header.PatchTo.FileName(), "Fiscora2003");
  EXPECT_EQ(blocks[0].header.HeaderPosition, 0);

  EXPECT_EQ(patch.Inflate(blocks[0].header.HeaderPosition, verifier_), module_);
  // A deletion carries no content, so it inflates to nothing instead of failing.
  EXPECT_TRUE(patch.Inflate(blocks[1].header.HeaderPosition, verifier_).empty());
  EXPECT_EQ(patch.Inflate(blocks[2].header.HeaderPosition, verifier_), program_);
  // Behind the blocks come one 72-byte entry for each of the three blocks and a 72-byte trailer,
  // 288 bytes together. Blocks() leaves them out.
  EXPECT_EQ(patch.Blocks().Size(), static_cast<std::int64_t>(file_.size() - (72 * 3 + 72)));
}

TEST_F(SignedPatchTest, AnyChangedByteIsRefused) {
  // Runs over the blocks, the entries and the trailer alike; no byte may be changed without
  // notice.
  for (std::size_t at = 0; at < file_.size(); ++at) {
    std::vector<std::uint8_t> changed = file_;
    changed[at] ^= 0x20;
    EXPECT_THROW(Open(std::move(changed)), EPatchRefused) << "byte " << at;
  }
}

TEST_F(SignedPatchTest, TruncatedUnsignedAndForeignFilesAreRefused) {
  // Cuts off one byte, the 64-byte file signature, the whole 72-byte trailer, half of the file,
  // and everything, which leaves an empty file.
  for (std::size_t cut : {std::size_t{1}, std::size_t{64}, std::size_t{72}, file_.size() / 2, file_.size()})
    EXPECT_THROW(Open({file_.begin(), file_.end() - static_cast<long>(cut)}), EPatchRefused) << "cut " << cut;

  TSignedPatchFile signed_ = Open(file_);
  // Refers to bytes held by signed_, which must therefore outlive its use here.
  const std::vector<std::uint8_t>& blocksOnly = signed_.Blocks().Bytes();
  EXPECT_THROW(Open(blocksOnly), EPatchRefused);

  const signing::Ed25519Signer other = signing::Ed25519Signer::Generate();
  patch::TSignedPatchWriter writer;
  writer.AddFile(VersionOf("Fiscora2003", program_), program_);
  EXPECT_THROW(Open(writer.Finish(other)), EPatchRefused);
  // The same writer with the expected key is accepted, which shows that the refusal above came
  // from the key and not from the content.
  EXPECT_NO_THROW(Open(writer.Finish(signer_)));
}

TEST_F(SignedPatchTest, AContentSignatureChecksTheInflatedBytes) {
  TSignedPatchFile patch = Open(file_);
  const signing::Signature* signature = patch.ContentSignatureAt(patch.ReadBlocks()[2].header.HeaderPosition);
  ASSERT_NE(signature, nullptr);
  EXPECT_TRUE(verifier_.Verify(program_, *signature));
  std::vector<std::uint8_t> staged = program_;
  // One flipped bit is enough to make the content signature fail.
  staged.back() ^= 1;
  EXPECT_FALSE(verifier_.Verify(staged, *signature));
  EXPECT_FALSE(verifier_.Verify(module_, *signature));
  // No block starts at position 1, since the first begins at 0 and is longer than that; the answer
  // is null, which callers must check for.
  EXPECT_EQ(patch.ContentSignatureAt(1), nullptr);
}

TEST_F(SignedPatchTest, ABlockWhoseContentSignatureDiffersIsNotInflated) {
  // A file signed as a whole whose content signature is of other bytes.
  patch::TSignedPatchWriter writer;
  writer.AddFile(VersionOf("Fiscora2003", program_), program_);
  std::vector<std::uint8_t> bytes = writer.Finish(signer_);
  // With one block there is one entry, just before the 72-byte trailer. Its signature fills its
  // last 64 bytes and so starts 136 bytes before the end of the file.
  const std::size_t entrySignatureAt = bytes.size() - 72 - 64;
  const signing::Signature wrong = signer_.Sign(module_);
  std::copy(wrong.begin(), wrong.end(), bytes.begin() + static_cast<long>(entrySignatureAt));
  const std::size_t fileSignatureAt = bytes.size() - 64;
  // The file signature covers everything before itself, so it has to be made after the entry has
  // been replaced. In the other order the file would already be refused on opening.
  const signing::Signature resigned = signer_.Sign(std::span(bytes).first(fileSignatureAt));
  std::copy(resigned.begin(), resigned.end(), bytes.begin() + static_cast<long>(fileSignatureAt));

  // Opening succeeds because the file signature is valid again; the wrong content signature comes
  // to light only when the block is inflated.
  TSignedPatchFile patch = Open(bytes);
  ASSERT_EQ(patch.ReadBlocks().size(), 1u);
  EXPECT_THROW(patch.Inflate(0, verifier_), EPatchRefused);
}

TEST(CompressedPart, AnEmptyMarkerIsIntactOnlyAtTheEndOfItsBlocks) {
  TPatchHeader marker;
  marker.PatchTo.ID.FileName = "old.so";
  marker.PatchTo.CRCValue = patch::kEmptyCRC;
  marker.CompressedLength = 0;
  marker.CompressedCRC = patch::kEmptyCRC;

  TMemoryStream last;
  marker.SaveToStream(last);
  last.SetPosition(0);
  TPatchHeader read;
  read.LoadFromStream(last);
  // Loading the header left the stream just behind it, where the compressed part would begin.
  // Nothing follows, so the CRC of the rest is that of no bytes and matches.
  EXPECT_TRUE(patch::CompressedPartIntact(last, read));
  EXPECT_EQ(last.Position(), last.Size());

  TMemoryStream followed;
  marker.SaveToStream(followed);
  const std::int64_t next = followed.Position();
  marker.SaveToStream(followed);  // a second block behind it
  followed.SetPosition(0);
  read.LoadFromStream(followed);
  EXPECT_FALSE(patch::CompressedPartIntact(followed, read));
  // Its count of 0 ran over the next block to the end.
  EXPECT_GT(followed.Position(), next);
}

}  // namespace
