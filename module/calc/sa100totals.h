// SA100 kept consistent with the pages in use: the page questions, the
// worksheets totalled into the return, and the dates the married couple's
// allowance and the children's tax credit need.
#pragma once

struct TCalculation;

void CalculateSA100Totals(TCalculation& calc);
