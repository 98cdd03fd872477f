/*
 * Fills the employment, ministers of religion and legislature pages from their companion sheets
 * and marks the checklist with the pages in use. Each page copy is paired with the sheet copies of
 * the same number; sheet figures are carried to the page's boxes, and totals are then summed from
 * boxes already written. The four legislatures share one routine driven by a TMemberPage
 * description, and they also share one checklist choice, which makes the order of their steps
 * matter. The lump sums sheets are worked out here for the legislatures only; the other pages read
 * theirs as they stand.
 */
#include "module/calc/employmentpages.h"

#include <cstdint>
#include <vector>

#include "framework/amount.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/employmentsheets.h"
#include "module/calc/fields/ir124.h"
#include "module/calc/fields/ir203.h"
#include "module/calc/fields/ir204.h"
#include "module/calc/fields/ir204m.h"
#include "module/calc/fields/ir204mla.h"
#include "module/calc/fields/ir204mp.h"
#include "module/calc/fields/ir204msp.h"
#include "module/calc/fields/ir204wam.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa101mla.h"
#include "module/calc/fields/sa101mp.h"
#include "module/calc/fields/sa101msp.h"
#include "module/calc/fields/sa101mws.h"
#include "module/calc/fields/sa101wam.h"
#include "module/calc/fields/sa101ws.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/client/client.h"

namespace {
namespace calc_employmentpages {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SAChecklist choices.
constexpr std::int32_t kEmploymentPages = SAChecklist::kNumberOfEmploymentPagesChoice;
constexpr std::int32_t kMinistersPages = SAChecklist::kMinistersOfReligionPagesChoice;
// Also serves in CalculateMembers to tell the Parliament step from the other three legislatures.
constexpr std::int32_t kParliamentPages = SAChecklist::kMembersOfParliamentPagesChoice;
// Shared by all four legislatures: 1 when the pages of at least one of them are marked.
constexpr std::int32_t kAnyLegislaturePages = SAChecklist::kPagesForMembersOfAParliamentChoice;

// Some boxes below are written with SetRewrittenNumber instead. The two writers are not
// interchangeable by name alone, so keep a box's writer when moving or copying its line.
void Calc(TSingleGroup& group, std::int32_t field, Amount value) { SetCalculatedNumber(group, field, false, value); }

// Gives the 1 and 0 that the ticks on the pages and the checklist are tested against.
std::uint8_t MarkedWhen(bool condition) { return condition ? 1 : 0; }

// Field Field summed over the company cars linked to Page.
Amount LinkedCars(TCalculation& calc, TSingleGroup& page, std::int32_t field) {
  // Only cars linked to this page copy count, so with two employments each car's charge goes to
  // the job it is linked to. A page with no linked cars gets 0.
  return SumOverLinkedGroups(page, calc.Forms.IR203->GroupIndex(), -1, {field});
}

// Boxes 1.15 and 1.32: the mileage allowance received above the approved
// amount is taxable, the approved amount above it is relief.
void FillMileage(TSingleGroup& g, TSingleGroup& mileage) {
  // The sheet holds one difference for both directions, and comparing the two totals decides which
  // box takes it. With 4,000 approved and 4,500 received, box 1.15 takes the difference and box
  // 1.32 gets 0. Equal totals put 0 in both, and the 0 also clears what an earlier run left.
  const Amount approved = mileage.GetNumber(IR124::kTotalApprovedMileagePayments);
  const Amount received = mileage.GetNumber(IR124::kMileageAllowancesReceived);
  Calc(g, SA101::kBox1_15,
       approved < received ? mileage.GetNumber(IR124::kDifferenceBetweenTheAllowancesReceivedAnd) : 0);
  Calc(g, SA101::kBox1_32,
       approved > received ? mileage.GetNumber(IR124::kDifferenceBetweenTheAllowancesReceivedAnd) : 0);
}

// The page and its sheets are all fetched before the first box is written, so a missing companion
// copy raises its error with this page still untouched. Copies handled earlier keep their new
// figures.
void CalculateEmploymentCopy(TCalculation& calc, std::int32_t i) {
  TSingleGroup& g = PageCopy(*calc.Forms.SA101, i);
  TSingleGroup& lumpSums = PageCopy(*calc.Forms.IR204, i);
  TSingleGroup& benefits = PageCopy(*calc.Forms.SA101WS, i);
  FillMileage(g, PageCopy(*calc.Forms.IR124, i));
  Calc(g, SA101::kBox1_16, LinkedCars(calc, g, IR203::kCarBenefitCharge));
  Calc(g, SA101::kBox1_17, LinkedCars(calc, g, IR203::kCarFuelBenefitCharge));
  // The totals of the benefits and lump sums sheets are read as they stand, so those sheets must
  // be worked out before this step or the boxes take old figures.
  Calc(g, SA101::kBox1_22, benefits.GetNumber(SA101WS::kTotalOfTheBenefits));
  Calc(g, SA101::kBox1_23, benefits.GetNumber(SA101WS::kTotalOfTheExpensesPayments));
  Calc(g, SA101::kBox1_24, lumpSums.GetNumber(IR204::kGExemptionYouAreDue));
  Calc(g, SA101::kBox1_25, lumpSums.GetNumber(IR204::kMTotalOfEFAnd));
  Calc(g, SA101::kBox1_26, lumpSums.GetNumber(IR204::kJLumpSumsOnRetirementOr));
  Calc(g, SA101::kBox1_27, lumpSums.GetNumber(IR204::kBLumpSumsTaxableAsEarnings));
  Calc(g, SA101::kBox1_28, lumpSums.GetNumber(IR204::kKCLessJ));
  Calc(g, SA101::kBox1_29, lumpSums.GetNumber(IR204::kLDLessI));
  Calc(g, SA101::kBox1_31, lumpSums.GetNumber(IR204::kReductionForForeignServicePIn));
}

// The order of the lines is the order of dependence, since each total is read back from its box by
// a later one. Two chains run through the page: box 1M.14 leads with 1M.41 and 1M.46 to 1M.50, and
// box 1M.15 leads through 1M.23 and 1M.34 to 1M.51.
void CalculateMinistersCopy(TCalculation& calc, std::int32_t i) {
  TSingleGroup& g = PageCopy(*calc.Forms.SA101M, i);
  TSingleGroup& benefits = PageCopy(*calc.Forms.SA101MWS, i);
  TSingleGroup& lumpSums = PageCopy(*calc.Forms.IR204M, i);
  // Boxes 1M.1 to 1M.13 are shared out between this total and the next, each box in exactly one of
  // them. A box moved from one list to the other changes both final totals.
  SetRewrittenNumber(g, SA101M::kBox1M_14,
                     g.SumList({SA101M::kBox1M_1, SA101M::kBox1M_5, SA101M::kBox1M_9, SA101M::kBox1M_12}));
  SetRewrittenNumber(
      g, SA101M::kBox1M_15,
      g.SumList({SA101M::kBox1M_2, SA101M::kBox1M_3, SA101M::kBox1M_4, SA101M::kBox1M_6, SA101M::kBox1M_7,
                 SA101M::kBox1M_8, SA101M::kBox1M_10, SA101M::kBox1M_11, SA101M::kBox1M_13}));
  Calc(g, SA101M::kBox1M_16, LinkedCars(calc, g, IR203::kCarBenefitCharge));
  Calc(g, SA101M::kBox1M_17, LinkedCars(calc, g, IR203::kCarFuelBenefitCharge));
  Calc(g, SA101M::kBox1M_20, benefits.GetNumber(SA101MWS::kTotalOfTheBenefits));
  // Must follow the three writes above, because the range takes in boxes 1M.16, 1M.17 and 1M.20
  // along with those not written here.
  SetRewrittenNumber(g, SA101M::kBox1M_22, g.SumRange(SA101M::kBox1M_16, SA101M::kBox1M_21));
  // The lower-paid rule: up to the threshold (inclusive), with the box not
  // ticked, the expenses of the home are taken from the income.
  const Amount income = g.SumList({SA101M::kBox1M_15, SA101M::kBox1M_22});
  // Both conditions must hold; a ticked box ends the rule however low the income. The income
  // tested includes the benefits total of box 1M.22.
  const bool lowerPaid =
      g.GetChoice(SA101M::kYourPayAndBenefitsAreAtChoice) != 1 && income <= calc.Constants.P11DThreshold;
  // Under the rule the benefits drop out altogether and the home expenses come off box 1M.15, not
  // below 0. With 6,000 in 1M.15, 1,000 in 1M.22, home expenses of 800 and a threshold of 8,500,
  // the income of 7,000 is within it and the box gets 5,200; with the box ticked it gets 7,000.
  SetRewrittenNumber(g, SA101M::kBox1M_23,
                     lowerPaid ? NonNegativeCurrency(g.GetNumber(SA101M::kBox1M_15) -
                                                     benefits.GetNumber(SA101MWS::kTotalOfHeatingLightingCleaningAnd))
                               : income);
  SetRewrittenNumber(g, SA101M::kBox1M_32, g.SumRange(SA101M::kBox1M_24, SA101M::kBox1M_31));
  // Not held at 0: expenses above the income leave a negative figure, which carries on into box
  // 1M.51.
  SetRewrittenNumber(g, SA101M::kBox1M_34,
                     g.GetNumber(SA101M::kBox1M_23) - g.GetNumber(SA101M::kBox1M_32) - g.GetNumber(SA101M::kBox1M_33));
  // Boxes 1M.35 to 1M.40 alternate between two columns. Steps of 2 take 35, 37 and 39 into 1M.41,
  // and 36, 38 and 40 into 1M.42.
  SetRewrittenNumber(g, SA101M::kBox1M_41, g.SumRangeStep(SA101M::kBox1M_35, SA101M::kBox1M_39, 2));
  SetRewrittenNumber(g, SA101M::kBox1M_42, g.SumRangeStep(SA101M::kBox1M_36, SA101M::kBox1M_40, 2));
  Calc(g, SA101M::kBox1M_43, lumpSums.GetNumber(IR204M::kBLumpSumsTaxableAsEarnings));
  Calc(g, SA101M::kBox1M_44, lumpSums.GetNumber(IR204M::kKCLessJ));
  Calc(g, SA101M::kBox1M_45, lumpSums.GetNumber(IR204M::kLDLessI));
  // The range stops at 1M.45 because box 1M.46 belongs to the other chain and is added in 1M.50.
  SetRewrittenNumber(g, SA101M::kBox1M_47, g.SumRange(SA101M::kBox1M_43, SA101M::kBox1M_45));
  SetRewrittenNumber(g, SA101M::kBox1M_50, g.SumList({SA101M::kBox1M_14, SA101M::kBox1M_41, SA101M::kBox1M_46}));
  // Adds the three income parts and takes off boxes 1M.48 and 1M.49. With 5,200, 300 and 0 less
  // 100 and 0 the result is 5,400; it can fall below 0.
  SetRewrittenNumber(g, SA101M::kBox1M_51,
                     g.SumList({SA101M::kBox1M_34, SA101M::kBox1M_42, SA101M::kBox1M_47}) -
                         g.SumList({SA101M::kBox1M_48, SA101M::kBox1M_49}));
}

// Where a legislature's page keeps its figures.
struct TMemberPage {
  // Members of the form set and not pointers to actual pages, so one constant description serves
  // any calculation, a working copy's forms included.
  TMultiSingle* TRet2003Forms::*Page;
  TMultiSingle* TRet2003Forms::*LumpSums;
  std::int32_t OfficeText;        // the office held
  std::int32_t OfficeTick;        // ticked when the office is described
  // The number of the first box; CalculateMemberCopy reaches the others as this number plus 1 to
  // 5, so the six must have consecutive field numbers.
  std::int32_t FirstLumpSumBox;   // six boxes from the lump sums sheet
  // The number of the first total; the second is written two numbers further on, and the field
  // between them is not touched.
  std::int32_t TotalledExpenses;  // two boxes, each the sum of two others
  // The fields added into the first and the second total, in that order.
  std::vector<std::int32_t> FirstExpenses, SecondExpenses;
  // The form whose copies in use decide the checklist mark.
  std::int32_t Form;
  // The legislature's own choice on the checklist, apart from the one all four share.
  std::int32_t Indicator;
};

// The one description whose indicator is kParliamentPages, so the one that may also set the shared
// checklist choice back to 0.
const TMemberPage kParliament{&TRet2003Forms::SA101MP,
                              &TRet2003Forms::IR204MP,
                              SA101MP::kMinisterialOfficeYouHeldText,
                              SA101MP::kBox1_6Choice,
                              SA101MP::kBox1_24,
                              SA101MP::kBox1_33,
                              {SA101MP::kSecretarialAssistance, SA101MP::kResearchAssistance},
                              {SA101MP::kOtherExpenses, SA101MP::kCapitalAllowances},
                              SA101MP::kForm,
                              kParliamentPages};
// The field names repeat those of the Parliament page, but the numbers come from this page's own
// header, so the pages need not be numbered alike.
const TMemberPage kWelshAssembly{&TRet2003Forms::SA101WAM,
                                 &TRet2003Forms::IR204WAM,
                                 SA101WAM::kOfficeYouHeldInTheAdministrationText,
                                 SA101WAM::kBox1_6Choice,
                                 SA101WAM::kBox1_24,
                                 SA101WAM::kBox1_33,
                                 {SA101WAM::kSecretarialAssistance, SA101WAM::kResearchAssistance},
                                 {SA101WAM::kOtherExpenses, SA101WAM::kCapitalAllowances},
                                 SA101WAM::kForm,
                                 SAChecklist::kMembersOfTheWelshAssemblyPagesChoice};
const TMemberPage kNIAssembly{&TRet2003Forms::SA101MLA,
                              &TRet2003Forms::IR204MLA,
                              SA101MLA::kOfficeYouHeldInTheAdministrationText,
                              SA101MLA::kBox1_6Choice,
                              SA101MLA::kBox1_24,
                              SA101MLA::kBox1_33,
                              {SA101MLA::kSecretarialAssistance, SA101MLA::kResearchAssistance},
                              {SA101MLA::kOtherExpenses, SA101MLA::kCapitalAllowances},
                              SA101MLA::kForm,
                              SAChecklist::kMembersOfTheNorthernIrelandAssemblyChoice};
const TMemberPage kScottishParliament{&TRet2003Forms::SA101MSP,
                                      &TRet2003Forms::IR204MSP,
                                      SA101MSP::kOfficeYouHeldInTheAdministrationText,
                                      SA101MSP::kBox1_6Choice,
                                      SA101MSP::kBox1_24,
                                      SA101MSP::kBox1_33,
                                      {SA101MSP::kSecretarialAssistance, SA101MSP::kResearchAssistance},
                                      {SA101MSP::kOtherExpenses, SA101MSP::kCapitalAllowances},
                                      SA101MSP::kForm,
                                      SAChecklist::kMembersOfTheScottishParliamentPagesChoice};

// The legislatures' lump sums sheets share one layout; the copies are read
// by the Members of Parliament sheet's names.
#define SAME_LUMP_SUM_LAYOUT(sheet)                                                           \
  static_assert(sheet::kGExemptionYouAreDue == IR204MP::kGExemptionYouAreDue &&               \
                sheet::kMTotalOfEFAnd == IR204MP::kMTotalOfEFAnd &&                           \
                sheet::kJLumpSumsOnRetirementOr == IR204MP::kJLumpSumsOnRetirementOr &&       \
                sheet::kBLumpSumsTaxableAsEarnings == IR204MP::kBLumpSumsTaxableAsEarnings && \
                sheet::kKCLessJ == IR204MP::kKCLessJ && sheet::kLDLessI == IR204MP::kLDLessI)
// Stops the build if one of the six fields read in CalculateMemberCopy has a different number on
// this sheet. A further lump sum field read there has to be added to the check as well.
SAME_LUMP_SUM_LAYOUT(IR204WAM);
SAME_LUMP_SUM_LAYOUT(IR204MLA);
SAME_LUMP_SUM_LAYOUT(IR204MSP);
#undef SAME_LUMP_SUM_LAYOUT

// The lump sums sheet is read by the Parliament sheet's field names whichever legislature it
// belongs to, while the page's own fields come from the description.
void CalculateMemberCopy(const TMemberPage& kind, TSingleGroup& g, TSingleGroup& lumpSums) {
  // Any text at all in the office field ticks the box, and an empty text clears it again.
  SetCalculatedChoice(g, kind.OfficeTick, MarkedWhen(!g.GetText(kind.OfficeText).empty()));
  const std::int32_t box = kind.FirstLumpSumBox;
  Calc(g, box, lumpSums.GetNumber(IR204MP::kGExemptionYouAreDue));
  SetRewrittenNumber(g, box + 1, lumpSums.GetNumber(IR204MP::kMTotalOfEFAnd));
  Calc(g, box + 2, lumpSums.GetNumber(IR204MP::kJLumpSumsOnRetirementOr));
  Calc(g, box + 3, lumpSums.GetNumber(IR204MP::kBLumpSumsTaxableAsEarnings));
  Calc(g, box + 4, lumpSums.GetNumber(IR204MP::kKCLessJ));
  Calc(g, box + 5, lumpSums.GetNumber(IR204MP::kLDLessI));
  Calc(g, kind.TotalledExpenses, g.SumList(kind.FirstExpenses));
  // Skips one field number after the first total, as the layout of the description requires.
  Calc(g, kind.TotalledExpenses + 2, g.SumList(kind.SecondExpenses));
}

void CalculateMembers(TCalculation& calc, const TMemberPage& kind) {
  // Has to come before the loop, which copies the results of this sheet to the pages.
  CalculateLumpSums(*(calc.Forms.*kind.LumpSums));
  TMultiSingle& pages = *(calc.Forms.*kind.Page);
  for (std::int32_t i = 0; i < pages.GetCopyCount(); ++i) {
    // The sheet copy is fetched by the page's number, so the sheet needs at least as many copies
    // as the page.
    CalculateMemberCopy(kind, PageCopy(pages, i), PageCopy(*(calc.Forms.*kind.LumpSums), i));
  }
  TSingleGroup& checklist = *calc.Forms.SAChecklist;
  const bool inUse = calc.Client.CountFormCopiesInUse(kind.Form) > 0;
  SetCalculatedChoice(checklist, kind.Indicator, MarkedWhen(inUse));
  // Parliament gives the shared choice the value of its own, 0 included, which clears a mark left
  // from an earlier run. The other three only raise it. The Parliament step must therefore run
  // first: with only Scottish pages in use it sets 0 and the Scottish step then sets 1, while the
  // reverse order would end at 0.
  if (kind.Indicator == kParliamentPages) {
    // Read back from the checklist and not taken from inUse, so the shared choice follows what the
    // Parliament choice really holds after the write.
    SetCalculatedChoice(checklist, kAnyLegislaturePages, checklist.GetChoice(kParliamentPages));
  } else if (checklist.GetChoice(kind.Indicator) == 1 && checklist.GetChoice(kAnyLegislaturePages) == 0) {
    SetCalculatedChoice(checklist, kAnyLegislaturePages, 1);
  }
}

}  // namespace calc_employmentpages
}  // namespace

void CalculateEmployment(TCalculation& calc) {
  using namespace calc_employmentpages;
  for (std::int32_t i = 0; i < calc.Forms.SA101->GetCopyCount(); ++i) CalculateEmploymentCopy(calc, i);
  const std::int32_t inUse = calc.Client.CountFormCopiesInUse(SA101::kForm);
  // This choice holds the number of copies in use, unlike the other page choices, which hold 1 or
  // 0.
  SetCalculatedChoice(*calc.Forms.SAChecklist, kEmploymentPages, static_cast<std::uint8_t>(inUse));
}

void CalculateMinisters(TCalculation& calc) {
  using namespace calc_employmentpages;
  for (std::int32_t i = 0; i < calc.Forms.SA101M->GetCopyCount(); ++i) CalculateMinistersCopy(calc, i);
  // Any number of copies in use gives the same mark, so two ministers pages still put 1 on the
  // checklist.
  const bool inUse = calc.Client.CountFormCopiesInUse(SA101M::kForm) > 0;
  SetCalculatedChoice(*calc.Forms.SAChecklist, kMinistersPages, MarkedWhen(inUse));
}

// Resets the shared legislature choice, so it belongs before the three steps that follow.
void ParliamentMemberStep(TCalculation& calc) {
  calc_employmentpages::CalculateMembers(calc, calc_employmentpages::kParliament);
}
void WelshAssemblyMemberStep(TCalculation& calc) {
  calc_employmentpages::CalculateMembers(calc, calc_employmentpages::kWelshAssembly);
}
void NIAssemblyMemberStep(TCalculation& calc) {
  calc_employmentpages::CalculateMembers(calc, calc_employmentpages::kNIAssembly);
}
void ScottishParliamentMemberStep(TCalculation& calc) {
  calc_employmentpages::CalculateMembers(calc, calc_employmentpages::kScottishParliament);
}
