// The Lloyd's underwriters' page (SA103L): grossed-up interest and
// dividends, foreign income, the profit or loss, the Class 4 exception and
// the checklist's Lloyd's indicator.
#pragma once

struct TCalculation;

void CalculateLloyds(TCalculation& calc);
