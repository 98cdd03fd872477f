/*
 * Computes SHA-256 digests, with one shared frame for padding and output and two interchangeable
 * ways of doing the rounds. Digest feeds the whole blocks of the input and then a padded tail to
 * the compression function it is given, which updates eight state words in place, and finally
 * writes those words out as bytes. On x86-64 a processor check, stored at start-up, decides
 * whether Sha256 passes the version with SHA instructions or the portable one; elsewhere it is the
 * portable one. Both must turn the same state and blocks into the same result.
 */
#include "platform/sha256.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace platform {

namespace {

constexpr std::size_t kBlockBytes = 64;
// The length in bits ends the last block, as a big-endian 64-bit number.
constexpr std::size_t kLengthBytes = 8;

// One constant per round, in round order. FourRounds loads four neighbours at once, so the table
// must stay contiguous: group 2 reads entries 8 to 11.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Assembles the word byte by byte, so neither the host's byte order nor the alignment of the
// pointer matters: 61 62 63 80 gives 0x61626380. Widening to 32 bits first keeps the shift by 24
// out of a signed int.
std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

void Compress(std::array<std::uint32_t, 8>& state, const std::uint8_t* block) {
  std::array<std::uint32_t, 64> w;
  for (std::size_t i = 0; i < 16; ++i) w[i] = BigEndian32(block + 4 * i);
  // Each later word mixes the ones 16, 15, 7 and 2 places back, so the words must be filled in
  // ascending order. Sums wrap modulo 2^32, as the algorithm requires.
  for (std::size_t i = 16; i < 64; ++i) {
    const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
    const std::uint32_t choose = (e & f) ^ (~e & g);
    const std::uint32_t t1 = h + sum1 + choose + kRoundConstants[i] + w[i];
    const std::uint32_t sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
    const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const std::uint32_t t2 = sum0 + majority;
    // The variables shift from h down to a, so each is read before it is overwritten; e must take
    // d + t1 before d receives c.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The state from before the block is added to the result of the rounds, which chains each block
  // to those before it.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

// The digest of Bytes, its whole blocks and then the padded tail given to
// CompressBlocks(state, blocks, count).
template <typename CompressBlocks>
Sha256Digest Digest(std::span<const std::uint8_t> bytes, CompressBlocks compressBlocks) {
  std::array<std::uint32_t, 8> state = kInitialState;
  const std::size_t whole = bytes.size() / kBlockBytes * kBlockBytes;
  // For 130 bytes this passes two blocks (128 bytes) and leaves 2 for the tail. With fewer than 64
  // bytes the count is 0 and the state stays as it was.
  compressBlocks(state, bytes.data(), whole / kBlockBytes);

  // The rest, the 0x80 that ends the message, zeros and the length: one
  // block, or two when the rest leaves no room for the length.
  std::array<std::uint8_t, 2 * kBlockBytes> tail{};
  const std::size_t rest = bytes.size() - whole;
  // An empty span may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (rest > 0) std::memcpy(tail.data(), bytes.data() + whole, rest);
  tail[rest] = 0x80;
  // A rest of 55 bytes just fits, as 55 + 1 + 8 = 64; a rest of 56 needs 65 and so takes two
  // blocks.
  const std::size_t tailBytes = rest + 1 + kLengthBytes <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  // Writes the length backwards from the last byte, lowest byte first, which makes it big-endian:
  // a 3-byte message has 24 bits, so the block ends in 0x18.
  for (std::size_t i = 0; i < kLengthBytes; ++i) tail[tailBytes - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
  compressBlocks(state, tail.data(), tailBytes / kBlockBytes);

  Sha256Digest digest;
  for (std::size_t i = 0; i < state.size(); ++i) {
    digest[4 * i] = static_cast<std::uint8_t>(state[i] >> 24);
    digest[4 * i + 1] = static_cast<std::uint8_t>(state[i] >> 16);
    digest[4 * i + 2] = static_cast<std::uint8_t>(state[i] >> 8);
    digest[4 * i + 3] = static_cast<std::uint8_t>(state[i]);
  }
  return digest;
}

void CompressPortable(std::array<std::uint32_t, 8>& state, const std::uint8_t* blocks, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) Compress(state, blocks + i * kBlockBytes);
}

#if defined(__x86_64__)

bool HasShaInstructions() {
  unsigned int a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
  // These bits are read out now because the query of leaf 7 below overwrites c.
  const bool ssse3 = (c & bit_SSSE3) != 0;
  const bool sse41 = (c & bit_SSE4_1) != 0;
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
  return ssse3 && sse41 && (b & bit_SHA) != 0;
}

// Four rounds of the state (as ABEF and CDGH) with message words Words.
__attribute__((target("sha,sse4.1,ssse3"))) inline void FourRounds(__m128i& abef, __m128i& cdgh, __m128i words,
                                                                   std::size_t group) {
  const __m128i constants = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRoundConstants[4 * group]));
  __m128i message = _mm_add_epi32(words, constants);
  // Each instruction does two rounds with the low two message words and returns the new ABEF; the
  // old ABEF then serves as CDGH. The variables thus swap roles here and swap back in the second
  // call, so both names are right again on return.
  cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
  message = _mm_shuffle_epi32(message, 0x0E);
  abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
}

// The target attribute lets this compile without the whole program requiring these instructions,
// so callers must check kHasShaInstructions first. It gives the same result as CompressPortable.
__attribute__((target("sha,sse4.1,ssse3"))) void CompressWithShaInstructions(std::array<std::uint32_t, 8>& state,
                                                                             const std::uint8_t* blocks,
                                                                             std::size_t count) {
  // Reverses the bytes within each 32-bit word, as BigEndian32 does for one word.
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  // The instructions keep the state as ABEF and CDGH.
  __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
  __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
  dcba = _mm_shuffle_epi32(dcba, 0xB1);  // CDAB
  hgfe = _mm_shuffle_epi32(hgfe, 0x1B);  // EFGH
  __m128i abef = _mm_alignr_epi8(dcba, hgfe, 8);
  __m128i cdgh = _mm_blend_epi16(hgfe, dcba, 0xF0);

  for (std::size_t block = 0; block < count; ++block) {
    const std::uint8_t* data = blocks + block * kBlockBytes;
    const __m128i abefBefore = abef;
    const __m128i cdghBefore = cdgh;
    // The message schedule four words at a time: W[g] from the four before.
    __m128i w[4];
    for (std::size_t group = 0; group < 16; ++group) {
      __m128i words;
      if (group < 4) {
        words = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)), byteSwap);
      } else {
        // The four slots form a ring. For group 4 they hold words 0-3, 4-7, 8-11 and 12-15, from
        // w4 to w1.
        const __m128i& w4 = w[group % 4];  // W[g-4], overwritten below
        const __m128i& w3 = w[(group + 1) % 4];
        const __m128i& w2 = w[(group + 2) % 4];
        const __m128i& w1 = w[(group + 3) % 4];
        words = _mm_sha256msg1_epu32(w4, w3);
        // Picks the words 7 places back, which straddle two slots: for words 16 to 19 these are 9
        // to 12.
        words = _mm_add_epi32(words, _mm_alignr_epi8(w1, w2, 4));
        words = _mm_sha256msg2_epu32(words, w1);
      }
      w[group % 4] = words;
      FourRounds(abef, cdgh, words, group);
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }

  // Undoes the shuffles made on entry, so the state leaves in the plain a to h order that Digest
  // reads.
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));  // DCBA
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));     // HGFE
}

// Set during static initialisation. A call made earlier from another file's initialiser reads
// false and takes the portable way, with the same digest.
const bool kHasShaInstructions = HasShaInstructions();

#else

constexpr bool kHasShaInstructions = false;

#endif

}  // namespace

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
#if defined(__x86_64__)
  if (kHasShaInstructions) return Digest(bytes, CompressWithShaInstructions);
#endif
  return Digest(bytes, CompressPortable);
}

namespace testing {

Sha256Digest Sha256Portable(std::span<const std::uint8_t> bytes) { return Digest(bytes, CompressPortable); }

bool Sha256WithShaInstructions(std::span<const std::uint8_t> bytes, Sha256Digest& digest) {
#if defined(__x86_64__)
  // Running the instructions on a processor without them would end the program, so this check
  // comes first; digest is left untouched.
  if (!kHasShaInstructions) return false;
  digest = Digest(bytes, CompressWithShaInstructions);
  return true;
#else
  (void)bytes;
  (void)digest;
  return false;
#endif
}

}  // namespace testing

}  // namespace platform
