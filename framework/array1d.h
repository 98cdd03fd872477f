// A growable array of Int32 values; stored as Count (Int32) then the values.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/object.h"

class TKBFiler;

class T1DArray : public TObject {
 public:
  bool Tolerant = true;

  int32_t Count() const { return static_cast<int32_t>(values_.size()); }
  std::vector<int32_t>& Values() { return values_; }
  const std::vector<int32_t>& Values() const { return values_; }

  // The value at index; outside the array 0 when Tolerant, else the list
  // index error.
  int32_t Get(int32_t index) const;
  // New values are 0.
  void SetLength(int32_t length);
  void Clear() { values_.clear(); }

  // Raises EReadError for a negative count or one the stream cannot hold,
  // before allocating anything.
  void Load(TKBFiler& filer);
  void Save(TKBFiler& filer) const;

 private:
  std::vector<int32_t> values_;
};
