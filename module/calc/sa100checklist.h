// The questionnaire's indicators of the married couple's allowance and the
// children's tax credit, the other-taxable-income and Gift Aid worksheets
// totalled into SA100, and the unavailable marks of fields whose
// controlling entries make them inapplicable.
#pragma once

struct TCalculation;

void UpdateChecklist(TCalculation& calc);
