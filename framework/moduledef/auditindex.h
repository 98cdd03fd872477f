// Where each audit definition of an AUDIT resource lies, computed once by the
// module data compiler and stored beside it: a language set then reads the
// one definition an audit entry asks for, checked as it is read, without
// walking every stored definition first.
//
// Offsets are into the AUDIT resource (auditdefs.h). Format, all integers
// little-endian:
//   offset  bytes        field
//   0       4            UInt32 N, the definitions
//   4       4 * (N + 1)  UInt32 where each definition starts, by number,
//                        then where the last one ends
// and nothing after.
//
// The reader takes the bytes as they lie only when they fit the resource
// they sit beside: N is the resource's stored count, the first definition
// starts right after that count, the offsets strictly ascend and the last
// end lies within the resource. Each definition is then checked when it is
// read: its stored fields must fill exactly the bytes the index gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr const char* kAuditIndexResource = "AUDITINDEX";

// A stored audit index, read in place.
class TAuditIndex {
 public:
  static constexpr std::size_t kCountBytes = 4;
  static constexpr std::size_t kOffsetBytes = 4;

  // Takes Bytes as they lie when they index Count definitions starting at
  // First and ending within ResourceSize bytes (see above); otherwise
  // returns false and stays empty.
  bool Take(std::span<const std::uint8_t> bytes, std::size_t first, std::uint32_t count, std::size_t resourceSize);
  void Reset() { *this = {}; }
  bool Taken() const { return !offsets_.empty(); }

  // The definitions indexed.
  std::uint32_t Count() const;
  // Where definition Number starts and ends; Number below Count.
  std::size_t Start(std::uint32_t number) const;
  std::size_t End(std::uint32_t number) const { return Start(number + 1); }

 private:
  std::span<const std::uint8_t> offsets_;
};

// The index's bytes: the reader's mirror. Bounds holds each definition's
// start, then where the last ends.
std::vector<std::uint8_t> WriteAuditIndex(const std::vector<std::uint32_t>& bounds);

// The index of an AUDIT resource as a reader walking it finds it; EReadError
// when the resource does not read.
std::vector<std::uint8_t> ComputeAuditIndex(std::span<const std::uint8_t> audit);
