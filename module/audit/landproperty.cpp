#include "module/audit/landproperty.h"

#include <array>
#include <cstdlib>

#include "framework/auditref.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/pagefields.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {

using namespace auditgroup;

// SA105 amount i; the comments give the return's box numbers.
consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA105, index); }

constexpr TFieldHandle kRentARoom = ChoiceField(SA105, 0);  // claimed, rents within the limit
constexpr TFieldHandle kHolidayLettings = ChoiceField(SA105, 1);
constexpr TFieldHandle kFurnishedEnhanced = ChoiceField(SA105, 2);     // box 5.13A
constexpr TFieldHandle kFlatsOverShops = ChoiceField(SA105, 3);        // box 5.36A
constexpr TFieldHandle kOtherEnhanced = ChoiceField(SA105, 4);         // box 5.36B

// Results that tell the page is in use beside a rent-a-room claim.
constexpr std::array kResults{Box(18), Box(23), Box(30), Box(40), Box(41)};
// Other property income and expenses beside the furnished holiday
// lettings profits: boxes 5.20 and 5.22 to 5.29.
constexpr std::array kOtherIncomeAndExpenses{Box(19), Box(21), Box(22), Box(23), Box(24), Box(25),
                                             Box(26), Box(27), Box(28), Box(29)};

// Client-level, on copy 0.
void ReportOnPage(const TPageFields& p, std::int32_t message, std::uint8_t category = acWarning) {
  p.Run().AddAuditMessage(message, category, 0, 0);
}

// Boxes 5.0 to 5.18.
void CheckFurnishedLettings(const TPageFields& p) {
  Amount results = 0;
  for (const TFieldHandle& box : kResults) results += std::abs(p(box));
  if (results > 0 && p.choice(kRentARoom) == 1) ReportOnPage(p, adLandAndPropertyClaimingRentRelief);

  const Amount lettings = p.SumRange(Box(0), Box(7)) + p(Box(13));
  if (lettings == 0 && p.choice(kHolidayLettings) == 1) {
    ReportOnPage(p, adLandAndPropertyFurnishedHolidayLettings1);
  } else if (lettings > 0 && p.choice(kHolidayLettings) == 0) {
    ReportOnPage(p, adLandAndPropertyFurnishedHolidayLettings2);
  }

  const Amount expenses = p(Box(7));
  p.CheckTotal(Box(7), p.SumRange(Box(1), Box(6)), adLandAndPropertyFurnishedExp);
  p.CheckTotal(Box(8), p(Box(0)) - expenses, adLandAndPropertyFurnishedNP);
  if (expenses < p(Box(9))) p.Report(adLandAndPropertyFurnishedTaxAdj, Box(9));
  p.CheckTotal(Box(11), p(Box(9)) + p(Box(10)), adLandAndPropertyFurnishedTaxAdjTotal);
  const Amount allowances = p(Box(12));
  if (allowances == 0 && p.choice(kFurnishedEnhanced) != 0) p.Report(adLandAndPropertyFurnishedEnv, kFurnishedEnhanced);

  const Amount beforeAllowances = p(Box(8)) + p(Box(11));
  const Amount profit = beforeAllowances - allowances;
  if (profit >= 0 && p(Box(13)) != profit) {
    p.Report(adLandAndPropertyFurnishedProfitForYear1, Box(13));
  } else if (profit < 0 && p(Box(13)) != 0) {
    p.Report(adLandAndPropertyFurnishedProfitForYear2, Box(13));
  }
  const Amount loss = allowances - beforeAllowances;
  const Amount lossForYear = p(Box(14));
  if (loss > 0 && lossForYear != loss) {
    p.Report(adLandAndPropertyFurnishedLossForYear1, Box(14));
  } else if (loss <= 0 && lossForYear > 0) {
    p.Report(adLandAndPropertyFurnishedLossForYear2, Box(14));
  }
  const Amount offset = p(Box(15));
  const Amount carriedBack = p(Box(16));
  if (lossForYear < offset) p.Report(adLandAndPropertyFurnishedLossOffset, Box(15));
  if (carriedBack > lossForYear - offset) p.Report(adLandAndPropertyFurnishedLossCarriedBack, Box(16));
  if (p(Box(17)) > lossForYear - (offset + carriedBack)) p.Report(adLandAndPropertyFurnishedLossOffsetOther, Box(17));
}

// Boxes 5.19 to 5.39: other property income and its tax adjustments.
void CheckOtherIncome(const TPageFields& p) {
  if (p(Box(13)) != p(Box(18))) p.Report(adLandAndPropertyOtherFHLP, Box(18));
  p.CheckTotal(Box(23), p.Sum({Box(18), Box(19), Box(21), Box(22)}), adLandAndPropertyOtherTotalIncome);
  p.CheckTotal(Box(30), p.SumRange(Box(24), Box(29)), adLandAndPropertyOtherTotalExpenses);
  p.CheckTotal(Box(31), p(Box(23)) - p(Box(30)), adLandAndPropertyOtherNetProfit);
  p.CheckTotal(Box(34), p(Box(32)) + p(Box(33)), adLandAndPropertyOtherNetProfitTaxAdj);

  const Amount exempt = p(Box(35));
  if (exempt != 0 && p.choice(kRentARoom) == 1) {
    p.Report(adLandAndPropertyOtherRentARoom1, Box(35));
  } else if (exempt > p.Run().Constants().RentARoomLimit) {
    p.Report(adLandAndPropertyOtherRentARoom2, Box(35));
  }
  if (p(Box(36)) == 0 && p.choice(kFlatsOverShops) != 0) {
    p.Report(adLandAndPropertyOtherClaiming100, kFlatsOverShops);
    p.Report(adLandAndPropertyOtherClaiming100, Box(36));
  }
  if (p(Box(36)) == 0 && p.choice(kOtherEnhanced) != 0) {
    p.Report(adLandAndPropertyOtherClaimingEnv, kOtherEnhanced);
    p.Report(adLandAndPropertyOtherClaimingEnv, Box(36));
  }
  const Amount lettingsLoss = p(Box(38));
  if (p(Box(17)) != lettingsLoss) {
    p.Report(adLandAndPropertyOtherFHLL, Box(38));
  } else if (lettingsLoss > 0 && !p.AnyNotZero(kOtherIncomeAndExpenses)) {
    p.Report(adLandAndPropertyOtherFHLL2, Box(38));
  }
  p.CheckTotal(Box(39), p.SumRange(Box(35), Box(38)), adLandAndPropertyOtherTaxAdjustments);
}

// Boxes 5.40 to 5.45: the adjusted profit or loss, the profit for the year
// and the losses carried forward.
void CheckAdjustedResult(const TPageFields& p) {
  const Amount beforeAdjustments = p(Box(31)) + p(Box(34));
  const Amount adjustments = p(Box(39));
  const Amount profit = beforeAdjustments - adjustments;
  const Amount adjustedProfit = p(Box(40));
  if (profit >= 0 && adjustedProfit != profit) {
    p.Report(adLandAndPropertyOtherAdjustedProfit1, Box(40));
  } else if (profit < 0 && adjustedProfit != 0) {
    p.Report(adLandAndPropertyOtherAdjustedProfit2, Box(40));
  }
  const Amount loss = adjustments - beforeAdjustments;
  const Amount adjustedLoss = p(Box(41));
  if (loss > 0 && adjustedLoss != loss) {
    p.Report(adLandAndPropertyOtherAdjustedLoss1, Box(41));
  } else if (loss <= 0 && adjustedLoss != 0) {
    p.Report(adLandAndPropertyOtherAdjustedLoss2, Box(41));
  }
  const Amount broughtForward = p(Box(42));
  p.CheckTotal(Box(43), adjustedProfit - broughtForward, adLandAndPropertyOtherProfitForTheYear);
  if (adjustedLoss < p(Box(44))) p.Report(adLandAndPropertyLossesOffsetAgainstIncome, Box(44));

  // Compared as held, in ten-thousandths of a pound.
  const Amount carriedForward = p(Box(45));
  if (adjustedProfit != 0) {
    if (broughtForward > adjustedProfit && carriedForward != broughtForward - adjustedProfit) {
      p.Report(adLandAndPropertyOtherCarryForwardToFollowingYear2, Box(45));
    } else if (broughtForward <= adjustedProfit && carriedForward != 0) {
      p.Report(adLandAndPropertyOtherCarryForwardToFollowingYear1, Box(45));
    }
  }
}

// Guided-interview notes: income of 15,000.00 or more with only "other"
// expenses, and expenses beside a rent-a-room exempt amount.
void CheckNotes(const TPageFields& p) {
  const Amount income = p(Box(0)) + p(Box(19));
  const Amount otherExpenses = p(Box(6)) + p(Box(29));
  const Amount namedExpenses = p.SumRange(Box(1), Box(5)) + p.SumRange(Box(24), Box(28));
  // The record's one 15,000.00 entry, shared with the small-turnover test.
  if (income >= p.Run().Constants().SmallTurnoverLimit && otherExpenses > 0 && namedExpenses == 0) {
    ReportOnPage(p, adGuidepostL5);
  }
  if (p(Box(30)) > 0 && p(Box(35)) > 0) ReportOnPage(p, adGuidepostL12, acNotice);
}

}  // namespace

void AuditLandAndProperty(TAuditRun& run) {
  if (run.Page(SA105).IsEmpty()) return;
  const TPageFields page(run);
  CheckFurnishedLettings(page);
  CheckOtherIncome(page);
  CheckAdjustedResult(page);
  CheckNotes(page);
}
