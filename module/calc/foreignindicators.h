// The SA100 indicators of foreign income and of the supplementary pages,
// set after the second pass from the foreign pages, the income worksheet
// and the page questions (choice values as the return's page defines them:
// 2 Yes and 0 No for the questions, 1 for a marked page).
#pragma once

struct TCalculation;

// SA100 choices 12 to 15 (the foreign questions and the foreign pages),
// 24 (some supplementary page is needed) and 70 (the foreign pages filled in).
void SetForeignIndicators(TCalculation& calculation);
