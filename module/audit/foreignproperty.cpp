// Land and property abroad: every copy of foreign page 4 (one property
// each), then page 5's lettings table, its boxes for one property or for
// several, and its additional information.
#include <algorithm>
#include <array>
#include <cstdint>

#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
#include "module/audit/foreign.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa106incomefromlandetcabroadtable.h"
#include "module/calc/fields/sa106page4.h"
#include "module/calc/fields/sa106page5.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_foreignproperty {

using namespace auditgroup;

// Box4 and Box5 run at compile time only, so a handle can be made just from a constant index.
consteval TFieldHandle Box4(std::int32_t index) { return AmountField(SA106Page4, index); }
consteval TFieldHandle Box5(std::int32_t index) { return AmountField(SA106Page5, index); }

constexpr TFieldHandle kAddressFirst = TextField(SA106Page4, fields::SA106Page4::kAddressOfThePropertyFirstLineText);
constexpr TFieldHandle kAddressSecond = TextField(SA106Page4, fields::SA106Page4::kAddressOfThePropertySecondLineText);
constexpr TFieldHandle kOffLettingsTable = ChoiceField(SA106Page4, fields::SA106Page4::kBox6_11BChoice);  // 6.11B
constexpr TFieldHandle kGreenAllowances = ChoiceField(SA106Page4, fields::SA106Page4::kBox6_23AChoice);   // 6.23A
constexpr TFieldHandle kIncome = Box4(fields::SA106Page4::kBox6_11);                                      // 6.11
constexpr TFieldHandle kExpenditure = Box4(fields::SA106Page4::kBox6_18);                                 // 6.18
constexpr TFieldHandle kNetProfit = Box4(fields::SA106Page4::kBox6_19);                                   // 6.19
constexpr TFieldHandle kPrivateUse = Box4(fields::SA106Page4::kBox6_20);                                  // 6.20
constexpr TFieldHandle kOtherAdditions = Box4(fields::SA106Page4::kBox6_21);                              // 6.21
constexpr TFieldHandle kAdditions = Box4(fields::SA106Page4::kBox6_22);                                   // 6.22
constexpr TFieldHandle kCapitalAllowances = Box4(fields::SA106Page4::kBox6_23);                           // 6.23
constexpr TFieldHandle kWearAndTear = Box4(fields::SA106Page4::kBox6_24);                                 // 6.24
constexpr TFieldHandle kDeductions = Box4(fields::SA106Page4::kBox6_25);                                  // 6.25
constexpr TFieldHandle kAdjustedProfit = Box4(fields::SA106Page4::kBox6_26);                              // 6.26
constexpr TFieldHandle kAdjustedLoss = Box4(fields::SA106Page4::kBox6_27);                                // 6.27
// The expense boxes are summed as one run of field indexes and compared with box 6.18, so a field
// placed between them would join the total.
constexpr std::int32_t kExpensesFirst = fields::SA106Page4::kBox6_12, kExpensesLast = fields::SA106Page4::kBox6_17;
// What makes a copy used: an amount from box 6.11 to 6.27, or a text from the
// address's first line to the country.
constexpr std::int32_t kFirstCheckedAmount = fields::SA106Page4::kBox6_11,
                       kLastCheckedAmount = fields::SA106Page4::kBox6_27;
// The text range starts at the address's first line and is walked index by index, so it relies on
// the address and country fields lying together.
constexpr std::int32_t kLastCheckedText = fields::SA106Page4::kCountryThePropertyIsInText;

constexpr TTextMessages kAddressLine{adForeignP4AddressLineInvalid, adForeignP4AddressToLongEC,
                                     adForeignP4AddressToLong};
// The first three lines share their messages, while the fourth line and the postcode have their
// own. CheckAddress goes through these rules only after finding the first two lines filled.
constexpr std::array kPropertyAddress{
    TTextRule{kAddressFirst, kNamePattern, kAddressLine},
    TTextRule{kAddressSecond, kNamePattern, kAddressLine},
    TTextRule{TextField(SA106Page4, fields::SA106Page4::kAddressOfThePropertyThirdLineText), kNamePattern,
              kAddressLine},
    TTextRule{TextField(SA106Page4, fields::SA106Page4::kAddressOfThePropertyFourthLineText),
              kNamePattern,
              {adForeignP4AddressLineInvalid, adForeignP4AddressToLong18EC, adForeignP4AddressToLong18}},
    TTextRule{TextField(SA106Page4, fields::SA106Page4::kPostcodeOrAreaCodeOfTheText),
              kNamePattern,
              {adForeignP4PostCodeInvalid, adForeignP4PostCodeToLongEC, adForeignP4PostCodeToLong}},
};

// Page 5: the boxes of one property (6.28 to 6.32) and of several (6.33 to
// 6.38).
constexpr TFieldHandle kProfitOrLoss = Box5(fields::SA106Page5::kBox6_28);               // 6.28
constexpr TFieldHandle kLossesBroughtForward = Box5(fields::SA106Page5::kBox6_29);       // 6.29
constexpr TFieldHandle kTaxableProfits = Box5(fields::SA106Page5::kBox6_30);             // 6.30
constexpr TFieldHandle kLossCarriedForward = Box5(fields::SA106Page5::kBox6_31);         // 6.31
constexpr TFieldHandle kSingleForeignTax = Box5(fields::SA106Page5::kBox6_32);           // 6.32
constexpr TFieldHandle kTableProfits = Box5(fields::SA106Page5::kBox6_33);               // 6.33
constexpr TFieldHandle kTableLossesBroughtForward = Box5(fields::SA106Page5::kBox6_34);  // 6.34
constexpr TFieldHandle kTableTaxable = Box5(fields::SA106Page5::kBox6_35);               // 6.35
constexpr TFieldHandle kTableForeignTax = Box5(fields::SA106Page5::kBox6_36);            // 6.36
constexpr TFieldHandle kTableChargeable = Box5(fields::SA106Page5::kBox6_37);            // 6.37
constexpr TFieldHandle kTableLossCarriedForward = Box5(fields::SA106Page5::kBox6_38);    // 6.38
// These ranges serve the test in AuditPage5 that only one of the two sections is filled in.
constexpr std::int32_t kSingleFirst = fields::SA106Page5::kBox6_28, kSingleLast = fields::SA106Page5::kBox6_32;
constexpr std::int32_t kSeveralFirst = fields::SA106Page5::kBox6_33, kSeveralLast = fields::SA106Page5::kBox6_38;

// The lettings table's columns.
namespace lettings = fields::SA106IncomeFromLandEtcAbroadTable;
constexpr std::int32_t kRowCountry = lettings::kCountryText;
constexpr std::int32_t kRowProfit = lettings::kTaxableProfitOrLoss, kRowForeignTax = lettings::kForeignTax,
                       kRowChargeable = lettings::kAmountChargeable;

// The filing document carries the additional information as 15 lines of
// 110 characters, the limit its messages name.
constexpr TTextRule kAdditionalInformation{
    TextField(SA106Page5, fields::SA106Page5::kAdditionalInformationAboutYourForeignIncomeText),
    kNamePattern,
    {adAdditionalInformationInvalid, adForeignAddInfoToLongEC, adForeignAddInfoToLong}};

// Turns a negative result into the positive figure a loss box holds: -300 becomes 300.
Amount Size(Amount x) { return x < 0 ? -x : x; }

// Both ends are included, and a single non-empty text is enough.
bool AnyTextIn(TSingleGroup& page, std::int32_t first, std::int32_t last) {
  for (std::int32_t field = first; field <= last; ++field) {
    if (!page.GetText(field).empty()) return true;
  }
  return false;
}

// What the copies of page 4 leave for page 5 and the loss test: K, the
// copies with box 6.11B ticked, which have no row in page 5's lettings
// table, and L, a loss seen on some copy so far.
struct TPropertyCopies {
  std::int32_t OffLettingsTable = 0;
  bool LossSeen = false;
};

// A calculated box the user typed over that differs from what it sums.
void CheckOverriddenTotal(const TAuditRun& run, const TFieldHandle& box, Amount expected, std::int32_t message,
                          std::int16_t copy) {
  // A box left to the calculation is not compared. If 6.22 is typed as 500 while 6.20 holds 300
  // and 6.21 holds 100, the expected 400 differs and the message goes on 6.22.
  if (run.overridden(box, copy) && run.amount(box, copy) != expected) {
    run.AddFieldAuditMessage(message, box, 0, copy);
  }
}

void CheckAddress(const TAuditRun& run, std::int16_t copy) {
  // The first two lines are required. With either missing, one message for the copy stands in for
  // the checks of the single lines.
  if (run.text(kAddressFirst, copy).empty() || run.text(kAddressSecond, copy).empty()) {
    run.AddAuditMessage(adForeignP4CompleteAddress, 0, copy, 0);
    return;
  }
  for (const TTextRule& rule : kPropertyAddress) CheckTextField(run, rule, copy);
}

// Boxes 6.26 and 6.27 against 6.19 + 6.22 - 6.25, each when typed over.
void CheckAdjustedProfit(const TAuditRun& run, std::int16_t copy) {
  // With 6.19 at 1,000, 6.22 at 200 and 6.25 at 1,500, x is -300: box 6.26 must then be 0 and box
  // 6.27 must be 300, since a loss is entered without its sign. An x of 0 counts as a profit, so
  // both boxes must be 0.
  const Amount x = run.amount(kNetProfit, copy) + run.amount(kAdditions, copy) - run.amount(kDeductions, copy);
  if (run.overridden(kAdjustedProfit, copy)) {
    const Amount profit = run.amount(kAdjustedProfit, copy);
    if (x >= 0 && profit != x) run.AddFieldAuditMessage(adForeignP4AdjustedProfitSum1, kAdjustedProfit, 0, copy);
    if (x < 0 && profit != 0) run.AddFieldAuditMessage(adForeignP4AdjustedProfitSum2, kAdjustedProfit, 0, copy);
  }
  if (run.overridden(kAdjustedLoss, copy)) {
    const Amount loss = run.amount(kAdjustedLoss, copy);
    if (x < 0 && loss != Size(x)) run.AddFieldAuditMessage(adForeignP4AdjustedLossSum1, kAdjustedLoss, 0, copy);
    if (x >= 0 && loss != 0) run.AddFieldAuditMessage(adForeignP4AdjustedLossSum2, kAdjustedLoss, 0, copy);
  }
}

void CheckPropertyFigures(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  // Box 6.18 is read as it stands, typed over or not, and the net profit test below uses that
  // figure. A wrong typed total is therefore reported against the expenses, and 6.19 is judged by
  // whether it follows from the total shown.
  const Amount expenditure = run.amount(kExpenditure, copy);
  CheckOverriddenTotal(run, kExpenditure, page.SumRange(kExpensesFirst, kExpensesLast), adForeignP4TotalExpenditure,
                       copy);
  CheckOverriddenTotal(run, kNetProfit, run.amount(kIncome, copy) - expenditure, adForeignP4NetProfitLoss, copy);
  // Private use takes back part of the expenditure, so it may equal box 6.18 but not exceed it.
  if (expenditure < run.amount(kPrivateUse, copy)) {
    run.AddFieldAuditMessage(adForeignP4PrivateUseAdjustments, kPrivateUse, 0, copy);
  }
  CheckOverriddenTotal(run, kAdditions, run.amount(kPrivateUse, copy) + run.amount(kOtherAdditions, copy),
                       adForeignP4ForPropertyTotal, copy);
  // The tick says something about the allowances in box 6.23, so it needs an amount there.
  if (run.choice(kGreenAllowances, copy) == kTicked && run.amount(kCapitalAllowances, copy) == 0) {
    run.AddFieldAuditMessage(adForeignP4GreenCapitalAllowances, kGreenAllowances, 0, copy);
  }
  const double rate = run.Constants().WearAndTearRate;
  // Both sides are brought to whole pounds before they are compared. At a rate of one tenth,
  // income of 5,000 allows 500 in box 6.24; 500 passes and 501 is reported.
  if (WholePounds(run.amount(kWearAndTear, copy)) > WholeAtRate(run.amount(kIncome, copy), rate)) {
    run.AddFieldAuditMessage(adForeignP4WearAndTear, kWearAndTear, 0, copy);
  }
  CheckOverriddenTotal(run, kDeductions, run.amount(kCapitalAllowances, copy) + run.amount(kWearAndTear, copy),
                       adForeignP4TotalDeductions, copy);
  CheckAdjustedProfit(run, copy);
}

// One copy of page 4. An unused copy is only counted for the loss test.
void AuditPropertyCopy(const TAuditRun& run, std::int16_t copy, TPropertyCopies& copies) {
  TSingleGroup& page = run.Page(SA106Page4, copy);
  // The tick in box 6.11B is neither an amount nor a text, so it does not make a copy used by
  // itself, and on an unused copy it is not counted.
  if (AnyAmountIn(page, kFirstCheckedAmount, kLastCheckedAmount) ||
      AnyTextIn(page, fields::SA106Page4::kAddressOfThePropertyFirstLineText, kLastCheckedText)) {
    if (run.choice(kOffLettingsTable, copy) == kTicked) ++copies.OffLettingsTable;
    CheckAddress(run, copy);
    CheckPropertyFigures(run, page, copy);
    // The flag is set and not cleared again, so a loss on one copy still counts when later copies
    // show a profit.
    if (run.amount(kAdjustedLoss, copy) > 0) copies.LossSeen = true;
  }
  // Several properties with a loss on any of them cannot be filed.
  if (copies.LossSeen && copy > 0) run.AddAuditMessage(adForeignP4CannotFileLosses, 0, 0, 0);
}

// Rows of the lettings table, against the copies of page 4 that belong in it.
void AuditLettingsRows(const TAuditRun& run, TExpandingGroup& lettings, std::int32_t used, std::int32_t properties,
                       std::int32_t offTable) {
  // With four copies and one of them ticked in box 6.11B, three used rows are expected. A single
  // property is not counted against the table here; it has its own test at the end.
  const bool unmatched = properties > 1 && used != properties - offTable;
  if (used == 0) {
    // An empty table has no rows to check, so the only question left is whether several properties
    // should have filled it.
    if (unmatched) run.AddAudit(adForeignP5MultiP4SingleP5);
    return;
  }
  const std::int32_t limit = ForeignRowLimit(run, lettings);
  for (std::int32_t r = 0; r < lettings.GetRowCount(); ++r) {
    TSingleGroup& row = *lettings.GetRow(r);
    // Rows past the limit skip the country check; AuditPage5 has already reported the table as too
    // long for filing.
    if (r < limit) CheckForeignCountry(run, row, kRowCountry);
    // Foreign tax is not asked for, as a letting may have borne none. Profit and chargeable amount
    // must differ from 0, and a loss in the profit column satisfies that.
    const bool complete =
        row.GetNumber(kRowProfit) != 0 && row.GetNumber(kRowChargeable) != 0 && !row.GetText(kRowCountry).empty();
    if (!complete) run.AddAuditMessage(adForeignP5CompleteCountryRow, 0, 0, r);
  }
  // One property belongs in the top section of page 5, so any used row is reported. This does not
  // overlap with the branch below, since unmatched needs more than one property.
  if (properties == 1) {
    run.AddAudit(adForeignP5SingleP4MulitP5);
  } else if (unmatched) {
    run.AddAudit(adForeignP5MultiP4);
  }
}

// Boxes 6.33 to 6.38: several properties (or none), from the lettings table.
void CheckSeveralProperties(const TAuditRun& run, TExpandingGroup& lettings) {
  // Unlike the totals on page 4, those of this section are compared with their columns whether
  // typed over or not.
  if (run.amount(kTableProfits) != lettings.SumColumn(kRowProfit)) {
    run.AddFieldAuditMessage(adForeignP5TaxableProfitOrLossColumn, kTableProfits);
  }
  // With 6.33 at 2,000 and 6.34 at 2,500, y is -500: nothing is taxable, so 6.35 must be 0, and
  // 6.38 must carry 500 forward. With the two amounts swapped, 6.35 must be 500 and 6.38 must be
  // 0.
  const Amount y = run.amount(kTableProfits) - run.amount(kTableLossesBroughtForward);
  const Amount taxable = run.amount(kTableTaxable);
  if (y >= 0 && taxable != y) run.AddFieldAuditMessage(adForeignP5TotalTaxableProfits1, kTableTaxable);
  if (y < 0 && taxable != 0) run.AddFieldAuditMessage(adForeignP5TotalTaxableProfits2, kTableTaxable);
  const Amount foreignTax = run.amount(kTableForeignTax);
  // The column comparison comes first, and only a total that agrees goes on to the second test.
  // That one reports foreign tax given both here and in box 6.32 of the single-property section,
  // and puts the message on 6.32.
  if (foreignTax != lettings.SumColumn(kRowForeignTax)) {
    run.AddFieldAuditMessage(adForeignP5TaxableForeignTaxColumn, kTableForeignTax);
  } else if (foreignTax != 0 && run.amount(kSingleForeignTax) != 0) {
    run.AddFieldAuditMessage(adForeignP5TotalForeignTaxAbsent, kSingleForeignTax);
  }
  if (run.amount(kTableChargeable) != lettings.SumColumn(kRowChargeable)) {
    run.AddFieldAuditMessage(adForeignP5TaxableAmountChargeableColumn, kTableChargeable);
  }
  const Amount carried = run.amount(kTableLossCarriedForward);
  // Uses the same y as the taxable profits above, so a shortfall shows up in exactly one of the
  // two boxes.
  if (y < 0 && carried != Size(y)) {
    run.AddFieldAuditMessage(adForeignP5LossesToCfwd1, kTableLossCarriedForward);
  } else if (y >= 0 && carried != 0) {
    run.AddFieldAuditMessage(adForeignP5LossesToCfwd2, kTableLossCarriedForward);
  }
}

// Boxes 6.28 to 6.31: one property, against its copy of page 4.
void CheckSingleProperty(const TAuditRun& run) {
  // No copy is named in these reads of page 4, which works because AuditPage5 calls this only when
  // there is a single copy.
  const Amount adjustedProfit = run.amount(kAdjustedProfit);
  const Amount adjustedLoss = run.amount(kAdjustedLoss);
  const Amount profitOrLoss = run.amount(kProfitOrLoss);
  const Amount broughtForward = run.amount(kLossesBroughtForward);
  // Box 6.28 carries a loss with a minus sign while 6.27 holds it as a positive amount, so a loss
  // of 400 must appear as -400 here.
  if (profitOrLoss < 0 && profitOrLoss != -adjustedLoss) {
    run.AddFieldAuditMessage(adForeignP5NegativeEquivalent, kProfitOrLoss);
  }
  if (profitOrLoss >= 0 && profitOrLoss != adjustedProfit) {
    run.AddFieldAuditMessage(adForeignP5PositiveEquivalent, kProfitOrLoss);
  }
  // Losses brought forward come off the profit, and what is taxable stops at 0: 1,000 less 1,500
  // gives z = -500, so box 6.30 must be 0.
  const Amount z = profitOrLoss - broughtForward;
  const Amount taxable = run.amount(kTaxableProfits);
  if (z >= 0 && taxable != z) run.AddFieldAuditMessage(adForeignP5TotalTaxableProfits, kTaxableProfits);
  if (z < 0 && taxable != 0) run.AddFieldAuditMessage(adForeignP5TotalTaxableProfitsZero, kTaxableProfits);
  const Amount carried = run.amount(kLossCarriedForward);
  // After a profit, only the part of the old losses it did not absorb goes on: 1,500 brought
  // forward against 1,000 leaves 500, and against 3,000 leaves 0. Without a profit, this year's
  // loss joins the old ones, so 400 and 600 must give 1,000.
  if (adjustedProfit > 0 && carried != std::max<Amount>(0, broughtForward - profitOrLoss)) {
    run.AddFieldAuditMessage(adForeignP5LossToCfwd1, kLossCarriedForward);
  } else if (adjustedProfit == 0 && carried != adjustedLoss + broughtForward) {
    run.AddFieldAuditMessage(adForeignP5LossToCfwd2, kLossCarriedForward);
  }
}

void AuditPage5(const TAuditRun& run, const TPropertyCopies& copies) {
  TExpandingGroup& lettings = run.Table(SA106IncomeFromLandEtcAbroadTable);
  // One message covers the whole table however many rows are over the limit; a table exactly at
  // the limit passes.
  if (lettings.GetRowCount() > ForeignRowLimit(run, lettings)) run.AddAudit(adFBIForeignPage5CannotFile);
  const std::int32_t properties = run.CopyCount(SA106Page4);
  // The used rows are those CountChangedRows finds, which may be fewer than the rows the table
  // holds.
  AuditLettingsRows(run, lettings, lettings.CountChangedRows(), properties, copies.OffLettingsTable);
  // The copies of page 4 decide which section applies. With no copies at all the second branch
  // runs, so the table and its totals are still checked.
  if (properties == 1) {
    CheckSingleProperty(run);
  } else {
    CheckSeveralProperties(run, lettings);
  }
  TSingleGroup& page = run.Page(SA106Page5);
  // The sections exclude each other, so amounts in both are reported. The number of properties
  // picks the message: the top section is for exactly one, the bottom one for any other number.
  if (AnyAmountIn(page, kSingleFirst, kSingleLast) && AnyAmountIn(page, kSeveralFirst, kSeveralLast)) {
    run.AddAudit(properties == 1 ? adForeignP5TopSectionOnly : adForeignP5BottomSectionOnly);
  }
  CheckTextField(run, kAdditionalInformation);
}

}  // namespace audit_foreignproperty
}  // namespace

void AuditForeignProperty(const TAuditRun& run) {
  using namespace audit_foreignproperty;
  TPropertyCopies copies;
  // Copies go in ascending order, because the loss test relies on what earlier copies recorded.
  // Page 5 must wait for the loop to end, as it needs the full count of properties kept off the
  // lettings table.
  for (std::int16_t copy = 0; copy < run.CopyCount(SA106Page4); ++copy) AuditPropertyCopy(run, copy, copies);
  AuditPage5(run, copies);
}
