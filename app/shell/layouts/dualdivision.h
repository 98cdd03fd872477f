// How the dual layout divides its height between the guide above and the
// forms below: the guide takes the height the user gave it, as far as the
// forms keep room for a page (a third of the height, or more when they
// cannot be smaller); the guide never goes below its own least height.
#pragma once

#include <cstdint>

// The forms keep at least this share (1 / n) of the divided height.
inline constexpr std::int32_t kDualFormsShareDivisor = 3;

struct TDualDivision {
  std::int32_t Guide = 0;
  std::int32_t Forms = 0;
  bool operator==(const TDualDivision&) const = default;
};

struct TDualSpace {
  std::int32_t Height = 0;       // the divided height, the divider's own excluded
  std::int32_t GuideWanted = 0;  // the guide's height as the user left it
  std::int32_t GuideLeast = 0;   // below this the guide cuts its buttons
  std::int32_t FormsLeast = 0;   // below this the forms cannot go at all
};

// The heights of the guide and the forms, adding up to the divided height.
TDualDivision DivideDual(const TDualSpace& space);
