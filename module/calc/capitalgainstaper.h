// Taper relief of a disposal: the percentage of its gain that stays
// chargeable, from the whole years it was held after 5 April 1998.
#pragma once

#include <cstdint>

class TSingleGroup;

// Writes the disposal's taper percentages (R[45]; for an asset used in a
// business also R[46], the rate of the part not used in it) and returns
// R[45] as a whole number. A settlor's gain takes its own rate, else 100.
std::int32_t CalculateTaperRate(TSingleGroup& disposal);
// Clears both taper percentages of a row that is no longer a disposal, so
// no percentage of an earlier run stays on it.
void ClearTaperRates(TSingleGroup& disposal);
