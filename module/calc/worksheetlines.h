// Worksheets written line by line from a table of their lines, each line a
// difference, a lesser amount or a sum of fields written before it.
#pragma once

#include <cstdint>
#include <span>

class TSingleGroup;

namespace worksheet {

// One line of a worksheet, written in the order of the lines: Field :=
// NN(A − B), NN(Min(A, B)), NN(A + B) over the worksheet's own fields, or
// NN of field A (plus field B when it is given) of the worksheet before it.
// kSignedMin is the one line that keeps a negative result.
enum class Op : std::uint8_t { kLess, kMin, kSum, kBefore, kSignedMin };
struct Line {
  std::int32_t Field;
  Op Kind;
  std::int32_t A;
  std::int32_t B = -1;
};

// Writes the lines of G in order, reading kBefore lines from Before.
void RunLines(TSingleGroup& g, TSingleGroup& before, std::span<const Line> lines);

}  // namespace worksheet
