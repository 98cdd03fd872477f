/*
 * Turns the client's count of form copies in use into a checklist choice, writing 0 as well as 1.
 */
#include "module/calc/pagecopies.h"

#include "module/calc/calculation.h"
#include "module/calc/returnforms.h"
#include "module/client/client.h"

void SetChecklistFormInUse(TCalculation& calc, std::int32_t indicator, std::int32_t formNo) {
  calc.Forms.SAChecklist->SetChoice(indicator, calc.Client.CountFormCopiesInUse(formNo) > 0 ? 1 : 0);
}
