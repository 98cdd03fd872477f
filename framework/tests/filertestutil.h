// Helpers shared by the framework's stream and filer tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/filer.h"
#include "framework/stream.h"

using Bytes = std::vector<uint8_t>;

// A filer over a memory stream that starts with the given bytes.
inline TKBFiler* NewFilerOver(Bytes bytes = {}) {
  return new TKBFiler(std::make_unique<TMemoryStream>(std::move(bytes)));
}

// The same, owned.
inline std::unique_ptr<TKBFiler> Filer(Bytes bytes = {}) {
  return std::unique_ptr<TKBFiler>(NewFilerOver(std::move(bytes)));
}

// The parts one after the other.
inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline const Bytes& StreamBytes(TKBFiler& filer) { return static_cast<TMemoryStream*>(filer.Stream())->Bytes(); }
