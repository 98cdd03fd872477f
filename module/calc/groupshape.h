// The shape of a group of the return: its place in the data structure, how
// it holds its fields and its field counts per kind (moduledata/groups.txt).
// Each group's generated header (module/calc/fields/<group>.h) holds its own.
#pragma once

#include <cstdint>

// How a group holds its fields: one page, a table of rows, copies of a page,
// copies of a table.
enum class TGroupKind : std::uint8_t { page, table, copies, tablecopies };

struct TGroupShape {
  std::int32_t Index;  // the group's number: its place in the data structure
  TGroupKind Kind;
  std::int32_t Choices;
  std::int32_t Texts;
  std::int32_t Numbers;
};
