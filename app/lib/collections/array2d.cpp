#include "app/lib/collections/array2d.h"

#include <algorithm>

#include "framework/collection.h"

namespace {

[[noreturn]] void OutOfBounds(int32_t col, int32_t row) {
  TKBCollection::Error(static_cast<int32_t>(static_cast<int64_t>(col) * row));
}

}  // namespace

void* T2DArray::Get(int32_t col, int32_t row) const {
  if (Inside(col, row)) return cells_[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * colCount_];
  if (!Tolerant) OutOfBounds(col, row);
  return nullptr;
}

void T2DArray::Put(int32_t col, int32_t row, void* value) {
  if (!Inside(col, row)) {
    if (!Tolerant || col < 0 || row < 0) OutOfBounds(col, row);
    SetSize(std::max(colCount_, col + 1), std::max(rowCount_, row + 1));
  }
  cells_[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * colCount_] = value;
}

void T2DArray::SetSize(int32_t cols, int32_t rows) {
  if (cols < 0 || rows < 0) TKBCollection::Error(-1);
  const int64_t cellCount = static_cast<int64_t>(cols) * rows;
  if (cellCount > TKBCollection::kMaxCount) TKBCollection::Error(-1);
  if (cellCount == 0) {
    cells_.clear();
    cells_.shrink_to_fit();
  } else if (cols != colCount_ && !cells_.empty()) {
    // A new row length moves every kept cell: copy into a fresh grid.
    std::vector<void*> fresh(static_cast<std::size_t>(cellCount), nullptr);
    const int32_t keptCols = std::min(cols, colCount_);
    const int32_t keptRows = std::min(rows, rowCount_);
    for (int32_t r = 0; r < keptRows; ++r) {
      for (int32_t c = 0; c < keptCols; ++c) {
        fresh[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * cols] =
            cells_[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * colCount_];
      }
    }
    cells_.swap(fresh);
  } else {
    // Same row length (or no cells yet): rows are contiguous, so the kept
    // cells stay where they are and only the tail changes.
    cells_.resize(static_cast<std::size_t>(cellCount), nullptr);
  }
  rowCount_ = rows;
  colCount_ = cols;
}
