// TStoredSparseStrings: a sparse string table (sparsestrings.h) read where
// its stored bytes lie. Taking the bytes checks the table as a whole load
// does, raising what it raises, and notes where each entry lies; a look-up
// then answers as the loaded table's GetString (the same search over the
// entries in stored order), copying only the text it returns. No entry is
// made: a table read for a few look-ups costs one pointer an entry.
//
// The bytes must outlive the table.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/collection.h"

class TStoredSparseStrings : public TSortedCollection {
 public:
  // Entries point into the bytes, owned by nobody.
  TStoredSparseStrings();

  // Checks Bytes and takes them; EReadError where a whole load raises it.
  void Take(std::span<const std::uint8_t> bytes);
  // The text under Key, or the empty text.
  std::string GetString(std::int32_t key);

  // Keys are the stored little-endian Int32s the entries start with.
  int Compare(Key key1, Key key2) override;

 private:
  std::span<const std::uint8_t> bytes_;
};
