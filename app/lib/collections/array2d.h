// A growable grid of untyped pointers (not owned), used by the table frames
// of the page viewer. Columns and rows count from 0; new cells are null.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/object.h"

class T2DArray : public TObject {
 public:
  // True: reads outside the grid give null and writes outside it grow the
  // grid. False: both raise EListError "List index out of bounds (%d)" with
  // Col x Row.
  bool Tolerant = true;

  T2DArray() = default;

  int32_t ColCount() const { return colCount_; }
  int32_t RowCount() const { return rowCount_; }
  int32_t Capacity() const { return static_cast<int32_t>(cells_.size()); }

  void* Get(int32_t col, int32_t row) const;
  void Put(int32_t col, int32_t row, void* value);
  // Keeps every cell that lies inside both the old and the new grid at its
  // (Col, Row); a size of 0 cells frees them all. Negative sizes and grids
  // of more than 134,217,727 cells raise the list index error.
  void SetSize(int32_t cols, int32_t rows);
  void SetColCount(int32_t cols) { SetSize(cols, rowCount_); }

 private:
  bool Inside(int32_t col, int32_t row) const { return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_; }

  std::vector<void*> cells_;  // row-major: (Col, Row) is Col + Row * ColCount
  int32_t rowCount_ = 0;
  int32_t colCount_ = 0;
};
