#include "module/calc/foreignpages.h"

#include <cstdint>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "module/calc/amountsteps.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa106foreigninterestetctable.h"
#include "module/calc/fields/sa106foreignlandandpropertytable.h"
#include "module/calc/fields/sa106foreignpensiontable.h"
#include "module/calc/fields/sa106incomefromlandetcabroadtable.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa106page4.h"
#include "module/calc/fields/sa106page5.h"
#include "module/calc/fields/sa106wslifeinsurance.h"
#include "module/calc/fields/sa106wslifeinsurancetable.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_foreignpages {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// "See foreign page 5": the country of the land and property row when the
// profits come from more than one property.
constexpr std::int32_t kSeeForeignPage5String = 41;

// Columns of the tables of income with a UK tax column (land and property,
// premiums, trusts, dividend income, pensions), where the land and property
// table keeps them.
constexpr std::int32_t kGross = SA106ForeignLandAndPropertyTable::kAmountBeforeTax;
constexpr std::int32_t kUKTax = SA106ForeignLandAndPropertyTable::kUKTax;
constexpr std::int32_t kForeignTax = SA106ForeignLandAndPropertyTable::kForeignTax;
constexpr std::int32_t kChargeable = SA106ForeignLandAndPropertyTable::kAmountChargeable;
constexpr std::int32_t kPensionExempt = SA106ForeignPensionTable::kExemptAmount;
// Columns of the tables without one (interest, dividends, benefits), where
// the interest table keeps them.
constexpr std::int32_t kPlainForeignTax = SA106ForeignInterestEtcTable::kForeignTax;
constexpr std::int32_t kPlainChargeable = SA106ForeignInterestEtcTable::kAmountChargeable;
constexpr std::int32_t kCountry = SA106ForeignLandAndPropertyTable::kCountryText;  // text

// The claim tick of a table: choice 1, or choice 0 where the table has no
// remittance column.
constexpr std::int32_t kClaimTick = SA106ForeignInterestEtcTable::kTaxCreditReliefClaimedChoice;
constexpr std::int32_t kClaimTickFirst = SA106ForeignLandAndPropertyTable::kTaxCreditReliefClaimedChoice;

// SA106Page4: one property abroad.
namespace page4 {
constexpr std::int32_t kRents = SA106Page4::kBox6_11;
constexpr std::int32_t kExpensesFirst = SA106Page4::kBox6_12, kExpensesLast = SA106Page4::kBox6_17,
                       kExpenses = SA106Page4::kBox6_18, kNetProfit = SA106Page4::kBox6_19;
constexpr std::int32_t kAdjustmentsFirst = SA106Page4::kBox6_20, kAdjustmentsLast = SA106Page4::kBox6_21,
                       kAdjustments = SA106Page4::kBox6_22;
constexpr std::int32_t kAllowancesFirst = SA106Page4::kBox6_23, kAllowancesLast = SA106Page4::kBox6_24,
                       kAllowances = SA106Page4::kBox6_25;
constexpr std::int32_t kProfit = SA106Page4::kBox6_26, kLoss = SA106Page4::kBox6_27,
                       kForeignTaxPaid = SA106Page4::kForeignTaxPaidOnTheIncome;
constexpr std::int32_t kCountryText = SA106Page4::kCountryThePropertyIsInText;
constexpr std::int32_t kFurnishedHolidayLetting = SA106Page4::kBox6_11BChoice;  // kept off page 5's table
constexpr std::int32_t kClaimsRelief = SA106Page4::kYouClaimTaxCreditReliefForChoice;
}  // namespace page4

// SA106Page5 and its table of lettings abroad.
namespace page5 {
constexpr std::int32_t kProfitOrLoss = SA106Page5::kBox6_28, kAdjustments = SA106Page5::kBox6_29,
                       kAdjusted = SA106Page5::kBox6_30, kAdjustedLoss = SA106Page5::kBox6_31;
constexpr std::int32_t kSingleForeignTax = SA106Page5::kBox6_32;
constexpr std::int32_t kTableProfits = SA106Page5::kBox6_33, kLossesBroughtForward = SA106Page5::kBox6_34,
                       kTaxable = SA106Page5::kBox6_35;
constexpr std::int32_t kTableForeignTax = SA106Page5::kBox6_36, kTableChargeable = SA106Page5::kBox6_37,
                       kLossCarriedForward = SA106Page5::kBox6_38;
constexpr std::int32_t kOwnLossesBroughtForward = SA106Page5::kLossesBroughtForwardOnPropertyAbroad;
// Columns of the lettings table.
constexpr std::int32_t kRowProfit = SA106IncomeFromLandEtcAbroadTable::kTaxableProfitOrLoss,
                       kRowForeignTax = SA106IncomeFromLandEtcAbroadTable::kForeignTax,
                       kRowChargeable = SA106IncomeFromLandEtcAbroadTable::kAmountChargeable;
constexpr std::int32_t kRowClaim = SA106IncomeFromLandEtcAbroadTable::kTaxCreditReliefClaimedChoice;
}  // namespace page5

// SA106Page2 totals.
namespace page2 {
constexpr std::int32_t kUKTax = SA106Page2::kBox6_3, kChargeable = SA106Page2::kBox6_4,
                       kDividendUKTax = SA106Page2::kBox6_3A, kDividendChargeable = SA106Page2::kBox6_4A;
constexpr std::int32_t kSinglePolicyYears = SA106Page2::kBox6_6, kPolicyTax = SA106Page2::kBox6_7,
                       kPolicyGains = SA106Page2::kBox6_8;
}  // namespace page2

// SA106WSLifeInsurance and its table of policies.
constexpr std::int32_t kPolicyTaxColumn = SA106WSLifeInsuranceTable::kTaxTreatedAsPaid,
                       kPolicyYearsColumn = SA106WSLifeInsuranceTable::kNumberOfYears,
                       kPolicyGainColumn = SA106WSLifeInsuranceTable::kAmountOfGain;
constexpr std::int32_t kPolicyTaxTotal = SA106WSLifeInsurance::kTaxTreatedAsPaidOnGains,
                       kPolicyGainTotal = SA106WSLifeInsurance::kGainsOnForeignLifePoliciesAll;

// SAChecklist choices of the foreign pages.
namespace checklist {
constexpr std::int32_t kForeignPages = SAChecklist::kForeignPagesChoice;
constexpr std::int32_t kInterest = SAChecklist::kForeignInterestAndOtherSavingsIncomeChoice,
                       kDividends = SAChecklist::kForeignDividendsChoice,
                       kPensions = SAChecklist::kOverseasPensionsChoice,
                       kBenefits = SAChecklist::kOverseasBenefitsChoice;
constexpr std::int32_t kProperty = SAChecklist::kLandAndPropertyAbroadChoice,
                       kTrusts = SAChecklist::kIncomeFromOverseasTrustsChoice,
                       kLifePolicies = SAChecklist::kGainsOnForeignLifePoliciesChoice,
                       kReliefOnOtherPages = SAChecklist::kTaxCreditReliefOnIncomeChargedChoice;
}  // namespace checklist

bool HasChangedRows(TExpandingGroup& table) { return table.CountChangedRows() > 0; }
bool IsTicked(TSingleGroup& row, std::int32_t tick) { return row.GetChoice(tick) == kTicked; }

TSingleGroup& PageCopy(TMultiSingle& form, std::int32_t copy) {
  auto* page = AsPage(form.GetCopy(copy));
  if (page == nullptr) throw EInvalidFormNo();
  return *page;
}

// The profit of a property, or its loss as a negative amount.
Amount ProfitOrLoss(TSingleGroup& page) {
  const Amount profit = page.GetNumber(page4::kProfit);
  return profit > 0 ? profit : -page.GetNumber(page4::kLoss);
}

// Writes D into the first field when it is not negative, its size into the
// second otherwise; the other field gets 0.
void SplitGainAndLoss(TSingleGroup& group, std::int32_t gainField, std::int32_t lossField, Amount d) {
  group.SetNumber(gainField, d >= 0 ? d : 0);
  group.SetNumber(lossField, d >= 0 ? 0 : -d);
}

// The amount chargeable of each row of a table without a UK tax column;
// the total of the positive ones.
Amount ChargeablePlainRows(TExpandingGroup& table, std::int32_t tick) {
  Amount total = 0;
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    TSingleGroup& row = *table.GetRow(i);
    row.SetNumber(kPlainChargeable,
                  ChargeableAmount(IsTicked(row, tick), row.GetNumber(kPlainForeignTax), row.GetNumber(kGross)));
    AddIfPositive(total, row.GetNumber(kPlainChargeable));
  }
  return total;
}

// Page 1: interest and dividends. Its boxes take the whole column, losses
// included.
void CalculatePage1(const TRet2003Forms& f) {
  ChargeablePlainRows(*f.SA106ForeignInterestEtcTable, kClaimTick);
  ChargeablePlainRows(*f.SA106ForeignDividendsTable, kClaimTick);
  f.SA106Page1->SetNumber(SA106Page1::kBox6_1, f.SA106ForeignInterestEtcTable->SumColumn(kPlainChargeable));
  f.SA106Page1->SetNumber(SA106Page1::kBox6_2, f.SA106ForeignDividendsTable->SumColumn(kPlainChargeable));
}

// Page 4: each property's expenses, adjustments and profit or loss.
void CalculatePage4Copy(TSingleGroup& g) {
  using namespace page4;
  g.SetNumber(kExpenses, g.SumRange(kExpensesFirst, kExpensesLast));
  g.SetNumber(kNetProfit, g.GetNumber(kRents) - g.GetNumber(kExpenses));
  g.SetNumber(kAdjustments, g.SumRange(kAdjustmentsFirst, kAdjustmentsLast));
  g.SetNumber(kAllowances, g.SumRange(kAllowancesFirst, kAllowancesLast));
  SplitGainAndLoss(g, kProfit, kLoss, g.GetNumber(kAdjustments) + g.GetNumber(kNetProfit) - g.GetNumber(kAllowances));
}

void ClearSingleProperty(TSingleGroup& f5) { f5.ClearNumberRange(page5::kProfitOrLoss, page5::kSingleForeignTax); }

// One property: its figures go straight into page 5's boxes, not the table.
void FillSingleProperty(TSingleGroup& f5, TSingleGroup& g, TExpandingGroup& lettings) {
  using namespace page5;
  f5.SetNumber(kProfitOrLoss, ProfitOrLoss(g));
  SetCalculatedNumber(f5, kAdjustments, false, g.GetNumber(page4::kAdjustments));
  SplitGainAndLoss(f5, kAdjusted, kAdjustedLoss, f5.GetNumber(kProfitOrLoss) - f5.GetNumber(kAdjustments));
  g.UnlinkGroup(lettings);
}

// Several properties: one row of the lettings table for each property that
// is not a furnished holiday letting.
void FillLettingsTable(TMultiSingle& page4s, TExpandingGroup& lettings) {
  for (std::int32_t c = 0; c < page4s.GetCopyCount(); ++c) {
    TSingleGroup& g = PageCopy(page4s, c);
    if (g.GetChoice(page4::kFurnishedHolidayLetting) != 0) {
      g.UnlinkGroup(lettings);
      continue;
    }
    TSingleGroup& row = *g.GetOrAddLinkedRow(lettings);
    row.SetText(kCountry, g.GetText(page4::kCountryText));
    row.SetNumber(page5::kRowProfit, ProfitOrLoss(g));
    row.SetNumber(page5::kRowForeignTax, g.GetNumber(page4::kForeignTaxPaid));
    row.SetChoice(page5::kRowClaim, g.GetChoice(page4::kClaimsRelief));
  }
}

// The amount chargeable of each letting.
void ChargeableLettings(TExpandingGroup& lettings) {
  for (std::int32_t i = 0; i < lettings.GetRowCount(); ++i) {
    TSingleGroup& row = *lettings.GetRow(i);
    const Amount profit = row.GetNumber(page5::kRowProfit);
    row.SetNumber(page5::kRowChargeable,
                  IsTicked(row, page5::kRowClaim) ? profit : profit - row.GetNumber(page5::kRowForeignTax));
  }
}

// Page 5 from the copies of page 4.
void CalculatePage5(const TRet2003Forms& f) {
  using namespace page5;
  TSingleGroup& f5 = *f.SA106Page5;
  TExpandingGroup& lettings = *f.SA106IncomeFromLandEtcAbroadTable;
  TMultiSingle& page4s = *f.SA106Page4;
  const std::int32_t copies = page4s.GetCopyCount();
  if (copies == 1) {
    FillSingleProperty(f5, PageCopy(page4s, 0), lettings);
  } else {
    ClearSingleProperty(f5);
    if (copies > 1) FillLettingsTable(page4s, lettings);
  }
  // Whatever the number of properties, a letting no property gives leaves
  // the table, so the figures of a property removed (or now alone) never
  // stay on page 5.
  lettings.DeleteRowsNotLinkedTo(&page4s);
  ChargeableLettings(lettings);
  f5.SetNumber(kTableProfits, lettings.SumColumn(kRowProfit));
  SetCalculatedNumber(f5, kLossesBroughtForward, false, copies < 2 ? 0 : f5.GetNumber(kOwnLossesBroughtForward));
  f5.SetNumber(kTableForeignTax, lettings.SumColumn(kRowForeignTax));
  f5.SetNumber(kTableChargeable, lettings.SumColumn(kRowChargeable));
  SplitGainAndLoss(f5, kTaxable, kLossCarriedForward,
                   f5.GetNumber(kTableProfits) - f5.GetNumber(kLossesBroughtForward));
}

// Page 5's result as the first row of the land and property table.
void FillLandAndPropertyRow(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& table = *f.SA106ForeignLandAndPropertyTable;
  TSingleGroup& f5 = *f.SA106Page5;
  const std::int32_t copies = f.SA106Page4->GetCopyCount();
  if (copies == 0) {
    table.SetRowCount(0);
    return;
  }
  if (table.GetRowCount() == 0) table.AddRow();
  TSingleGroup& row = *table.GetRow(0);
  if (copies == 1) {
    const Amount profit = f5.GetNumber(page5::kAdjusted);
    const Amount foreignTax = f5.GetNumber(page5::kSingleForeignTax);
    SetCalculatedText(row, kCountry, PageCopy(*f.SA106Page4, 0).GetText(page4::kCountryText));
    SetCalculatedNumber(row, kGross, false, profit);
    SetCalculatedNumber(row, kForeignTax, false, foreignTax);
    // The same amount chargeable as every row of the table gets below.
    SetCalculatedNumber(row, kChargeable, false, ChargeableAmount(IsTicked(row, kClaimTickFirst), foreignTax, profit));
  } else {
    SetCalculatedText(row, kCountry, calc.Client.Definitions().GetModuleString(kSeeForeignPage5String));
    SetCalculatedNumber(row, kGross, false, f5.GetNumber(page5::kTaxable));
    SetCalculatedNumber(row, kForeignTax, false, f5.GetNumber(page5::kTableForeignTax));
    SetCalculatedNumber(row, kChargeable, false, f5.GetNumber(page5::kTableChargeable));
  }
}

struct Page2Totals {
  Amount UKTax = 0;
  Amount Chargeable = 0;
  Amount DividendUKTax = 0;
  Amount DividendChargeable = 0;
};

// The rows of a table with a UK tax column: their amounts chargeable, and
// the UK tax and chargeable totals.
void ChargeableTaxedRows(TExpandingGroup& table, std::int32_t tick, Amount& ukTax, Amount& chargeable) {
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    TSingleGroup& row = *table.GetRow(i);
    row.SetNumber(kChargeable,
                  ChargeableAmount(IsTicked(row, tick), row.GetNumber(kForeignTax), row.GetNumber(kGross)));
    AddIfPositive(ukTax, row.GetNumber(kUKTax));
    AddIfPositive(chargeable, row.GetNumber(kChargeable));
  }
}

void ChargeablePensionRows(TExpandingGroup& table, Page2Totals& totals) {
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    TSingleGroup& row = *table.GetRow(i);
    row.SetNumber(kChargeable, ChargeableAmountLessExempt(IsTicked(row, kClaimTick), row.GetNumber(kPensionExempt),
                                                          row.GetNumber(kForeignTax), row.GetNumber(kGross)));
    AddIfPositive(totals.UKTax, row.GetNumber(kUKTax));
    AddIfPositive(totals.Chargeable, row.GetNumber(kChargeable));
  }
}

// The amounts chargeable and the totals of page 2, positive amounts only.
void CalculatePage2(const TRet2003Forms& f) {
  Page2Totals t;
  t.Chargeable += ChargeablePlainRows(*f.SA106ForeignDividendsInterestTable, kClaimTick);
  t.Chargeable += ChargeablePlainRows(*f.SA106ForeignBenefitsTable, kClaimTick);
  ChargeablePensionRows(*f.SA106ForeignPensionTable, t);
  ChargeableTaxedRows(*f.SA106ForeignLandAndPropertyTable, kClaimTickFirst, t.UKTax, t.Chargeable);
  ChargeableTaxedRows(*f.SA106ForeignChargeablePremiumsTable, kClaimTick, t.UKTax, t.Chargeable);
  ChargeableTaxedRows(*f.SA106ForeignTrustInterestTable, kClaimTickFirst, t.UKTax, t.Chargeable);
  ChargeableTaxedRows(*f.SA106ForeignDividendIncomeTable, kClaimTickFirst, t.DividendUKTax, t.DividendChargeable);
  TSingleGroup& p2 = *f.SA106Page2;
  p2.SetNumber(page2::kUKTax, t.UKTax);
  p2.SetNumber(page2::kChargeable, t.Chargeable);
  p2.SetNumber(page2::kDividendUKTax, t.DividendUKTax);
  p2.SetNumber(page2::kDividendChargeable, t.DividendChargeable);
}

// Gains on foreign life policies.
void CalculateLifePolicies(const TRet2003Forms& f) {
  TSingleGroup& w = *f.SA106WSLifeInsurance;
  TExpandingGroup& policies = *f.SA106WSLifeInsuranceTable;
  w.SetNumber(kPolicyTaxTotal, policies.SumColumn(kPolicyTaxColumn));
  w.SetNumber(kPolicyGainTotal, policies.SumColumn(kPolicyGainColumn));
  policies.AddRowIfLastUsed({kPolicyTaxColumn, kPolicyYearsColumn, kPolicyGainColumn}, {}, {});
  TSingleGroup& p2 = *f.SA106Page2;
  // The number of years goes on the return only for a single policy.
  const bool singlePolicy = policies.CountChangedRows() == 1;
  SetCalculatedNumber(p2, page2::kSinglePolicyYears, false, singlePolicy ? policies.SumColumn(kPolicyYearsColumn) : 0);
  SetCalculatedNumber(p2, page2::kPolicyTax, false, w.GetNumber(kPolicyTaxTotal));
  SetCalculatedNumber(p2, page2::kPolicyGains, false, w.GetNumber(kPolicyGainTotal));
}

// Page 3's ticks of listed relief claims.
void CalculatePage3(const TRet2003Forms& f) {
  f.SA106Page3->SetChoice(SA106Page3::kIncomeOnWhichYouClaimTaxChoice, OneWhen(HasChangedRows(*f.SA106TCRIncomeTable)));
  f.SA106Page3->SetChoice(SA106Page3::kCapitalGainsOnWhichYouClaimChoice,
                          OneWhen(HasChangedRows(*f.SA106TCRCapitalGainsTable)));
}

// The checklist's foreign indicators.
void SetForeignChecklist(TCalculation& calc) {
  using namespace checklist;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& list = *f.SAChecklist;
  list.SetChoice(kInterest, OneWhen(HasChangedRows(*f.SA106ForeignInterestEtcTable)));
  list.SetChoice(kDividends, OneWhen(HasChangedRows(*f.SA106ForeignDividendsTable)));
  list.SetChoice(kPensions, OneWhen(HasChangedRows(*f.SA106ForeignPensionTable)));
  list.SetChoice(kBenefits, OneWhen(HasChangedRows(*f.SA106ForeignBenefitsTable)));
  list.SetChoice(kProperty, OneWhen(calc.Client.CountFormCopiesInUse(SA106Page4::kForm) > 0));
  list.SetChoice(kTrusts, OneWhen(HasChangedRows(*f.SA106ForeignTrustInterestTable) ||
                                  HasChangedRows(*f.SA106ForeignDividendIncomeTable)));
  list.SetChoice(kLifePolicies, OneWhen(HasChangedRows(*f.SA106WSLifeInsuranceTable)));
  list.SetChoice(kReliefOnOtherPages, OneWhen(HasChangedRows(*f.SA106TCRIncomeTable)));
  bool any = false;
  for (std::int32_t indicator = kInterest; indicator <= kReliefOnOtherPages; ++indicator) {
    any = any || list.GetChoice(indicator) == 1;
  }
  list.SetChoice(kForeignPages, OneWhen(any));
}

}  // namespace calc_foreignpages
}  // namespace

Amount ChargeableAmount(bool claim, Amount foreignTax, Amount gross) { return claim ? gross : gross - foreignTax; }

Amount ChargeableAmountLessExempt(bool claim, Amount exempt, Amount foreignTax, Amount gross) {
  return ChargeableAmount(claim, foreignTax, gross - exempt);
}

void CalculateForeign(TCalculation& calc) {
  using namespace calc_foreignpages;
  const TRet2003Forms& f = calc.Forms;
  CalculatePage1(f);
  for (std::int32_t c = 0; c < f.SA106Page4->GetCopyCount(); ++c) CalculatePage4Copy(PageCopy(*f.SA106Page4, c));
  CalculatePage5(f);
  FillLandAndPropertyRow(calc);
  CalculatePage2(f);
  CalculateLifePolicies(f);
  CalculatePage3(f);
  SetForeignChecklist(calc);
}
