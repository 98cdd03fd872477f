/*
 * Computes one class 4 contribution for all the businesses together and places it on a single
 * business page. Control runs in three steps: the business table is rebuilt from the
 * self-employment, Lloyd's and partnership pages, the working sheet turns the table's total into
 * the contributions due, and these go back to the pages. The steps share the table and the sheet,
 * not local values, so each relies on the one before. Field maps, one per kind of page, let the
 * same code serve all three.
 */
#include "module/calc/class4.h"

#include <string>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/businessestable.h"
#include "module/calc/fields/ir220.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_class4 {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// BusinessesTable: text 0 the business; numbers 0 the taxable profit,
// 1 the adjustment on change of basis, 2 the other adjustments, 3 their
// total, 4 the profit after adjustments.
constexpr std::int32_t kName = BusinessesTable::kBusinessText, kProfit = BusinessesTable::kTaxableProfitOrShareOfProfit,
                       kChangeOfBasis = BusinessesTable::kAdjustmentOnChangeOfBasis,
                       kOtherAdjustments = BusinessesTable::kOtherAdjustments,
                       kAdjustments = BusinessesTable::kTotalAdjustments,
                       kAdjustedProfit = BusinessesTable::kProfitsAfterAdjustments;

// IR220 numbers.
constexpr std::int32_t kTotalProfits = IR220::kTotalBusinessProfits,
                       kUserAdjustments = IR220::kAdjustmentsToTotalBusinessProfits,
                       kChargeableProfits = IR220::kChargeableProfits, kThreshold = IR220::kExemptThreshold,
                       kAmountChargeable = IR220::kAmountChargeable, kContributions = IR220::kClass4ContributionsDue;

// Where a business page keeps its figures for the table, its exception box
// and the two class 4 boxes written back.
struct TBusinessFields {
  // Field numbers, not amounts. A negative ChangeOfBasis means that the page has no such box, and
  // AddBusinessRow then enters 0 without reading the page.
  std::int32_t Profit, ChangeOfBasis, OtherAdjustments, Exception, AdjustmentsBox, ContributionsBox;
};
constexpr TBusinessFields kSelfEmployment{SA103::kBox3_92,       SA103::kBox3_82, SA103::kAdjustmentForClass4Purposes,
                                          SA103::kBox3_94Choice, SA103::kBox3_95, SA103::kBox3_96};
// Lloyd's has no adjustment on change of basis.
constexpr TBusinessFields kLloyds{
    SA103L::kBox3L_91, -1, SA103L::kTotalOfNumbers92And93, SA103L::kBox3L_92Choice, SA103L::kBox3L_93,
    SA103L::kBox3L_94};
constexpr TBusinessFields kPartnership{SA104::kBox4_22,       SA104::kBox4_12A, SA104::kTotalOfNumbers87To89,
                                       SA104::kBox4_23Choice, SA104::kBox4_24,  SA104::kBox4_25};

// The highest number field of SA103L that decides whether the page is in use.
constexpr std::int32_t kLloydsLastUsedField = SA103L::kBox3L_94;

// Appends one business and derives its adjusted profit within the row. Adjustments are subtracted:
// a profit of 20,000 with 1,000 for change of basis and 500 of others has a total of 1,500 and
// leaves 18,500. A negative adjustment raises the profit.
void AddBusinessRow(TExpandingGroup& table, TSingleGroup& page, const TBusinessFields& fields,
                    const std::string& name) {
  TSingleGroup& row = *table.GetRow(table.AddRow());
  SetCalculatedText(row, kName, name);
  SetCalculatedNumber(row, kProfit, false, page.GetNumber(fields.Profit));
  const Amount changeOfBasis = fields.ChangeOfBasis < 0 ? 0 : page.GetNumber(fields.ChangeOfBasis);
  SetCalculatedNumber(row, kChangeOfBasis, false, changeOfBasis);
  SetCalculatedNumber(row, kOtherAdjustments, false, page.GetNumber(fields.OtherAdjustments));
  // Sums the two columns just written, so it must follow them, and the adjusted profit must follow
  // it.
  SetCalculatedNumber(row, kAdjustments, false, row.SumRange(kChangeOfBasis, kOtherAdjustments));
  SetCalculatedNumber(row, kAdjustedProfit, false, row.GetNumber(kProfit) - row.GetNumber(kAdjustments));
}

void FillBusinessesTable(const TRet2003Forms& f) {
  TExpandingGroup& table = *f.BusinessesTable;
  // Old rows go first; otherwise each run would append the businesses again and the total would
  // grow.
  table.SetRowCount(0);
  for (std::int32_t i = 0; i < f.SA103->GetCopyCount(); ++i) {
    TSingleGroup& page = PageCopy(*f.SA103, i);
    AddBusinessRow(table, page, kSelfEmployment, page.GetText(SA103::kBox3_1Text));
  }
  TSingleGroup& lloyds = *f.SA103L;
  // The row follows the page's own figures: box 3L.93 is written back below
  // from this table, so deciding on it would add the row on the next run.
  if (lloyds.GetNumber(kLloyds.Profit) != 0 || lloyds.GetNumber(kLloyds.OtherAdjustments) != 0) {
    AddBusinessRow(table, lloyds, kLloyds, "Lloyds");
  }
  // Partnerships are named by position, counted from 1: copy 0 becomes "Partnership 1".
  for (std::int32_t i = 0; i < f.SA104->GetCopyCount(); ++i) {
    AddBusinessRow(table, PageCopy(*f.SA104, i), kPartnership, "Partnership " + std::to_string(i + 1));
  }
}

// Fills the sheet from top to bottom, each figure read back by the next. The user's adjustments
// are only read here, so a new run keeps them.
void FillWorkingSheet(TCalculation& calc) {
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sheet = *calc.Forms.IR220;
  // The column sum sets a loss in one business against the profits of the others.
  SetCalculatedNumber(sheet, kTotalProfits, false, calc.Forms.BusinessesTable->SumColumn(kAdjustedProfit));
  SetCalculatedNumber(sheet, kChargeableProfits, false,
                      sheet.GetNumber(kTotalProfits) - sheet.GetNumber(kUserAdjustments));
  SetCalculatedNumber(sheet, kThreshold, false, k.Class4LowerProfitsLimit);
  // Profits below the limit give 0, not a negative amount. With a limit of 4,000 and a rate of
  // 0.07, chargeable profits of 10,000 leave 6,000 and contributions of 420.00.
  SetCalculatedNumber(sheet, kAmountChargeable, false,
                      NonNegativeCurrency(sheet.GetNumber(kChargeableProfits) - k.Class4LowerProfitsLimit));
  const Amount due = RoundToPenny(MultiplyCurrency(sheet.GetNumber(kAmountChargeable), k.Class4Rate));
  // The year's maximum caps the contributions of all businesses together, not of each one.
  SetCalculatedNumber(sheet, kContributions, false, MinCurrency(k.Class4MaximumContributions, due));
}

// The class 4 boxes of one business: 0 when it is excepted (or an earlier
// business took the contributions), else the adjustments and the
// contributions of all the businesses.
class TWriteBack {
 public:
  // Takes both totals when built, so it may be created only after the table and the sheet are
  // filled. The adjustments are the other adjustments alone, without those on change of basis.
  explicit TWriteBack(const TRet2003Forms& f)
      : adjustments_(f.BusinessesTable->SumColumn(kOtherAdjustments)),
        contributions_(f.IR220->GetNumber(kContributions)) {}

  // Both boxes are written in either case. The zeros matter: they wipe an earlier run's result,
  // which the tests for later businesses would otherwise find.
  void Write(TSingleGroup& page, const TBusinessFields& fields, bool excepted) {
    SetRewrittenNumber(page, fields.AdjustmentsBox, excepted ? 0 : adjustments_);
    SetRewrittenNumber(page, fields.ContributionsBox, excepted ? 0 : contributions_);
  }

 private:
  Amount adjustments_, contributions_;
};

bool Excepted(TSingleGroup& page, const TBusinessFields& fields) { return page.GetChoice(fields.Exception) == 1; }

// Offers the contributions to the self-employment pages first, then to Lloyd's, then to the
// partnerships. Whether they are already taken is read from the contributions boxes written so
// far, so the order of the three parts and of the copies within them must stay. If copy 0 is
// excepted it gets 0, and copy 1 finds nothing before it and takes the amount.
void WriteBack(const TRet2003Forms& f) {
  TWriteBack writer(f);
  TMultiSingle& selfEmployment = *f.SA103;
  for (std::int32_t i = 0; i < selfEmployment.GetCopyCount(); ++i) {
    TSingleGroup& page = PageCopy(selfEmployment, i);
    writer.Write(
        page, kSelfEmployment,
        Excepted(page, kSelfEmployment) || EarlierCopyHasAmount(selfEmployment, kSelfEmployment.ContributionsBox, i));
  }
  TSingleGroup& lloyds = *f.SA103L;
  // A Lloyd's page whose number fields sum to 0 is left alone, so an unused page does not receive
  // the contributions.
  if (lloyds.SumRange(SA103L::kBox3L_1, kLloydsLastUsedField) != 0) {
    writer.Write(lloyds, kLloyds,
                 Excepted(lloyds, kLloyds) || selfEmployment.SumField(kSelfEmployment.ContributionsBox) != 0);
  }
  // The last in line: a partnership gets the amount only if no self-employment page, no Lloyd's
  // page and no earlier partnership holds one.
  for (std::int32_t i = 0; i < f.SA104->GetCopyCount(); ++i) {
    TSingleGroup& page = PageCopy(*f.SA104, i);
    writer.Write(page, kPartnership,
                 Excepted(page, kPartnership) || selfEmployment.SumField(kSelfEmployment.ContributionsBox) != 0 ||
                     lloyds.GetNumber(kLloyds.ContributionsBox) != 0 ||
                     EarlierCopyHasAmount(*f.SA104, kPartnership.ContributionsBox, i));
  }
}

}  // namespace calc_class4
}  // namespace

bool EarlierCopyHasAmount(TMultiSingle& form, std::int32_t field, std::int32_t copy) {
  // Copy 0 has nothing before it and gives false. Boxes holding 0 do not count, so an excepted
  // page leaves the contributions open to the next.
  for (std::int32_t i = 0; i < copy; ++i) {
    if (PageCopy(form, i).GetNumber(field) > 0) return true;
  }
  return false;
}

void CalculateClass4NIC(TCalculation& calc) {
  using namespace calc_class4;
  // The order is fixed: the sheet sums the table, and the write-back reads both.
  FillBusinessesTable(calc.Forms);
  FillWorkingSheet(calc);
  WriteBack(calc.Forms);
}
