/*
 * Tests signing, checking and key reading with key pairs made at run time, plus one published
 * vector that ties the results to the standard. The round trips alone could not reveal an error
 * that signing and checking share.
 */
#include "base/signing/ed25519.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/signing/builtinkey.h"
#include "platform/testing/temphome.h"

namespace {

using signing::Ed25519Signer;
using signing::Ed25519Verifier;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Ed25519, VerifiesOnlyTheSignedBytesUnderTheSignersKey) {
  const Ed25519Signer signer = Ed25519Signer::Generate();
  const Ed25519Verifier verifier(signer.Public());
  const auto message = Bytes("patch bytes");
  const signing::Signature signature = signer.Sign(message);
  EXPECT_TRUE(verifier.Verify(message, signature));
  EXPECT_FALSE(verifier.Verify(Bytes("patch bytez"), signature));
  // One byte short of the 64, so Verify refuses it by its size alone.
  EXPECT_FALSE(verifier.Verify(message, std::span(signature).first(63)));
  signing::Signature changed = signature;
  // A single flipped bit keeps the size right, so this case has to be refused by the signature
  // check itself.
  changed[10] ^= 1;
  EXPECT_FALSE(verifier.Verify(message, changed));
  // Message and signature are both intact here; only the key differs.
  EXPECT_FALSE(Ed25519Verifier(Ed25519Signer::Generate().Public()).Verify(message, signature));
}

TEST(Ed25519, KnownAnswer) {
  // The first test vector of RFC 8032 (an empty message).
  const Ed25519Signer signer(
      signing::PrivateKeyFromHex("9d68b2611d09c6f951f6cec145ff2f35cd9047342d34e1508eb9f3485dc22c1f"));
  EXPECT_EQ(signing::KeyToHex(signer.Public()), "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
  EXPECT_EQ(signing::KeyToHex(signer.Sign({})),
            "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f059"
            "5bbe24655141438e7a100b");
}

TEST(Ed25519, KeysReadFromHexText) {
  const Ed25519Signer signer = Ed25519Signer::Generate();
  EXPECT_EQ(signing::PublicKeyFromHex(" " + signing::KeyToHex(signer.Public()) + "\n"), signer.Public());
  // In turn: no digits, one byte, an odd count, one byte too many, and the right count of 64 with
  // a last character that is no digit, which alone gets as far as the digit check.
  for (const std::string& bad :
       std::vector<std::string>{"", "00", std::string(63, '0'), std::string(66, '0'), std::string(63, '0') + "g"})
    EXPECT_THROW(signing::PublicKeyFromHex(bad), signing::ESigningError) << bad;

  platform::testing::TempHome home("signing-test");
  const std::filesystem::path keyFile = home.Root() / "release.key";
  // The line end after the digits checks that FromKeyFile accepts a file written as a text line.
  std::ofstream(keyFile) << signing::KeyToHex(signer.Private()) << "\n";
  EXPECT_EQ(Ed25519Signer::FromKeyFile(keyFile.string()).Public(), signer.Public());
  EXPECT_THROW(Ed25519Signer::FromKeyFile((home.Root() / "none.key").string()), signing::ESigningError);
}

TEST(Ed25519, TheBuiltInKeyIsReadFromTheBuildInput) { EXPECT_NE(signing::BuiltInUpdateKey(), signing::PublicKey{}); }

}  // namespace
