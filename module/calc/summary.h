// The tax calculation summary (SASummary): the results of the SA150
// worksheets copied where the summary pages show and print them, with the
// few figures the pages show combined.
#pragma once

struct TCalculation;

void FillSummary(TCalculation& calculation);
