// The trusts page: the taxable amount and the tax paid of each kind of
// income from trusts and estates, grossed up from the income received at the
// rate of tax the income carries.
#pragma once

struct TCalculation;

// Fills the tax paid and taxable boxes of every line of the trusts page and
// the checklist's trusts indicator (step 22).
void CalculateTrusts(TCalculation& calculation);
