/*
 * Seals a body of bytes under a password with AES-256-GCM and opens it again. The sealed form is
 * salt, 4-byte iteration count, nonce, tag and then the ciphertext, so opening needs just the
 * password and the same bound bytes. Both directions derive the key by PBKDF2 from that salt and
 * count. Sealing throws when a step fails; opening returns nullopt for a body it rejects.
 */
#include "module/file/bodycipher.h"

#include <array>
#include <memory>

#include "framework/littleendian.h"
#include "platform/cryptolibrary.h"
#include "platform/exception.h"
#include "platform/wipe.h"

namespace {

constexpr std::size_t kKeyBytes = 32;
using Key = std::array<std::uint8_t, kKeyBytes>;
struct ContextCloser {
  void operator()(EVP_CIPHER_CTX* context) const { libcrypto::EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextCloser>;

bool DeriveKey(std::string_view password, const std::uint8_t* salt, std::uint32_t iterations, Key& key) {
  return libcrypto::PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSealSaltBytes,
                                      static_cast<int>(iterations), libcrypto::EVP_sha256(), kKeyBytes,
                                      key.data()) == 1;
}

CipherContext NewContext() {
  CipherContext context(libcrypto::EVP_CIPHER_CTX_new());
  if (!context) throw Exception("Unable to start the file cipher.");
  return context;
}

// Feeds the bound bytes to the cipher as additional data.
bool Bind(EVP_CIPHER_CTX* context, BodyBytes bound, bool encrypting) {
  // Bound bytes are covered by the tag but not stored in the sealed body, so opening must be given
  // the same ones.
  if (bound.empty()) return true;
  int length = 0;
  const int size = static_cast<int>(bound.size());
  return (encrypting ? libcrypto::EVP_EncryptUpdate(context, nullptr, &length, bound.data(), size)
                     : libcrypto::EVP_DecryptUpdate(context, nullptr, &length, bound.data(), size)) == 1;
}

}  // namespace

std::vector<std::uint8_t> SealBody(BodyBytes plain, std::string_view password, BodyBytes bound,
                                   std::uint32_t iterations) {
  std::vector<std::uint8_t> sealed(kSealOverhead + plain.size());
  std::uint8_t* salt = sealed.data();
  std::uint8_t* nonce = salt + kSealSaltBytes + 4;
  std::uint8_t* tag = nonce + kSealNonceBytes;
  std::uint8_t* text = tag + kSealTagBytes;
  // Both are drawn anew for each call, because GCM must not use the same key and nonce for two
  // bodies.
  if (libcrypto::RAND_bytes(salt, kSealSaltBytes) != 1 || libcrypto::RAND_bytes(nonce, kSealNonceBytes) != 1) {
    throw Exception("Unable to make the file's salt.");
  }
  StoreLittleEndian<std::uint32_t>(iterations, salt + kSealSaltBytes);
  Key key{};
  if (!DeriveKey(password, salt, iterations, key)) throw Exception("Unable to derive the file key.");
  CipherContext context = NewContext();
  int length = 0;
  bool ok = libcrypto::EVP_EncryptInit_ex(context.get(), libcrypto::EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1;
  ok = ok && Bind(context.get(), bound, true);
  ok = ok && (plain.empty() || libcrypto::EVP_EncryptUpdate(context.get(), text, &length, plain.data(),
                                                            static_cast<int>(plain.size())) == 1);
  // For an empty body length is still 0, so the output pointer holds in both cases. The tag can be
  // read only after this step.
  ok = ok && libcrypto::EVP_EncryptFinal_ex(context.get(), text + length, &length) == 1;
  ok = ok && libcrypto::EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kSealTagBytes, tag) == 1;
  // Wiped before ok is looked at, so a failed cipher step does not skip it.
  platform::Wipe(key.data(), key.size());
  if (!ok) throw Exception("Unable to seal the file.");
  return sealed;
}

std::optional<std::vector<std::uint8_t>> OpenSealedBody(BodyBytes sealed, std::string_view password, BodyBytes bound) {
  if (sealed.size() < kSealOverhead) return std::nullopt;
  const std::uint8_t* salt = sealed.data();
  const std::uint32_t iterations = LoadLittleEndian<std::uint32_t>(salt + kSealSaltBytes);
  // The count comes from the sealed bytes and sets how long the derivation runs, so it is checked
  // first. A body sealed with a count outside this range cannot be opened.
  if (iterations < kSealMinIterations || iterations > kSealMaxIterations) return std::nullopt;
  const std::uint8_t* nonce = salt + kSealSaltBytes + 4;
  const std::uint8_t* tag = nonce + kSealNonceBytes;
  const std::uint8_t* text = tag + kSealTagBytes;
  const std::size_t size = sealed.size() - kSealOverhead;
  Key key{};
  if (!DeriveKey(password, salt, iterations, key)) return std::nullopt;
  std::vector<std::uint8_t> plain(size);
  CipherContext context = NewContext();
  int length = 0;
  bool ok = libcrypto::EVP_DecryptInit_ex(context.get(), libcrypto::EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1;
  ok = ok && Bind(context.get(), bound, false);
  ok = ok && (size == 0 ||
              libcrypto::EVP_DecryptUpdate(context.get(), plain.data(), &length, text, static_cast<int>(size)) == 1);
  // The tag must be set before the final step, which compares it with the one computed over the
  // bound bytes and the ciphertext.
  ok = ok && libcrypto::EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kSealTagBytes,
                                            const_cast<std::uint8_t*>(tag)) == 1;
  ok = ok && libcrypto::EVP_DecryptFinal_ex(context.get(), plain.data() + length, &length) == 1;
  platform::Wipe(key.data(), key.size());
  // A wrong password, altered bytes and different bound bytes all end here alike. The decrypted
  // text is dropped, since only the final step confirms it.
  if (!ok) return std::nullopt;
  return plain;
}
