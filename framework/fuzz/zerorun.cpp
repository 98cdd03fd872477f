// The zero-run codec over arbitrary bytes. The first byte caps the size of
// an unpack; the rest is taken both as packed and as plain data.
//
// Findings besides crashes, leaks and hangs: an exception other than
// ECorruptData; an unpack under the cap that gives more than the cap or
// anything but the start of what a wider unpack gives; a packed form that
// unpacks to other bytes than were packed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/errors.h"
#include "framework/stream.h"
#include "framework/zerorun.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A wider cap than any input can need to be read whole, so that a few bytes
// of zero counts cannot take the run into the gigabytes.
constexpr std::size_t kWideCap = std::size_t{1} << 20;
constexpr std::size_t kCapStep = 64;

void Require(bool condition) {
  if (!condition) std::abort();
}

struct Unpacked {
  Bytes bytes;
  bool whole = false;
};

Unpacked Unpack(const Bytes& packed, std::size_t maxSize) {
  const TMemoryStream source(packed);
  TMemoryStream dest;
  Unpacked result;
  try {
    ZeroRunUnpack(source, dest, maxSize);
    result.whole = true;
  } catch (const ECorruptData&) {
  }
  Require(dest.Position() == dest.Size());
  result.bytes = dest.Bytes();
  return result;
}

Bytes Pack(const Bytes& plain) {
  const TMemoryStream source(plain);
  TMemoryStream dest;
  ZeroRunPack(source, dest);
  Require(dest.Position() == dest.Size());
  return dest.Bytes();
}

bool StartsWith(const Bytes& bytes, const Bytes& start) {
  return start.size() <= bytes.size() && std::equal(start.begin(), start.end(), bytes.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t cap = data[0] * kCapStep;
  const Bytes rest(data + 1, data + size);

  const Unpacked wide = Unpack(rest, kWideCap);
  const Unpacked capped = Unpack(rest, cap);
  Require(capped.bytes.size() <= cap);
  Require(StartsWith(wide.bytes, capped.bytes));
  if (wide.whole && wide.bytes.size() <= cap) Require(capped.whole && capped.bytes == wide.bytes);

  // What unpacks packs to a form that unpacks to the same bytes.
  if (wide.whole) {
    const Unpacked again = Unpack(Pack(wide.bytes), kWideCap);
    Require(again.whole && again.bytes == wide.bytes);
  }
  // Any bytes come back from their packed form.
  const Unpacked plain = Unpack(Pack(rest), kWideCap);
  Require(plain.whole && plain.bytes == rest);
  return 0;
}
