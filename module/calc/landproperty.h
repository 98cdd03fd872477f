// The land and property page (SA105): its furnished-lettings and
// other-rentals tables' row totals and column totals, the profit or loss of
// each part, and the checklist's property indicators.
#pragma once

struct TCalculation;

void CalculateLandAndProperty(TCalculation& calc);
