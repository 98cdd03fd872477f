/*
 * Holds the bounds checks, resizing and stream code of the Int32 array. Load and Save move the
 * values through one byte buffer, little-endian, so the stored form does not depend on the host's
 * byte order.
 */
#include "framework/array1d.h"

#include "framework/collection.h"
#include "framework/filer.h"
#include "framework/littleendian.h"

int32_t T1DArray::Get(int32_t index) const {
  if (index >= 0 && index < Count()) return values_[index];
  if (!Tolerant) TKBCollection::Error(index);
  return 0;
}

void T1DArray::SetLength(int32_t length) {
  if (length < 0) TKBCollection::Error(-1);
  values_.resize(static_cast<std::size_t>(length), 0);
}

void T1DArray::Load(TKBFiler& filer) {
  int32_t count = filer.ReadInt32();
  // Dividing the bytes left, rather than multiplying count by 4, cannot overflow on a huge stored
  // count.
  if (count < 0 || filer.Remaining() / 4 < count) throw EReadError();
  std::vector<uint8_t> bytes(static_cast<std::size_t>(count) * 4);
  filer.Read(bytes.data(), bytes.size());
  SetLength(count);
  for (int32_t i = 0; i < count; ++i) values_[i] = LoadLittleEndian<int32_t>(&bytes[4 * i]);
}

void T1DArray::Save(TKBFiler& filer) const {
  filer.WriteInt32(Count());
  std::vector<uint8_t> bytes(values_.size() * 4);
  for (std::size_t i = 0; i < values_.size(); ++i) StoreLittleEndian(values_[i], &bytes[4 * i]);
  filer.Write(bytes.data(), bytes.size());
}
