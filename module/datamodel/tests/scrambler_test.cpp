// The body scrambler, the emptiness tests on raw blocks and the stream
// adapter.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "framework/module/fieldflags.h"
#include "module/datamodel/emptiness.h"
#include "module/datamodel/interfacestream.h"
#include "module/datamodel/scrambler.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes run 3, 4 and so on to 255, then wrap to 0, so neighbouring bytes differ and a shifted
// result would show.
Bytes Block(std::size_t size) {
  Bytes block(size);
  std::iota(block.begin(), block.end(), std::uint8_t{3});
  return block;
}

// The result goes to a second buffer of the same length, because scrambling neither adds nor drops
// bytes and the tests still need the plain block.
Bytes Scrambled(const Bytes& plain, const std::string& password) {
  Bytes out(plain.size());
  ScrambleFileBody(plain.data(), out.data(), static_cast<std::int32_t>(plain.size()), password);
  return out;
}

// The scrambler combines each byte by exclusive or, which undoes itself, so one function serves
// both directions as long as the password is the same. The 2000 bytes run past the point where the
// masks repeat.
TEST(ScrambleFileBody, ScramblingTwiceGivesThePlainBlockBack) {
  const Bytes plain = Block(2000);
  for (const std::string password : {"", "secret", "x"}) {
    Bytes once = Scrambled(plain, password);
    EXPECT_NE(once, plain) << password;
    EXPECT_EQ(Scrambled(once, password), plain) << password;
  }
  // A change in the case of one letter is enough for another result.
  EXPECT_NE(Scrambled(plain, "secret"), Scrambled(plain, "secreT"));
}

TEST(ScrambleFileBody, WorksInPlace) {
  const Bytes plain = Block(100);
  Bytes buffer = plain;
  ScrambleFileBody(buffer.data(), buffer.data(), 100, "pw");
  EXPECT_EQ(buffer, Scrambled(plain, "pw"));
}

TEST(ScrambleFileBody, PasswordBytesRepeatOverTheBlock) {
  const Bytes zeros(8, 0);
  Bytes masksOnly = Scrambled(zeros, "");
  Bytes withPassword = Scrambled(zeros, "abc");
  // The masks are the same in both runs and cancel out, which leaves the password byte. With three
  // bytes, position 5 takes number 5 mod 3 = 2, the 'c'.
  EXPECT_EQ(withPassword[5] ^ masksOnly[5], 'c');  // position 5 takes the third byte
  EXPECT_EQ(withPassword[0] ^ masksOnly[0], 'a');
}

TEST(ScrambleFileBody, MaskPairsRepeatEvery799Bytes) {
  // Zero bytes leave the masks themselves in the result.
  const Bytes zeros(900, 0);
  Bytes masks = Scrambled(zeros, "");
  // Compares each byte with the one a period later as far as the block reaches; for 799 in 900
  // bytes that is 101 pairs.
  auto hasPeriod = [&masks](std::size_t period) {
    for (std::size_t i = 0; i + period < masks.size(); ++i) {
      if (masks[i] != masks[i + period]) return false;
    }
    return true;
  };
  EXPECT_EQ(masks[799], masks[0]);
  // 17 and 47 have no common factor, so a pair of table positions comes back only after 17 * 47 =
  // 799 bytes.
  EXPECT_TRUE(hasPeriod(17 * 47));
  EXPECT_FALSE(hasPeriod(17));  // both tables take part
  EXPECT_FALSE(hasPeriod(47));
}

TEST(Emptiness, ZeroBlocksAndContentBits) {
  const std::uint8_t bytes[] = {0, 0, 1};
  EXPECT_TRUE(IsZeroBlock(nullptr, 10));
  EXPECT_TRUE(IsZeroBlock(bytes, 0));
  EXPECT_TRUE(IsZeroBlock(bytes, 2));
  EXPECT_FALSE(IsZeroBlock(bytes, 3));
  const std::int32_t words[] = {ffEnteredSinceStart | ffCalculatedSinceStart | 0x700, ofaCarriedForward};
  EXPECT_TRUE(HasNoContentBits(nullptr, 4));
  // The first word has bits set, but none that count as content. The second word is reached only
  // with a count of 2.
  EXPECT_TRUE(HasNoContentBits(words, 1));
  EXPECT_FALSE(HasNoContentBits(words, 2));
}

// A caller's stream that fails every operation.
class BrokenStream : public TStream {
 public:
  std::size_t Read(void*, std::size_t) override { throw EStreamError("device gone"); }
  std::size_t Write(const void*, std::size_t) override { throw EStreamError("device gone"); }
  int64_t Seek(int64_t, SeekOrigin) override { throw EStreamError("device gone"); }
  void SetSize(int64_t) override { throw EStreamError("device gone"); }
};

TEST(InterfaceStream, PassesOperationsToTheCallersStream) {
  auto source = std::make_shared<TMemoryStream>();
  {
    // The block ends the adapter's life before the checks, so that the use count shows it gave up
    // its share of the stream. What it wrote and cut has to be found in the caller's stream.
    TInterfaceStream stream(source);
    stream.WriteBuffer("abcdef", 6);
    // Two back from the end of six bytes is position 4.
    EXPECT_EQ(stream.Seek(-2, SeekOrigin::End), 4);
    char tail[2];
    stream.ReadBuffer(tail, 2);
    EXPECT_EQ(std::string(tail, 2), "ef");
    stream.SetSize(3);
  }
  EXPECT_EQ(source->Size(), 3);
  EXPECT_EQ(source.use_count(), 1);
}

TEST(InterfaceStream, FailuresBecomeTheOperationsStreamErrors) {
  TInterfaceStream stream(std::make_shared<BrokenStream>());
  char byte = 0;
  try {
    stream.Read(&byte, 1);
    // Reached only if nothing was raised.
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  EXPECT_THROW(stream.Write(&byte, 1), EWriteError);
  EXPECT_THROW(stream.Seek(0, SeekOrigin::Begin), EReadError);
  try {
    stream.SetSize(0);
    FAIL();
  } catch (const EStreamError& e) {
    // The caller's own EStreamError would land in this handler too, so the text is what proves it
    // was replaced.
    EXPECT_STREQ(e.what(), "Stream write error");
  }
  TInterfaceStream none(nullptr);
  // An adapter without a stream can be made; using it raises the same error as a failed read.
  EXPECT_THROW(none.Read(&byte, 1), EReadError);
}

}  // namespace
