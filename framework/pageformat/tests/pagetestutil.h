// Helpers of the page model tests: a byte builder for hand-written streams
// and filers over memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"

// Builds little-endian stream bytes by hand, independently of the filer.
class Bytes {
 public:
  Bytes& U8(int v) {
    data.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& I16(int v) { return Raw(v, 2); }
  Bytes& I32(int64_t v) { return Raw(v, 4); }
  Bytes& I64(int64_t v) { return Raw(v, 8); }
  Bytes& Str(const std::string& s) {
    I16(static_cast<int>(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Fixed(const std::string& s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Zeros(int n) {
    data.insert(data.end(), static_cast<std::size_t>(n), 0);
    return *this;
  }
  Bytes& Add(const Bytes& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    return *this;
  }

  std::vector<uint8_t> data;

 private:
  Bytes& Raw(int64_t v, int width) {
    for (int i = 0; i < width; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
};

inline std::unique_ptr<TKBFiler> ReaderOver(const std::vector<uint8_t>& bytes) {
  return std::make_unique<TKBFiler>(std::make_unique<TMemoryStream>(bytes));
}

// What the object's own writer writes.
template <class T>
std::vector<uint8_t> Saved(T& object) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  object.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}
