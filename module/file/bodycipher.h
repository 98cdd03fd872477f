// The protection of a password-protected return body (protection kind 4):
// a key derived from the password with PBKDF2-HMAC-SHA256 over a salt of
// the file's own, and the body sealed with AES-256-GCM, so a wrong password
// fails the authentication and a changed byte is found. From format 302 the
// rest of the file (header block, window lists and trailer) is the cipher's
// additional data: a changed header byte fails the authentication too.
//
// Sealed body:
//   16 bytes   salt
//   UInt32     PBKDF2 iterations (little-endian)
//   12 bytes   nonce
//   16 bytes   authentication tag
//   ...        the cipher text, as long as the plain body
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t kProtectionSealed = 4;
inline constexpr std::uint32_t kSealIterations = 200000;
// Iteration counts accepted on reading: a damaged count can neither skip
// the derivation nor hold the program for minutes.
inline constexpr std::uint32_t kSealMinIterations = 10000;
inline constexpr std::uint32_t kSealMaxIterations = 5000000;
inline constexpr std::size_t kSealSaltBytes = 16;
inline constexpr std::size_t kSealNonceBytes = 12;
inline constexpr std::size_t kSealTagBytes = 16;
inline constexpr std::size_t kSealOverhead = kSealSaltBytes + 4 + kSealNonceBytes + kSealTagBytes;

using BodyBytes = std::span<const std::uint8_t>;

// Seals Plain under Password with a fresh salt and nonce, binding Bound
// (authenticated, not stored). Raises platform Exception when the cipher
// library fails. The return file always seals with kSealIterations; the
// fuzz target's files take the fewest a reader accepts, to stay quick.
std::vector<std::uint8_t> SealBody(BodyBytes plain, std::string_view password, BodyBytes bound = {},
                                   std::uint32_t iterations = kSealIterations);

// The plain body; nullopt when the password is wrong, the sealed body or
// Bound is not what was sealed, the body is too short, or its iteration
// count is out of range.
std::optional<std::vector<std::uint8_t>> OpenSealedBody(BodyBytes sealed, std::string_view password,
                                                        BodyBytes bound = {});
