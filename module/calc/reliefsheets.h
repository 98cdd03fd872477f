// The SA150 worksheets of reliefs given at a fixed rate: basic-rate relief
// on annuities and annual payments, the special relief on a qualifying
// distribution on the redemption of bonus shares, and relief for tax paid
// on the grant of a share option. Each worksheet is all 0 when its box is
// empty, so removing the box removes the relief.
#pragma once

struct TCalculation;

// SA150AnnuitiesPayments 0 to 5, from box 15.9.
void CalculateAnnuitiesPayments(TCalculation& calculation);

// SA150QualifyingDistributions 0 to 5, from box 15.12.
void CalculateQualifyingDistributions(TCalculation& calculation);

// SA150GrantOfOption 0 to 14, from the share schemes page's option grants.
void CalculateGrantOfOption(TCalculation& calculation);
