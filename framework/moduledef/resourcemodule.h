// The named raw-data records of a module: the calculation module's own
// records (one blob linked into the library) or a language file's (a data
// file beside the library in the same format).
//
// Blob format, all integers little-endian:
//   offset  bytes  field
//   0       4      magic "FQRB"
//   4       4      UInt32 format version, 1
//   8       4      UInt32 entry count N
//   12      4      UInt32 size of the whole blob in bytes, header included
//   16             N entries, each: UInt16 name length L (1 to 1,024), the L
//                  bytes of the name (Windows-1252), UInt32 offset of the
//                  record's data from the start of the blob, UInt32 size
//   then           the records' data
// Every data range lies after the entry table and inside the blob; ranges
// may be empty. Names are unique after FoldAccentsUpper, which is how they
// are looked up (so "Ret2003_Index" finds "RET2003_INDEX"). The writer
// stores names folded, ordered by the folded name, and the data in entry
// order with no gaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ResourceModule;

// The handle of a module whose records a container reads. Streams over a
// record hold the handle, so the bytes outlive every reader of them.
using ModuleHandle = std::shared_ptr<const ResourceModule>;

class ResourceModule {
 public:
  static constexpr uint32_t kFormatVersion = 1;
  static constexpr std::size_t kMaxNameLength = 1024;

  // A blob that stays in memory for the life of the program (data linked
  // into the library); the bytes are not copied.
  static ModuleHandle FromStatic(const uint8_t* data, std::size_t size);
  static ModuleHandle FromBytes(std::vector<uint8_t> bytes);
  // A language file, mapped read-only: only the pages its records' readers
  // touch are read, and none is copied. Files beside the program are
  // replaced whole (a new file renamed over the old), never rewritten in
  // place, so the mapped bytes stay as they were for the life of the handle.
  static ModuleHandle FromFile(const std::string& path);

  // Entries may name their names in the object's own folded copy: a copy
  // would point into the original's.
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;

  // The data of the record named Name (compared after FoldAccentsUpper).
  std::optional<std::span<const uint8_t>> Find(std::string_view name) const;
  // The stored (folded) names in ascending byte order.
  std::vector<std::string> Names() const;

 private:
  // An entry is found by where it starts in table_: its Int16 name length,
  // the name, then its UInt32 offset and size, as the blob stores it.
  // table_ is the blob itself when every stored name is folded and the names
  // ascend, as the writer leaves them; otherwise foldedTable_, a copy of the
  // entries with their names folded. A module holds hundreds of records and
  // a run finds a few: the index keeps no more than where each entry starts.
  std::string_view NameAt(uint32_t at) const;
  std::span<const uint8_t> RecordAt(uint32_t at) const;
  // Copies the entries into foldedTable_ with their names folded and sorts
  // them by those names.
  void FoldAndSort();

  // Checks the blob and indexes its entries; ECorruptData when damaged.
  ResourceModule(std::shared_ptr<const void> owned, const uint8_t* data, std::size_t size);

  std::shared_ptr<const void> owned_;  // what holds the bytes; null for a static blob
  const uint8_t* data_;
  std::size_t size_;
  std::vector<uint32_t> entries_;  // where each entry starts in table_, sorted by name
  const uint8_t* table_ = nullptr;
  std::vector<uint8_t> foldedTable_;
};

// Builds a blob from named records.
class ResourceBlobWriter {
 public:
  // Raises Exception for an empty or over-long name and for a name that
  // equals one already added after FoldAccentsUpper.
  void Add(const std::string& name, std::vector<uint8_t> bytes);
  // Raises Exception when the blob would exceed 4 GB.
  std::vector<uint8_t> Bytes() const;

 private:
  struct Record {
    std::string name;  // folded
    std::vector<uint8_t> bytes;
  };

  std::vector<Record> records_;  // sorted by name
};
