/*
 * Makes and checks Ed25519 signatures through OpenSSL's EVP calls and turns keys into hexadecimal
 * text and back. A signer derives its public key in the constructor, which also shows that the
 * private key is usable; Generate and FromKeyFile both end there. Sign and Verify build a new key
 * object and context on each call, so no OpenSSL state outlives a call. Trouble with making,
 * reading or using a key for signing throws ESigningError, while Verify answers false when one of
 * its steps fails.
 */
#include "base/signing/ed25519.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <memory>

#include "platform/cryptolibrary.h"
#include "platform/fileaccess.h"
#include "platform/hexdigits.h"

namespace signing {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { libcrypto::EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { libcrypto::EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// Shared by the constructor and Sign. It throws instead of returning null, so both can use the
// result unchecked.
KeyPtr PrivateKeyObject(const PrivateKey& key) {
  KeyPtr object(libcrypto::EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
  if (!object) throw ESigningError("The signing key cannot be used");
  return object;
}

template <std::size_t Size>
std::array<std::uint8_t, Size> FromHex(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  // Checked before decoding, so that the loop below cannot index past the trimmed text. A blank
  // between digits counts as a character here and is then refused by the digit check.
  if (last - first != Size * 2)
    throw ESigningError("A key must be written as " + std::to_string(Size * 2) + " hexadecimal digits");
  auto digit = [](char c) {
    const int value = platform::HexDigitValue(c);
    if (value < 0) throw ESigningError("A key holds a character that is no hexadecimal digit");
    return value;
  };
  std::array<std::uint8_t, Size> key{};
  // Two digits make one byte, the high half first: "9d" gives 9 << 4 | 13, which is 0x9d.
  for (std::size_t i = 0; i < Size; ++i)
    key[i] = static_cast<std::uint8_t>(digit(text[first + 2 * i]) << 4 | digit(text[first + 2 * i + 1]));
  return key;
}

}  // namespace

Ed25519Verifier::Ed25519Verifier(const PublicKey& key) : key_(key) {}

bool Ed25519Verifier::Verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature) const {
  if (signature.size() != kSignatureSize) return false;
  KeyPtr object(libcrypto::EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key_.data(), key_.size()));
  ContextPtr context(libcrypto::EVP_MD_CTX_new());
  if (!object || !context) return false;
  // No digest is named because Ed25519 does its own hashing; OpenSSL refuses one for this key
  // type.
  if (libcrypto::EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, object.get()) != 1) return false;
  // Compared with 1 because OpenSSL can also return a negative value on error, which would count
  // as true if taken as a bool.
  return libcrypto::EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                                     message.size()) == 1;
}

Ed25519Signer::Ed25519Signer(const PrivateKey& key) : private_(key) {
  KeyPtr object = PrivateKeyObject(private_);
  // OpenSSL reads the buffer's room from length and writes back the bytes it stored, hence the
  // second test of it.
  std::size_t length = public_.size();
  if (libcrypto::EVP_PKEY_get_raw_public_key(object.get(), public_.data(), &length) != 1 || length != public_.size())
    throw ESigningError("The signing key cannot be used");
}

Ed25519Signer Ed25519Signer::Generate() {
  PrivateKey key;
  if (libcrypto::RAND_priv_bytes(key.data(), static_cast<int>(key.size())) != 1)
    throw ESigningError("No key could be made");
  return Ed25519Signer(key);
}

// Only a regular file is read, and only up to a bound fit for a key: a
// device or a FIFO named as the key would be read without end or wait for
// ever. Opened without waiting, then checked for what it is.
Ed25519Signer Ed25519Signer::FromKeyFile(const std::string& path) {
  const platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0) throw ESigningError("The key file " + path + " cannot be read");
  if (!S_ISREG(status.st_mode)) throw ESigningError("The key file " + path + " is not a regular file");
  // One byte more than the limit, so that a file of 4097 bytes or more shows itself by filling the
  // buffer, while one of exactly 4096 passes.
  std::string text(kMaxKeyFileBytes + 1, '\0');
  std::size_t size = 0;
  // One read may return less than was asked for, so reading goes on until the file ends or the
  // buffer is full; a read interrupted by a signal is repeated.
  while (size < text.size()) {
    const ssize_t n = ::read(fd.Get(), text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ESigningError("The key file " + path + " cannot be read");
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > kMaxKeyFileBytes)
    throw ESigningError("The key file " + path + " is longer than a key file can be (" +
                        std::to_string(kMaxKeyFileBytes) + " bytes)");
  text.resize(size);
  return Ed25519Signer(PrivateKeyFromHex(text));
}

Signature Ed25519Signer::Sign(std::span<const std::uint8_t> message) const {
  KeyPtr object = PrivateKeyObject(private_);
  ContextPtr context(libcrypto::EVP_MD_CTX_new());
  Signature signature{};
  std::size_t length = signature.size();
  if (!context || libcrypto::EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, object.get()) != 1 ||
      libcrypto::EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()) != 1 ||
      length != signature.size())
    throw ESigningError("The signature could not be made");
  return signature;
}

std::string KeyToHex(std::span<const std::uint8_t> key) {
  std::string text;
  for (std::uint8_t byte : key) {
    text += platform::kLowerHexDigits[byte >> 4];
    text += platform::kLowerHexDigits[byte & 0x0F];
  }
  return text;
}

PublicKey PublicKeyFromHex(const std::string& text) { return FromHex<kPublicKeySize>(text); }
PrivateKey PrivateKeyFromHex(const std::string& text) { return FromHex<kPrivateKeySize>(text); }

}  // namespace signing
