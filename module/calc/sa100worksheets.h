// The SA100 worksheets totalled into the return: interest and dividends
// with their tax credits, pensions, life policy gains, refunds, pension
// payments and Gift Aid, each with the question it answers.
#pragma once

struct TCalculation;

void TotalSavingsWorksheets(TCalculation& calc);
void TotalPensionWorksheet(TCalculation& calc);
void TotalPolicyGainWorksheets(TCalculation& calc);
void TotalPensionPayments(TCalculation& calc);
void TotalReliefsAndGiftAid(TCalculation& calc);
