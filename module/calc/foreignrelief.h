// The foreign tax credit relief (step 42): the rows of the foreign pages
// that claim credit relief, each given relief on a working copy of its own
// in the order of the highest rate of foreign tax first; box 6.9 is their
// total.
#pragma once

struct TCalculation;

// Rebuilds SA106FTCRTable and its working copies (SA106WS with ARA, MCA
// and CTC of the same copy), and SA106Page3 number 0.
void ComputeForeignTaxCreditRelief(TCalculation& calculation);
