// Ed25519 signatures (OpenSSL) over whole byte ranges. A verifier holds the
// one public key its owner trusts; a signer holds a private key and is used
// only by the patch builder and by tests, which make their key pairs at run
// time. No private key is ever part of the source tree.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/exception.h"

namespace signing {

inline constexpr std::size_t kPublicKeySize = 32;
inline constexpr std::size_t kPrivateKeySize = 32;
inline constexpr std::size_t kSignatureSize = 64;

using PublicKey = std::array<std::uint8_t, kPublicKeySize>;
using PrivateKey = std::array<std::uint8_t, kPrivateKeySize>;
using Signature = std::array<std::uint8_t, kSignatureSize>;

// A key could not be made, read or used.
class FISCORA_EXPORT ESigningError : public Exception {
 public:
  using Exception::Exception;
};

// Checks signatures against one trusted public key.
class Ed25519Verifier {
 public:
  explicit Ed25519Verifier(const PublicKey& key);

  // True only when Signature is this key's signature of exactly Message.
  bool Verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature) const;

  const PublicKey& Key() const { return key_; }

 private:
  PublicKey key_;
};

// Makes signatures with one private key.
class Ed25519Signer {
 public:
  explicit Ed25519Signer(const PrivateKey& key);

  // A new random key pair (for tests and for making a release key).
  static Ed25519Signer Generate();
  // A private key kept as 64 hexadecimal digits in a regular file (mode
  // 0600) of at most kMaxKeyFileBytes.
  static Ed25519Signer FromKeyFile(const std::string& path);
  static constexpr std::size_t kMaxKeyFileBytes = 4096;

  Signature Sign(std::span<const std::uint8_t> message) const;
  const PublicKey& Public() const { return public_; }
  const PrivateKey& Private() const { return private_; }

 private:
  PrivateKey private_;
  PublicKey public_;
};

// Keys are written as hexadecimal text (lower case, no separators).
std::string KeyToHex(std::span<const std::uint8_t> key);
// Read a key from such text (blanks and line ends around it are allowed);
// anything but exactly the key's number of digits raises ESigningError.
PublicKey PublicKeyFromHex(const std::string& text);
PrivateKey PrivateKeyFromHex(const std::string& text);

}  // namespace signing
