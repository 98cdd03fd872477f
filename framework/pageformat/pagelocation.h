// A place in the guided interview or on a page, as the viewer and the main
// window pass it with their messages: 9 bytes, packed.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct TPageLocation {
  int32_t Page = 0;  // form number plus the copy number x 65536
  int16_t Row = 0;
  int16_t Column = 0;
  bool Assigned = false;  // False for an empty location

  bool operator==(const TPageLocation&) const = default;
};
#pragma pack(pop)

static_assert(sizeof(TPageLocation) == 9);

inline TPageLocation MakePageLocation(int32_t page, int16_t row, int16_t column, bool assigned) {
  return TPageLocation{page, row, column, assigned};
}
