// The total due (step 45): the income tax and Class 4 due with unpaid tax
// of earlier years and the Student Loan repayment, less tax deducted at
// source and tax to be coded out, plus capital gains tax; copied to box
// 18.3 when the taxpayer asks for the tax to be calculated.
#pragma once

struct TCalculation;

// Fills SA150OtherAdjustments and box 18.3 (SA100 number 90).
void CalculateOtherAdjustments(TCalculation& calculation);
