#include "module/calc/driver.h"

#include <cstdint>
#include <memory>

#include "framework/amount.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/returnforms.h"
#include "module/calc/stepslots.h"
#include "module/calc/steptable.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/client/returnaudit.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_driver {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SA100 numbers.
constexpr std::int32_t kBroughtBackPayments = SA100::kBox14_4;  // box 14.4, from 2003-04
constexpr std::int32_t kCarriedBackPayments = SA100::kBox14_8;  // box 14.8
constexpr std::int32_t kPensionReliefReclaimed =
    SA100::kPensionReliefFor200304Reclaimed;  // the 2003-04 relief reclaimed now
// SA150OtherAdjustments number: total tax, Class 4 NIC and Student Loan
// repayment due.
constexpr std::int32_t kTotalDue = SA150OtherAdjustments::kTotalTaxClass4NICAnd;
// Link pruning that drops the links whose other side is missing.
constexpr std::int32_t kPruneOneSidedLinks = 2;

// The second pass: what bringing back and carrying back the pension
// payments saves in total tax due.
Amount SecondPassSaving(TCalculation& calculation, std::span<const TCalculationStep> steps,
                        const TWorkingCopyMaker& makeCopy) {
  TWorkingCopy copy = makeCopy();
  CopyClientForSecondPass(calculation.Client, *copy.Client);
  TCalculation second{*copy.Client, *copy.Forms, calculation.Constants, true};
  RunSteps(steps, kSecondPassStart, kSecondPassEnd, second);
  return calculation.Forms.SA150OtherAdjustments->GetNumber(kTotalDue) -
         copy.Forms->SA150OtherAdjustments->GetNumber(kTotalDue);
}

}  // namespace calc_driver
}  // namespace

void CopyClientForSecondPass(TKBClient& client, TKBClient& copy) {
  using namespace calc_driver;
  copy.LoadClientOf(client);
  copy.ResolveGroupLinks();
  copy.PruneGroupLinks(kPruneOneSidedLinks);
  // The copy stores its results as the calculation does (an override stands).
  copy.SetChangeSource(client.GetChangeSource());
}

void CalculateClient(TCalculation& calculation, std::span<const TCalculationStep> steps,
                     const TWorkingCopyMaker& makeCopy, TReturnAudit* audit) {
  using namespace calc_driver;
  calculation.SecondPass = false;
  RunSteps(steps, kStepUpdatePersonalInformation, kFirstPassEnd, calculation);

  TSingleGroup& sa100 = *calculation.Forms.SA100;
  Amount reclaimed = 0;
  if (sa100.SumList({kBroughtBackPayments, kCarriedBackPayments}) > 0) {
    reclaimed = SecondPassSaving(calculation, steps, makeCopy);
  }
  SetCalculatedNumber(sa100, kPensionReliefReclaimed, false, reclaimed);

  RunSteps(steps, kClosingStart, kClosingEnd, calculation);
  if (audit != nullptr) audit->ValidateReturn(calculation.Client);
}
