/*
 * Looks a colour scheme up in a fixed table whose row order is the option numbering, so moving a
 * row changes what a saved option shows.
 */
#include "module/ret2003/clientcolours.h"

#include <array>

namespace {

using TScheme = std::array<std::int32_t, 4>;

// By option: LightBlue, LightGreen, LightYellow, LightPurple, Pink, Cream,
// Silver, White.
constexpr std::array<TScheme, 8> kSchemes = {{
    {0x02FFFFCC, 0x02CCCCFF, 0x02800000, 0x02E6E6E6},
    {0x02CCFFCC, 0x02CCCCFF, 0x02669933, 0x02E6E6E6},
    {0x02CCFFFF, 0x02CCCCFF, 0x02336666, 0x02E6E6E6},
    {0x02FFCCFF, 0x02CCCCFF, 0x02990099, 0x02E6E6E6},
    {0x02CCCCFF, 0x02CCCCFF, 0x02000099, 0x02E6E6E6},
    {0x0299CCFF, 0x02CCCCFF, 0x02336699, 0x02E6E6E6},
    {0x00C0C0C0, 0x02CCCCFF, 0x00000000, 0x02E6E6E6},
    {0x00FFFFFF, 0x02CCCCFF, 0x00000000, 0x02E6E6E6},
}};

}  // namespace

TClientColours ClientColourScheme(std::int32_t option) {
  // The range is tested on the signed value, before the cast to an index, where -1 would become a
  // huge number. Options -1 and 8 both end at row 2.
  const bool known = option >= 0 && option < static_cast<std::int32_t>(kSchemes.size());
  const TScheme& scheme = kSchemes[static_cast<std::size_t>(known ? option : kDefaultClientColour)];
  TClientColours colours;
  for (std::size_t i = 0; i < scheme.size(); ++i) colours.Colour[i] = scheme[i];
  return colours;
}
