// Builds stored byte layouts by hand for the form and audit definition
// tests, so that fixtures follow the documented layouts independently of the
// classes' own writers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"

class StoredBytes {
 public:
  StoredBytes& U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  StoredBytes& I16(int16_t value) { return Little(static_cast<uint16_t>(value), 2); }
  StoredBytes& I32(int32_t value) { return Little(static_cast<uint32_t>(value), 4); }
  // Int16 length, then the bytes.
  StoredBytes& Str(const std::string& text) {
    I16(static_cast<int16_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  StoredBytes& Raw(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::unique_ptr<TKBFiler> Reader() const {
    return std::make_unique<TKBFiler>(std::make_unique<TMemoryStream>(bytes_));
  }

 private:
  StoredBytes& Little(uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return *this;
  }

  std::vector<uint8_t> bytes_;
};

inline std::unique_ptr<TKBFiler> NewWriter() { return std::make_unique<TKBFiler>(std::make_unique<TMemoryStream>()); }

inline const std::vector<uint8_t>& WrittenBytes(TKBFiler& filer) {
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}
