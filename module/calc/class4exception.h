// The Class 4 exception box of the business pages: ticked for a taxpayer who
// was over pension age at the start of the year, cleared for one who was not.
#pragma once

#include <cstdint>

struct TCalculation;
class TSingleGroup;

// Sets choice Box of Page from the date of birth and gender on the personal
// information page. A date of birth exactly on the pension-age limit, or a
// gender that is neither male nor female, leaves the box as it is.
void SetClass4Exception(TCalculation& calc, TSingleGroup& page, std::int32_t box);
