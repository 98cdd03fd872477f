// The personal information page and the SA100 boxes that repeat it kept in
// step, the name line of the calculation, and a first copy of the pages that
// must always have one.
#pragma once

struct TCalculation;

void UpdatePersonalInformation(TCalculation& calc);
