// TCalculation: what every calculation step works on — one client of the
// return, its named forms, the tax-parameter record bound to it for this
// calculation, and whether the step runs in the second pass (on the working
// copy that brings back next year's pension payments).
#pragma once

#include <cstdint>

class TKBClient;
struct T2003TaxConstants;
struct TRet2003Forms;

struct TCalculation {
  TKBClient& Client;
  const TRet2003Forms& Forms;
  const T2003TaxConstants& Constants;
  bool SecondPass = false;
};

// One step of the calculation, in its slot of the driver's order.
struct TCalculationStep {
  std::int32_t Slot;
  void (*Run)(TCalculation& calculation);
};
