// SHA-256 (FIPS 180-4) of a byte range, computed here rather than through
// libcrypto: opening a return checks the digest over the whole file, and the
// start of the program with a return would otherwise load and initialise
// the whole of libcrypto for that one digest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

inline constexpr std::size_t kSha256Bytes = 32;
using Sha256Digest = std::array<std::uint8_t, kSha256Bytes>;

// Uses the processor's SHA instructions where it has them (most x86-64
// processors since about 2017), else the portable rounds.
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);

namespace testing {
// The two ways, for tests that compare them; the second is false where the
// processor has no SHA instructions and then computes nothing.
Sha256Digest Sha256Portable(std::span<const std::uint8_t> bytes);
bool Sha256WithShaInstructions(std::span<const std::uint8_t> bytes, Sha256Digest& digest);
}  // namespace testing

}  // namespace platform
