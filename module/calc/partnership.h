// The partnership pages: each SA104 copy's share of the partnership's
// profits and income, its Class 4 exception, section indicators, and the
// checklist's partnership indicator.
#pragma once

class TSingleGroup;
struct TCalculation;

void CalculatePartnership(TCalculation& calc);

// True when the page is the full version: any of its savings, foreign or
// taxed-income entries is filled in.
bool PartnershipHasFullEntries(TSingleGroup& page);
