// The SA100 and questionnaire indicators and page counts set once the
// return is calculated: repayment, name and address, the pages filled in,
// and which kinds of income and claims the return holds.
#pragma once

struct TCalculation;

void UpdateSA100Indicators(TCalculation& calc);
