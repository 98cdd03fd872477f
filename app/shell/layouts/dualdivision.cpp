#include "app/shell/layouts/dualdivision.h"

#include <algorithm>

TDualDivision DivideDual(const TDualSpace& space) {
  const std::int32_t third = (space.Height + kDualFormsShareDivisor - 1) / kDualFormsShareDivisor;  // rounded up
  const std::int32_t formsRoom = std::max(space.FormsLeast, third);
  std::int32_t guide = std::min(space.GuideWanted, space.Height - formsRoom);
  // The guide's own least height wins over the forms' room, and the forms
  // then take what is left.
  guide = std::max(guide, std::min(space.GuideLeast, space.Height));
  guide = std::max(guide, 0);
  return {guide, std::max(space.Height - guide, 0)};
}
