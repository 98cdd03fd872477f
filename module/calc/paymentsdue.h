// What is left to pay or to repay on the return, after the tax of earlier
// years, the payments on account already made and the part collected
// through next year's tax code, and the payments on account for 2003-04.
#pragma once

struct TCalculation;

// SA150PaymentsDue 0 to 4, 6, 8 to 11 (5 and 7 are the user's),
// SAInfo[5] and SAChecklist[19] (the refund due).
void CalculatePaymentsDue(TCalculation& calculation);

// SA150PaymentsOnAccount 0 to 4 and SA100[93] (box 18.7).
void CalculatePaymentsOnAccount(TCalculation& calculation);
