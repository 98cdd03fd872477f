// The Student Loan repayment: income for Student Loan purposes from the
// employment, business, property, foreign, trust and SA100 boxes, the 9%
// charge above the threshold less what employers already deducted, and
// box 18.2A of the return.
#pragma once

struct TCalculation;

// SA150StudentLoan 0 to 2 and 4 to 37, SA100[89] (box 18.2A).
void CalculateStudentLoan(TCalculation& calculation);
