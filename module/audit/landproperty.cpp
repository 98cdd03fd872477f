/*
 * Tests whether the boxes of SA105 agree with one another and adds messages where they do not.
 * AuditLandAndProperty skips an empty page, then hands one TPageFields view to four checks that
 * follow the boxes downwards: furnished lettings, other income, the adjusted result and the notes.
 * The checks pass nothing to each other; they read the boxes as they stand, so a box reported as
 * wrong by one check is still the starting figure for the next. Messages go out through Report and
 * CheckTotal, or for the client as a whole through ReportOnPage.
 */
#include "module/audit/landproperty.h"

#include <array>
#include <cstdlib>

#include "framework/auditref.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/pagefields.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_landproperty {

using namespace auditgroup;

// SA105 amount i; the comments give the return's box numbers.
consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA105, index); }

constexpr TFieldHandle kRentARoom =
    ChoiceField(SA105, fields::SA105::kYouClaimRentARoomReliefChoice);  // claimed, rents within the limit
constexpr TFieldHandle kHolidayLettings = ChoiceField(SA105, fields::SA105::kYouHaveIncomeFromFurnishedHolidayChoice);
constexpr TFieldHandle kFurnishedEnhanced = ChoiceField(SA105, fields::SA105::kBox5_13AChoice);  // box 5.13A
constexpr TFieldHandle kFlatsOverShops = ChoiceField(SA105, fields::SA105::kBox5_36AChoice);     // box 5.36A
constexpr TFieldHandle kOtherEnhanced = ChoiceField(SA105, fields::SA105::kBox5_36BChoice);      // box 5.36B

// Results that tell the page is in use beside a rent-a-room claim.
constexpr std::array kResults{Box(fields::SA105::kBox5_19), Box(fields::SA105::kBox5_23), Box(fields::SA105::kBox5_30),
                              Box(fields::SA105::kBox5_40), Box(fields::SA105::kBox5_41)};
// Other property income and expenses beside the furnished holiday
// lettings profits: boxes 5.20 and 5.22 to 5.29.
constexpr std::array kOtherIncomeAndExpenses{Box(fields::SA105::kBox5_20),  Box(fields::SA105::kBox5_22),
                                             Box(fields::SA105::kBox5_22A), Box(fields::SA105::kBox5_23),
                                             Box(fields::SA105::kBox5_24),  Box(fields::SA105::kBox5_25),
                                             Box(fields::SA105::kBox5_26),  Box(fields::SA105::kBox5_27),
                                             Box(fields::SA105::kBox5_28),  Box(fields::SA105::kBox5_29)};

// Client-level, on copy 0.
void ReportOnPage(const TPageFields& p, std::int32_t message, std::uint8_t category = acWarning) {
  p.Run().AddAuditMessage(message, category, 0, 0);
}

// Boxes 5.0 to 5.18.
void CheckFurnishedLettings(const TPageFields& p) {
  // Absolute values keep a loss in one box from cancelling a profit in another: -100 and 100 give
  // 200 here, where a signed sum would give 0 and hide that the page is in use.
  Amount results = 0;
  for (const TFieldHandle& box : kResults) results += std::abs(p(box));
  if (results > 0 && p.choice(kRentARoom) == 1) ReportOnPage(p, adLandAndPropertyClaimingRentRelief);

  // This adds income, expenses and the expenses' own total, so it is no meaningful figure; it
  // serves only to be compared with zero, to show whether the furnished lettings boxes hold
  // entries.
  const Amount lettings =
      p.SumRange(Box(fields::SA105::kBox5_1), Box(fields::SA105::kBox5_8)) + p(Box(fields::SA105::kBox5_14));
  // Choice value 1 calls for entries and value 0 for none; any other value draws neither message.
  if (lettings == 0 && p.choice(kHolidayLettings) == 1) {
    ReportOnPage(p, adLandAndPropertyFurnishedHolidayLettings1);
  } else if (lettings > 0 && p.choice(kHolidayLettings) == 0) {
    ReportOnPage(p, adLandAndPropertyFurnishedHolidayLettings2);
  }

  // Taken from box 5.8 as it stands, not from the sum of 5.2 to 5.7, so a wrong total is judged in
  // its own test and the tests of 5.9 and 5.10 follow the figure in the box.
  const Amount expenses = p(Box(fields::SA105::kBox5_8));
  p.CheckTotal(Box(fields::SA105::kBox5_8), p.SumRange(Box(fields::SA105::kBox5_2), Box(fields::SA105::kBox5_7)),
               adLandAndPropertyFurnishedExp);
  p.CheckTotal(Box(fields::SA105::kBox5_9), p(Box(fields::SA105::kBox5_1)) - expenses, adLandAndPropertyFurnishedNP);
  if (expenses < p(Box(fields::SA105::kBox5_10)))
    p.Report(adLandAndPropertyFurnishedTaxAdj, Box(fields::SA105::kBox5_10));
  p.CheckTotal(Box(fields::SA105::kBox5_12), p(Box(fields::SA105::kBox5_10)) + p(Box(fields::SA105::kBox5_11)),
               adLandAndPropertyFurnishedTaxAdjTotal);
  const Amount allowances = p(Box(fields::SA105::kBox5_13));
  if (allowances == 0 && p.choice(kFurnishedEnhanced) != 0) p.Report(adLandAndPropertyFurnishedEnv, kFurnishedEnhanced);

  // With 5.9 at 900, 5.12 at 100 and allowances of 300, the profit is 700, so 5.14 must hold 700;
  // with allowances of 1,200 it is -200, so 5.14 must be 0 and the 200 belongs in 5.15.
  const Amount beforeAllowances = p(Box(fields::SA105::kBox5_9)) + p(Box(fields::SA105::kBox5_12));
  const Amount profit = beforeAllowances - allowances;
  if (profit >= 0 && p(Box(fields::SA105::kBox5_14)) != profit) {
    p.Report(adLandAndPropertyFurnishedProfitForYear1, Box(fields::SA105::kBox5_14));
  } else if (profit < 0 && p(Box(fields::SA105::kBox5_14)) != 0) {
    p.Report(adLandAndPropertyFurnishedProfitForYear2, Box(fields::SA105::kBox5_14));
  }
  // The same difference with its sign turned, so at most one of 5.14 and 5.15 is expected to hold
  // an amount; at break-even neither is.
  const Amount loss = allowances - beforeAllowances;
  const Amount lossForYear = p(Box(fields::SA105::kBox5_15));
  if (loss > 0 && lossForYear != loss) {
    p.Report(adLandAndPropertyFurnishedLossForYear1, Box(fields::SA105::kBox5_15));
  } else if (loss <= 0 && lossForYear > 0) {
    p.Report(adLandAndPropertyFurnishedLossForYear2, Box(fields::SA105::kBox5_15));
  }
  // The loss is used up in order: with 200 in 5.15, 150 in 5.16 and 30 in 5.17, box 5.18 may hold
  // up to 20. A loss of 0 leaves room for nothing, so a positive entry in 5.16 is reported.
  const Amount offset = p(Box(fields::SA105::kBox5_16));
  const Amount carriedBack = p(Box(fields::SA105::kBox5_17));
  if (lossForYear < offset) p.Report(adLandAndPropertyFurnishedLossOffset, Box(fields::SA105::kBox5_16));
  if (carriedBack > lossForYear - offset)
    p.Report(adLandAndPropertyFurnishedLossCarriedBack, Box(fields::SA105::kBox5_17));
  if (p(Box(fields::SA105::kBox5_18)) > lossForYear - (offset + carriedBack))
    p.Report(adLandAndPropertyFurnishedLossOffsetOther, Box(fields::SA105::kBox5_18));
}

// Boxes 5.19 to 5.39: other property income and its tax adjustments.
void CheckOtherIncome(const TPageFields& p) {
  if (p(Box(fields::SA105::kBox5_14)) != p(Box(fields::SA105::kBox5_19)))
    p.Report(adLandAndPropertyOtherFHLP, Box(fields::SA105::kBox5_19));
  p.CheckTotal(Box(fields::SA105::kBox5_23),
               p.Sum({Box(fields::SA105::kBox5_19), Box(fields::SA105::kBox5_20), Box(fields::SA105::kBox5_22),
                      Box(fields::SA105::kBox5_22A)}),
               adLandAndPropertyOtherTotalIncome);
  p.CheckTotal(Box(fields::SA105::kBox5_30), p.SumRange(Box(fields::SA105::kBox5_24), Box(fields::SA105::kBox5_29)),
               adLandAndPropertyOtherTotalExpenses);
  p.CheckTotal(Box(fields::SA105::kBox5_31), p(Box(fields::SA105::kBox5_23)) - p(Box(fields::SA105::kBox5_30)),
               adLandAndPropertyOtherNetProfit);
  p.CheckTotal(Box(fields::SA105::kBox5_34), p(Box(fields::SA105::kBox5_32)) + p(Box(fields::SA105::kBox5_33)),
               adLandAndPropertyOtherNetProfitTaxAdj);

  const Amount exempt = p(Box(fields::SA105::kBox5_35));
  // A claim for rents within the limit leaves no room for an exempt amount, so an entry in 5.35 is
  // reported; without the claim, only an amount above RentARoomLimit is, and one equal to it
  // passes.
  if (exempt != 0 && p.choice(kRentARoom) == 1) {
    p.Report(adLandAndPropertyOtherRentARoom1, Box(fields::SA105::kBox5_35));
  } else if (exempt > p.Run().Constants().RentARoomLimit) {
    p.Report(adLandAndPropertyOtherRentARoom2, Box(fields::SA105::kBox5_35));
  }
  // Reported on both the choice and the empty amount, since either may be the one to correct. Box
  // 5.36 also serves the next choice, so leaving it at 0 with both chosen gives four reports.
  if (p(Box(fields::SA105::kBox5_36)) == 0 && p.choice(kFlatsOverShops) != 0) {
    p.Report(adLandAndPropertyOtherClaiming100, kFlatsOverShops);
    p.Report(adLandAndPropertyOtherClaiming100, Box(fields::SA105::kBox5_36));
  }
  if (p(Box(fields::SA105::kBox5_36)) == 0 && p.choice(kOtherEnhanced) != 0) {
    p.Report(adLandAndPropertyOtherClaimingEnv, kOtherEnhanced);
    p.Report(adLandAndPropertyOtherClaimingEnv, Box(fields::SA105::kBox5_36));
  }
  const Amount lettingsLoss = p(Box(fields::SA105::kBox5_38));
  // The presence test runs only once 5.38 matches 5.18. Its list leaves out 5.19 but includes the
  // total 5.23, so a furnished profit counted in that total also satisfies it.
  if (p(Box(fields::SA105::kBox5_18)) != lettingsLoss) {
    p.Report(adLandAndPropertyOtherFHLL, Box(fields::SA105::kBox5_38));
  } else if (lettingsLoss > 0 && !p.AnyNotZero(kOtherIncomeAndExpenses)) {
    p.Report(adLandAndPropertyOtherFHLL2, Box(fields::SA105::kBox5_38));
  }
  p.CheckTotal(Box(fields::SA105::kBox5_39), p.SumRange(Box(fields::SA105::kBox5_35), Box(fields::SA105::kBox5_38)),
               adLandAndPropertyOtherTaxAdjustments);
}

// Boxes 5.40 to 5.45: the adjusted profit or loss, the profit for the year
// and the losses carried forward.
void CheckAdjustedResult(const TPageFields& p) {
  // With 5.31 and 5.34 together at 1,000 and 5.39 at 1,300, the profit is -300: 5.40 must be 0 and
  // 5.41 must be 300. A result of exactly 0 needs both boxes at 0.
  const Amount beforeAdjustments = p(Box(fields::SA105::kBox5_31)) + p(Box(fields::SA105::kBox5_34));
  const Amount adjustments = p(Box(fields::SA105::kBox5_39));
  const Amount profit = beforeAdjustments - adjustments;
  const Amount adjustedProfit = p(Box(fields::SA105::kBox5_40));
  if (profit >= 0 && adjustedProfit != profit) {
    p.Report(adLandAndPropertyOtherAdjustedProfit1, Box(fields::SA105::kBox5_40));
  } else if (profit < 0 && adjustedProfit != 0) {
    p.Report(adLandAndPropertyOtherAdjustedProfit2, Box(fields::SA105::kBox5_40));
  }
  const Amount loss = adjustments - beforeAdjustments;
  const Amount adjustedLoss = p(Box(fields::SA105::kBox5_41));
  if (loss > 0 && adjustedLoss != loss) {
    p.Report(adLandAndPropertyOtherAdjustedLoss1, Box(fields::SA105::kBox5_41));
  } else if (loss <= 0 && adjustedLoss != 0) {
    p.Report(adLandAndPropertyOtherAdjustedLoss2, Box(fields::SA105::kBox5_41));
  }
  const Amount broughtForward = p(Box(fields::SA105::kBox5_42));
  p.CheckTotal(Box(fields::SA105::kBox5_43), adjustedProfit - broughtForward, adLandAndPropertyOtherProfitForTheYear);
  if (adjustedLoss < p(Box(fields::SA105::kBox5_44)))
    p.Report(adLandAndPropertyLossesOffsetAgainstIncome, Box(fields::SA105::kBox5_44));

  // Compared as held, in ten-thousandths of a pound.
  const Amount carriedForward = p(Box(fields::SA105::kBox5_45));
  // With a profit of 500 and 800 brought forward, 5.45 must hold 300; with 500 or less brought
  // forward it must be 0. A zero adjusted profit skips the test.
  if (adjustedProfit != 0) {
    if (broughtForward > adjustedProfit && carriedForward != broughtForward - adjustedProfit) {
      p.Report(adLandAndPropertyOtherCarryForwardToFollowingYear2, Box(fields::SA105::kBox5_45));
    } else if (broughtForward <= adjustedProfit && carriedForward != 0) {
      p.Report(adLandAndPropertyOtherCarryForwardToFollowingYear1, Box(fields::SA105::kBox5_45));
    }
  }
}

// Guided-interview notes: income of 15,000.00 or more with only "other"
// expenses, and expenses beside a rent-a-room exempt amount.
void CheckNotes(const TPageFields& p) {
  // Both sources of income count together: 9,000.00 in 5.1 and 6,000.00 in 5.20 reach the limit
  // exactly, which is enough for the note.
  const Amount income = p(Box(fields::SA105::kBox5_1)) + p(Box(fields::SA105::kBox5_20));
  const Amount otherExpenses = p(Box(fields::SA105::kBox5_7)) + p(Box(fields::SA105::kBox5_29));
  const Amount namedExpenses = p.SumRange(Box(fields::SA105::kBox5_2), Box(fields::SA105::kBox5_6)) +
                               p.SumRange(Box(fields::SA105::kBox5_24), Box(fields::SA105::kBox5_28));
  // The record's one 15,000.00 entry, shared with the small-turnover test.
  if (income >= p.Run().Constants().SmallTurnoverLimit && otherExpenses > 0 && namedExpenses == 0) {
    ReportOnPage(p, adGuidepostL5);
  }
  if (p(Box(fields::SA105::kBox5_30)) > 0 && p(Box(fields::SA105::kBox5_35)) > 0)
    ReportOnPage(p, adGuidepostL12, acNotice);
}

}  // namespace audit_landproperty
}  // namespace

void AuditLandAndProperty(TAuditRun& run) {
  using namespace audit_landproperty;
  // An empty page returns before the first test, so a client without property entries gets no
  // message from here.
  if (run.Page(SA105).IsEmpty()) return;
  const TPageFields page(run);
  CheckFurnishedLettings(page);
  CheckOtherIncome(page);
  CheckAdjustedResult(page);
  CheckNotes(page);
}
