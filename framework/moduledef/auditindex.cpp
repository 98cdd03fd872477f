/*
 * Checks, reads and builds the table of offsets that tells where stored audit definitions start
 * and end. Take keeps only a view of the table, so its bytes must outlive the TAuditIndex, and
 * Start decodes an offset from them at each call. ComputeAuditIndex gets the offsets by walking a
 * resource and has WriteAuditIndex lay them out in the form Take accepts.
 */
#include "framework/moduledef/auditindex.h"

#include <limits>
#include <memory>

#include "framework/auditrecord.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/sparsestrings.h"
#include "framework/stream.h"

bool TAuditIndex::Take(std::span<const std::uint8_t> bytes, std::size_t first, std::uint32_t count,
                       std::size_t resourceSize) {
  // Resetting first means that a refusal also drops an index taken earlier.
  Reset();
  if (count == 0 || bytes.size() < kCountBytes) return false;
  if (LoadLittleEndian<std::uint32_t>(bytes.data()) != count) return false;
  const std::span<const std::uint8_t> offsets = bytes.subspan(kCountBytes);
  // Two definitions need three offsets, 12 bytes after the count. The remainder test refuses one
  // to three stray bytes, which the division would hide.
  if (offsets.size() / kOffsetBytes != std::size_t{count} + 1 || offsets.size() % kOffsetBytes != 0) return false;
  std::size_t previous = 0;
  for (std::size_t at = 0; at < offsets.size(); at += kOffsetBytes) {
    const std::size_t offset = LoadLittleEndian<std::uint32_t>(offsets.data() + at);
    // Strict ascent gives each definition at least one byte and keeps End minus Start from
    // wrapping.
    if (at == 0 ? offset != first : offset <= previous) return false;
    previous = offset;
  }
  // The offsets ascend, so checking the last one bounds them all.
  if (previous > resourceSize) return false;
  offsets_ = offsets;
  return true;
}

// There is one offset more than there are definitions; the Taken test keeps an empty index from
// giving 0 - 1.
std::uint32_t TAuditIndex::Count() const {
  return Taken() ? static_cast<std::uint32_t>(offsets_.size() / kOffsetBytes - 1) : 0;
}

// Not range-checked. Number may equal Count(), which is how End reaches the final offset.
std::size_t TAuditIndex::Start(std::uint32_t number) const {
  return LoadLittleEndian<std::uint32_t>(offsets_.data() + std::size_t{number} * kOffsetBytes);
}

// Bounds of 205, 245 and 300 give a count of 2 and 4 + 3 * 4 = 16 bytes.
std::vector<std::uint8_t> WriteAuditIndex(const std::vector<std::uint32_t>& bounds) {
  std::vector<std::uint8_t> bytes(TAuditIndex::kCountBytes + bounds.size() * TAuditIndex::kOffsetBytes);
  const auto count = static_cast<std::uint32_t>(bounds.empty() ? 0 : bounds.size() - 1);
  StoreLittleEndian(count, bytes.data());
  for (std::size_t i = 0; i < bounds.size(); ++i)
    StoreLittleEndian(bounds[i], bytes.data() + TAuditIndex::kCountBytes + i * TAuditIndex::kOffsetBytes);
  return bytes;
}

std::vector<std::uint8_t> ComputeAuditIndex(std::span<const std::uint8_t> audit) {
  if (audit.size() > std::numeric_limits<std::uint32_t>::max()) throw EReadError();
  TKBFiler filer(std::make_unique<TByteViewStream>(audit));
  TSparseStrings captions;
  captions.Load(filer);
  filer.ReadUInt8();  // the definitions' ownership byte
  const std::int32_t count = filer.ReadInt32();
  std::vector<std::uint32_t> bounds;
  std::size_t next = static_cast<std::size_t>(filer.Position());
  bounds.push_back(static_cast<std::uint32_t>(next));
  for (std::int32_t i = 0; i < count; ++i) {
    next += TAuditRecord::StoredSize(audit.subspan(next));
    bounds.push_back(static_cast<std::uint32_t>(next));
  }
  // Without definitions the result is empty, not a table with count 0, which Take would refuse.
  return count > 0 ? WriteAuditIndex(bounds) : std::vector<std::uint8_t>{};
}
