// The protection of a password-protected return body (protection kind 4):
// a key derived from the password with PBKDF2-HMAC-SHA256 over a salt of
// the file's own, and the body sealed with AES-256-GCM, so a wrong password
// fails the authentication and a changed byte is found.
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
#include <string>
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

// Seals Plain under Password with a fresh salt and nonce. Raises
// platform Exception when the cipher library fails.
std::vector<std::uint8_t> SealBody(const std::vector<std::uint8_t>& plain, const std::string& password);

// The plain body; nullopt when the password is wrong, the sealed body is
// damaged or too short, or its iteration count is out of range.
std::optional<std::vector<std::uint8_t>> OpenSealedBody(const std::vector<std::uint8_t>& sealed,
                                                        const std::string& password);
