#include "framework/zerorun.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/errors.h"
#include "framework/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxCount = 0xFFFF;
// Zero runs up to this length stay inside the literal bytes.
constexpr std::size_t kShortRun = 4;
constexpr std::size_t kRunHeaderSize = 4;

void AppendUInt16(Bytes& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void AppendRecord(Bytes& out, std::size_t zeroCount, const std::uint8_t* literal, std::size_t literalCount) {
  AppendUInt16(out, literalCount);
  AppendUInt16(out, zeroCount);
  out.insert(out.end(), literal, literal + literalCount);
}

// Builds the packed records. A record waits for its literal: ZeroCount is
// known first (the zeros before the literal), the literal ends at the next
// long zero run or at the end of the data.
class Packer {
 public:
  explicit Packer(const Bytes& source) : source_(source) {}

  Bytes Pack() {
    const std::size_t size = source_.size();
    std::size_t position = 0;
    while (position < size) {
      if (source_[position] != 0) {
        ++position;
        continue;
      }
      const std::size_t runStart = position;
      while (position < size && source_[position] == 0) ++position;
      const std::size_t runLength = position - runStart;
      if (runLength > kShortRun) CutZeroRun(runStart, runLength);
    }
    EmitLiteral(literalStart_, size);
    return std::move(out_);
  }

 private:
  // Closes the waiting record at the run and makes the run the ZeroCount of
  // the next one; 65,535 zeros at a time go into records without literal.
  // A run at the very start has no record before it to close.
  void CutZeroRun(std::size_t runStart, std::size_t runLength) {
    if (runStart > 0) EmitLiteral(literalStart_, runStart);
    literalStart_ = runStart + runLength;
    while (runLength > kMaxCount) {
      AppendRecord(out_, kMaxCount, nullptr, 0);
      runLength -= kMaxCount;
    }
    pendingZeros_ = runLength;
  }

  // Writes the waiting record with the literal [begin, end), split into
  // records of at most 65,535 literal bytes.
  void EmitLiteral(std::size_t begin, std::size_t end) {
    std::size_t zeros = pendingZeros_;
    do {
      const std::size_t count = std::min(end - begin, kMaxCount);
      AppendRecord(out_, zeros, source_.data() + begin, count);
      begin += count;
      zeros = 0;
    } while (begin < end);
    pendingZeros_ = 0;
  }

  const Bytes& source_;
  Bytes out_;
  std::size_t pendingZeros_ = 0;
  std::size_t literalStart_ = 0;
};

void ReplaceContent(TMemoryStream& dest, const Bytes& bytes) {
  dest.SetSize(0);
  dest.SetPosition(0);
  if (!bytes.empty()) dest.WriteBuffer(bytes.data(), bytes.size());
}

std::size_t ReadUInt16(const Bytes& bytes, std::size_t position) {
  return static_cast<std::size_t>(bytes[position]) | (static_cast<std::size_t>(bytes[position + 1]) << 8);
}

}  // namespace

void ZeroRunPack(const TMemoryStream& source, TMemoryStream& dest) {
  ReplaceContent(dest, Packer(source.Bytes()).Pack());
}

void ZeroRunUnpack(const TMemoryStream& source, TMemoryStream& dest, std::size_t maxSize) {
  const Bytes& packed = source.Bytes();
  Bytes out;
  std::size_t position = 0;
  while (position < packed.size()) {
    const std::size_t left = packed.size() - position;
    const bool complete = left >= kRunHeaderSize && left - kRunHeaderSize >= ReadUInt16(packed, position);
    if (!complete) break;
    const std::size_t literalCount = ReadUInt16(packed, position);
    const std::size_t zeroCount = ReadUInt16(packed, position + 2);
    if (zeroCount + literalCount > maxSize - out.size()) break;
    position += kRunHeaderSize;
    out.resize(out.size() + zeroCount, 0);
    out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(position),
               packed.begin() + static_cast<std::ptrdiff_t>(position + literalCount));
    position += literalCount;
  }
  ReplaceContent(dest, out);
  if (position < packed.size()) throw ECorruptData();
}
