// Class 4 National Insurance over every business of the return, along the
// working sheet for more than one business: a row of BusinessesTable per
// business, the totals and the contributions on IR220, and the result
// written to the class 4 boxes of the first business that is not excepted.
#pragma once

#include <cstdint>

struct TCalculation;
class TMultiSingle;

// True when one of the copies 0 to Copy - 1 of Form holds more than 0 in
// number field Field.
bool EarlierCopyHasAmount(TMultiSingle& form, std::int32_t field, std::int32_t copy);

// BusinessesTable (rebuilt), IR220 0 and 2 to 5, and the class 4 boxes of
// SA103 (76, 77), SA103L (89, 90) and SA104 (21, 22).
void CalculateClass4NIC(TCalculation& calculation);
