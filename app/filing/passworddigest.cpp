/*
 * Hashes the trimmed password with MD5 through libcrypto, then encodes the raw digest bytes as
 * Base64.
 */
#include "app/filing/passworddigest.h"

#include <array>
#include <stdexcept>

#include "platform/cryptolibrary.h"
#include "platform/trim.h"

std::string PasswordDigest(std::string_view password) {
  const std::string_view trimmed = platform::Trim(password);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (libcrypto::EVP_Digest(trimmed.data(), trimmed.size(), digest.data(), &length, libcrypto::EVP_md5(), nullptr) !=
      1) {
    throw std::runtime_error("The password digest could not be computed.");
  }
  // Base64 writes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a NUL that its
  // result doesn't count: 16 bytes give 4 * 6 = 24.
  std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> text{};
  const int written = libcrypto::EVP_EncodeBlock(text.data(), digest.data(), static_cast<int>(length));
  return std::string(reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(written));
}
