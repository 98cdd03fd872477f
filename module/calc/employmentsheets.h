// The employment working sheets: approved mileage allowance (IR124,
// IR124M), lump sums (IR204 and its five variants) and the benefits sheets
// (SA101WS, SA101MWS). Each fills every copy of its form.
#pragma once

struct TCalculation;
class TMultiSingle;

struct T2003TaxConstants;

void CalculateMileageAllowance(TMultiSingle& sheets, const T2003TaxConstants& constants);
void CalculateLumpSums(TMultiSingle& sheets);

// The steps of the driver's list.
void MileageAllowanceStep(TCalculation& calculation);
void LumpSumsStep(TCalculation& calculation);
void EmploymentWorksheetStep(TCalculation& calculation);
void MinistersLumpSumsStep(TCalculation& calculation);
void MinistersMileageAllowanceStep(TCalculation& calculation);
void MinistersWorksheetStep(TCalculation& calculation);
