/*
 * Checks that the pointer grid keeps each cell at its column and row while it grows, shrinks and
 * is emptied, and that places it cannot serve raise the list index error. Cells hold small numbers
 * made into pointers, so a cell that lands in the wrong place shows up by its value.
 */
#include "app/lib/collections/array2d.h"

#include <gtest/gtest.h>

#include "framework/collection.h"

namespace {

// A marker, only compared and never dereferenced.
void* P(intptr_t n) { return reinterpret_cast<void*>(n); }

// Fills a grid so that cell (c, r) holds 1 + c + 10 * r.
void Fill(T2DArray& grid, int32_t cols, int32_t rows) {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) grid.Put(c, r, P(1 + c + 10 * r));
}

TEST(Array2D, TolerantPutGrowsAndKeepsCells) {
  T2DArray grid;
  EXPECT_EQ(grid.Get(0, 0), nullptr);
  Fill(grid, 2, 3);
  ASSERT_EQ(grid.ColCount(), 2);
  ASSERT_EQ(grid.RowCount(), 3);

  // Column 4 makes the rows 5 long instead of 2, so the kept cells move: (0, 1) goes from position
  // 2 to position 5.
  grid.Put(4, 0, P(99));
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Capacity(), 15);
  for (int32_t r = 0; r < 3; ++r) {
    for (int32_t c = 0; c < 5; ++c) {
      void* expected = c < 2 ? P(1 + c + 10 * r) : (c == 4 && r == 0 ? P(99) : nullptr);
      EXPECT_EQ(grid.Get(c, r), expected) << c << "," << r;
    }
  }
  // Reading outside gives null and, unlike Put, does not grow the grid.
  EXPECT_EQ(grid.Get(7, 7), nullptr);
  EXPECT_EQ(grid.Get(-1, 0), nullptr);
}

TEST(Array2D, ResizeTable) {
  struct Case {
    int32_t cols, rows;
  };
  // Fewer and more rows (cells stay in place), fewer and more columns (cells move).
  for (const Case& size : {Case{3, 1}, Case{3, 6}, Case{1, 4}, Case{6, 2}, Case{5, 5}}) {
    T2DArray grid;
    Fill(grid, 3, 4);
    grid.SetSize(size.cols, size.rows);
    ASSERT_EQ(grid.Capacity(), size.cols * size.rows);
    for (int32_t r = 0; r < size.rows; ++r) {
      for (int32_t c = 0; c < size.cols; ++c) {
        // Only cells inside both the 3 x 4 grid and the new size keep their marker.
        void* expected = c < 3 && r < 4 ? P(1 + c + 10 * r) : nullptr;
        EXPECT_EQ(grid.Get(c, r), expected) << size.cols << "x" << size.rows << " at " << c << "," << r;
      }
    }
  }
}

TEST(Array2D, ZeroColumnsDropsEveryCell) {
  T2DArray grid;
  Fill(grid, 3, 2);
  grid.SetColCount(0);
  EXPECT_EQ(grid.Capacity(), 0);
  EXPECT_EQ(grid.RowCount(), 2);
  // The row count outlived the cells, so this write grows the columns to 2 and brings back both
  // rows, with null in the other three cells.
  grid.Put(1, 0, P(5));
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Get(0, 0), nullptr);
  EXPECT_EQ(grid.Get(0, 1), nullptr);
  EXPECT_EQ(grid.Get(1, 1), nullptr);
  EXPECT_EQ(grid.Get(1, 0), P(5));
}

TEST(Array2D, StrictGridRaisesOutside) {
  T2DArray grid;
  Fill(grid, 2, 2);
  grid.Tolerant = false;
  EXPECT_EQ(grid.Get(1, 1), P(12));
  try {
    grid.Get(3, 4);
    FAIL();
  } catch (const EListError& e) {
    // The number is column times row, 3 x 4.
    EXPECT_STREQ(e.what(), "List index out of bounds (12)");
  }
  EXPECT_THROW(grid.Put(2, 0, P(1)), EListError);
  EXPECT_EQ(grid.ColCount(), 2);
  // A negative place is never a place to grow to.
  grid.Tolerant = true;
  EXPECT_THROW(grid.Put(-1, 0, P(1)), EListError);
  EXPECT_THROW(grid.SetSize(-1, 2), EListError);
  // The 10,000,000,000 cells would overflow 32 bits; SetSize multiplies in 64 bits, so the limit
  // still catches them.
  EXPECT_THROW(grid.SetSize(100000, 100000), EListError);
  // The refused calls left the 2 x 2 grid as it was.
  EXPECT_EQ(grid.Capacity(), 4);
}

}  // namespace
