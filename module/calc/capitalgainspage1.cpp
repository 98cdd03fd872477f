// The totals of page CG1, boxes F1 to F7, from its rows of quoted shares.
#include <string>

#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/capitalgainslosses.h"
#include "module/calc/capitalgainspages.h"
#include "module/calc/copyaccess.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_capitalgainspage1 {

using namespace cg1;

// F7 gives the losses brought forward only from this amount of gains: the
// year's annual exempt amount, fixed on the page.
constexpr Amount kLossesBroughtForwardFrom = 7700 * kAmountScale;

struct TRowTotals {
  Amount Gains = 0;
  Amount Losses = 0;  // zero or negative
};

TRowTotals AddUpRows(TExpandingGroup& rows) {
  TRowTotals totals;
  for (std::int32_t i = 0; i < rows.GetRowCount(); ++i) {
    TSingleGroup& row = *rows.GetRow(i);
    // A row whose further information says "clogged" is counted apart.
    if (IsCloggedText(row.GetText(cg1row::kFurtherInformation))) continue;
    const Amount gain = row.GetNumber(cg1row::kGain);
    if (gain > 0) {
      totals.Gains += gain;
    } else {
      totals.Losses += gain;
    }
  }
  return totals;
}

Amount Magnitude(Amount value) { return value < 0 ? -value : value; }

// F4 to F7: income losses, then losses brought forward down to the annual
// exempt amount.
void SetLossesAgainstGains(TCalculation& calc, TSingleGroup& page) {
  const TRet2003Forms& f = calc.Forms;
  const Amount net = page.GetNumber(kNet);
  const Amount incomeLosses = f.SAChecklist->GetNumber(cgchecklist::kIncomeLosses);
  // Without income losses F4 holds none, rather than a figure of an earlier run.
  SetCalculatedNumber(page, kIncomeLosses, false, incomeLosses > 0 ? MinCurrency(net, incomeLosses) : 0);
  page.SetNumber(kAfterIncomeLosses, net - page.GetNumber(kIncomeLosses));
  const Amount afterIncomeLosses = page.GetNumber(kAfterIncomeLosses);
  TSingleGroup& summary = PageCopy(*f.SA108Page8, 0);
  const Amount broughtForward = f.SAChecklist->GetNumber(cgchecklist::kLossesBroughtForward) +
                                summary.GetNumber(cgsummary::kBroughtForwardBox815) +
                                summary.GetNumber(cgsummary::kBroughtForwardBox818);
  const Amount used =
      MinCurrency(NonNegativeCurrency(afterIncomeLosses - calc.Constants.AnnualExemptAmount), broughtForward);
  SetCalculatedNumber(page, kLossesBroughtForward, false, used > 0 ? used : 0);
  page.SetNumber(kTaxable, afterIncomeLosses >= kLossesBroughtForwardFrom
                               ? NonNegativeCurrency(afterIncomeLosses - page.GetNumber(kLossesBroughtForward))
                               : NonNegativeCurrency(afterIncomeLosses));
}

}  // namespace calc_capitalgainspage1
}  // namespace

void CalculateCapitalGainsPage1(TCalculation& calc) {
  using namespace calc_capitalgainspage1;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& page = *f.SA108P1;
  TExpandingGroup& rows = *f.SA108P1Table;
  if (rows.CountChangedRows() == 0) {
    page.ClearNumberRange(kGains, kTaxable);
    return;
  }
  EnsureCapitalGainsSummaryCopy(*f.SA108Page8);
  const TRowTotals totals = AddUpRows(rows);
  const Amount keptApart = RoundToPenny(-KeptApartTotal(*f.SA108MasterTable));
  page.SetNumber(kGains, NonNegativeCurrency(totals.Gains));
  page.SetNumber(kLosses, NonNegativeCurrency(Magnitude(keptApart + totals.Losses)));
  page.SetNumber(kNet, page.GetNumber(kGains) - page.GetNumber(kLosses));
  if (page.GetNumber(kNet) > 0) {
    SetLossesAgainstGains(calc, page);
  } else {
    page.ClearNumberRange(kIncomeLosses, kTaxable);
  }
}
