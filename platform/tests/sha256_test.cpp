#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/cryptolibrary.h"
#include "platform/hexdigits.h"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Hex(const platform::Sha256Digest& digest) {
  std::string text;
  for (const std::uint8_t byte : digest) {
    text += platform::kLowerHexDigits[byte >> 4];
    text += platform::kLowerHexDigits[byte & 15];
  }
  return text;
}

// The published test vectors: an empty message, one block, a message whose
// padding needs a second block, and one of many blocks.
TEST(Sha256, PublishedVectors) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(platform::Sha256(Bytes(c.message))), c.digest) << c.message.size();
}

// Every length across the block and padding boundaries gives libcrypto's digest.
TEST(Sha256, AgreesWithLibcryptoAtEveryLengthAcrossBlockBoundaries) {
  std::vector<std::uint8_t> bytes(200);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    platform::Sha256Digest expected{};
    unsigned int written = 0;
    ASSERT_EQ(libcrypto::EVP_Digest(bytes.data(), length, expected.data(), &written, libcrypto::EVP_sha256(), nullptr),
              1);
    const auto message = std::span<const std::uint8_t>(bytes).first(length);
    EXPECT_EQ(platform::Sha256(message), expected) << length;
    EXPECT_EQ(platform::testing::Sha256Portable(message), expected) << length;
    platform::Sha256Digest withInstructions{};
    if (platform::testing::Sha256WithShaInstructions(message, withInstructions)) {
      EXPECT_EQ(withInstructions, expected) << length;
    }
  }
}

// The portable rounds and the processor's SHA instructions agree on a long
// message of many blocks (the instructions only where the processor has them).
TEST(Sha256, ThePortableRoundsAndTheProcessorsInstructionsAgree) {
  std::vector<std::uint8_t> bytes(70000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  const platform::Sha256Digest portable = platform::testing::Sha256Portable(bytes);
  EXPECT_EQ(platform::Sha256(bytes), portable);
  platform::Sha256Digest withInstructions{};
  if (platform::testing::Sha256WithShaInstructions(bytes, withInstructions)) {
    EXPECT_EQ(withInstructions, portable);
  }
}

}  // namespace
