/*
 * Brings the SA100 return into line with the information page, the checklist and the worksheets.
 * Page questions and worksheet totals come first; then the married couple's allowance dates are
 * filled or cleared, cut down to one claimant and used to answer the allowances question, and the
 * children's tax credit is placed. The steps pass results on through the form groups, not return
 * values, so a step that reads a box depends on the one that wrote it.
 */
#include "module/calc/sa100totals.h"

#include <cstdint>

#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/sa100pagequestions.h"
#include "module/calc/sa100worksheets.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_sa100totals {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SAInfo numbers (day counts) and choices.
constexpr std::int32_t kSpouseBorn = SAInfo::kYourSpousesDateOfBirth, kMarried = SAInfo::kDateOfMarriageIfAfter5,
                       kBorn = SAInfo::kDateOfBirth, kPreviousWifeBorn = SAInfo::kDateOfBirthOfAFormer;
constexpr std::int32_t kStatusAtStart = SAInfo::kMaritalStatusOn6April2002Choice,
                       kStatusAtEnd = SAInfo::kMaritalStatusOn5April2003Choice, kGender = SAInfo::kGenderChoice,
                       kChildrenBornAfter1986 = SAInfo::kAChildBornAfter5AprilChoice;
constexpr std::int32_t kClaimsMarriedAllowance = SAChecklist::kMembersOfTheWelshAssemblyPagesChoice;
// Taken from the start-of-year list but compared with the end-of-year status too, so both lists
// must give married the same code.
constexpr std::uint8_t kStatusMarried = SAInfo::CodesOfMaritalStatusOn6April2002Choice::kMarried;
using SAInfo::CodesOfGenderChoice::kFemale;
using SAInfo::CodesOfGenderChoice::kMale;

// SA100 boxes of the married couple's allowance (16.5 to 16.9 and the
// dates) and of the children's tax credit.
constexpr std::int32_t kOwnBirth = SA100::kBox16_3, kSpouseBirth = SA100::kBox16_4, kMarriage = SA100::kBox16_6,
                       kPreviousWifeBirth = SA100::kBox16_9, kWifesMarriage = SA100::kBox16_13;
constexpr std::int32_t kAllowanceSplit = SA100::kBox16_10Choice;  // SA100 choice: half or all of the allowance to you
constexpr std::int32_t kChildCreditAmount = SA100::kChildrensTaxCreditDue, kChildCreditToYou = SA100::kBox16_17,
                       kChildCreditToPartner = SA100::kBox16_26;

// The claim keeps the user's non-zero answer; otherwise it follows the
// allowance split of the return, as a calculated choice.
void DeriveAllowanceClaim(TSingleGroup& info, TSingleGroup& sa100) {
  // An answer counts as the user's when it is non-zero and lacks the calculated flag; a 0 is
  // treated as no answer and derived again.
  const bool usersAnswer = info.GetChoice(kClaimsMarriedAllowance) != 0 &&
                           (info.GetChoiceFlags(kClaimsMarriedAllowance) & ffCalculated) == 0;
  if (usersAnswer) return;
  SetCalculatedChoice(info, kClaimsMarriedAllowance, OneWhen(sa100.GetChoice(kAllowanceSplit) != 0));
}

void SetAllowanceDates(TSingleGroup& info, TSingleGroup& sa100) {
  DeriveAllowanceClaim(info, sa100);
  const Amount limit = DateAmount(1935, 4, 6);
  const Amount yearStart = DateAmount(2002, 4, 5);
  const std::uint8_t gender = info.GetChoice(kGender);
  // A man qualifies without the claim, a woman when it is 1, which is why the claim is derived
  // before this line.
  const bool m = gender == kMale || (gender == kFemale && info.GetChoice(kClaimsMarriedAllowance) == 1);
  const Amount born = info.GetNumber(kBorn), spouseBorn = info.GetNumber(kSpouseBorn);
  const Amount married = info.GetNumber(kMarried), previousWifeBorn = info.GetNumber(kPreviousWifeBorn);

  SetCalculatedNumber(sa100, kOwnBirth, false, m && SetAndBefore(born, limit) ? born : 0);
  // The spouse's date is used when the spouse is the elder and was born before the limit. A spouse
  // born in 1930 and a user born in 1933 fill both boxes; a spouse born in 1934 and a user born in
  // 1930 leave the spouse's box at 0.
  const bool spouseOlder = spouseBorn < born && SetAndBefore(spouseBorn, limit);
  SetCalculatedNumber(sa100, kSpouseBirth, false, m && spouseOlder ? spouseBorn : 0);
  // Both birth boxes are read back, so they must be written first; a former wife's early birth
  // date passes this test without m.
  const bool p =
      sa100.GetNumber(kOwnBirth) > 0 || sa100.GetNumber(kSpouseBirth) > 0 || SetAndBefore(previousWifeBorn, limit);
  const bool marriedInYear = married > yearStart;
  SetCalculatedNumber(sa100, kMarriage, false, p && marriedInYear && gender == kMale ? married : 0);
  SetCalculatedNumber(sa100, kPreviousWifeBirth, false, p ? previousWifeBorn : 0);
  SetCalculatedNumber(sa100, kWifesMarriage, false, m && p && marriedInYear && gender == kFemale ? married : 0);
}

void ClearAllowanceDates(TSingleGroup& info, TSingleGroup& sa100) {
  SetCalculatedChoice(info, kClaimsMarriedAllowance, 0);
  // Walks the field numbers from box 16.3 to 16.13, so number fields lying between the named ones
  // are cleared as well.
  for (std::int32_t box = kOwnBirth; box <= kWifesMarriage; ++box) SetCalculatedNumber(sa100, box, false, 0);
}

// A couple of which one was born before 5 April 1938 claims through one of
// them: the other's boxes are cleared.
void KeepOneClaimant(TSingleGroup& info, TSingleGroup& sa100) {
  const bool claimed =
      sa100.GetNumber(kOwnBirth) > 0 || sa100.GetNumber(kSpouseBirth) > 0 || sa100.GetNumber(kWifesMarriage) > 0;
  const Amount limit = DateAmount(1938, 4, 5);
  if (!claimed || !(SetAndBefore(info.GetNumber(kSpouseBorn), limit) || SetAndBefore(info.GetNumber(kBorn), limit))) {
    return;
  }
  const std::uint8_t gender = info.GetChoice(kGender);
  if (gender == kFemale) {
    sa100.SetNumber(kPreviousWifeBirth, 0);
    sa100.SetText(SA100::kBox16_5Text, "");
    sa100.SetNumber(kMarriage, 0);
    sa100.SetChoice(SA100::kBox16_7Choice, 0);
    // The wedding date is copied whatever its year: for a wedding in 1960 SetAllowanceDates puts 0
    // in this box, and this line replaces it.
    sa100.SetNumber(kWifesMarriage, info.GetNumber(kMarried));
  } else if (gender == kMale) {
    // DeriveAllowanceClaim has read the split by now. A later run finds 0, which leaves a man's
    // dates unchanged because m ignores the claim for him.
    sa100.SetChoice(kAllowanceSplit, 0);
    sa100.SetText(SA100::kBox16_12Text, "");
    sa100.SetNumber(kWifesMarriage, 0);
  }
}

void AnswerAllowancesQuestion(TSingleGroup& sa100) {
  const bool amounts =
      AnyNonZero(sa100, SA100::kBox16_1, SA100::kBox16_14) || AnyNonZero(sa100, SA100::kBox16_17, SA100::kBox16_33);
  bool texts = false;
  for (std::int32_t text :
       {SA100::kBox16_2Text, SA100::kBox16_5Text, SA100::kBox16_12Text, SA100::kBox16_18Text, SA100::kBox16_19Text})
    texts = texts || !sa100.GetText(text).empty();
  sa100.SetChoice(SA100::kDoYouWantToClaimBlindChoice, YesWhen(amounts || texts));
}

void PlaceChildrensTaxCredit(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  const Amount credit = sa100.GetNumber(kChildCreditAmount);
  const std::uint8_t toPartner = sa100.GetChoice(SA100::kBox16_16Choice);
  // With 500 due, a choice of 0 puts 500 in box 16.17. A choice of 1 puts it in box 16.26 if the
  // checklist says the partner claims; otherwise neither box is given the credit.
  const bool partnerClaims =
      toPartner == 1 && f.SAChecklist->GetChoice(SAChecklist::kYourPartnerClaimsTheChildrensTaxChoice) == kYes;
  SetCalculatedNumber(sa100, kChildCreditToYou, false, toPartner == 0 ? credit : 0);
  SetCalculatedNumber(sa100, kChildCreditToPartner, false, partnerClaims ? credit : 0);
}

}  // namespace calc_sa100totals
}  // namespace

void CalculateSA100Totals(TCalculation& calc) {
  using namespace calc_sa100totals;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& info = *f.SAInfo;
  TSingleGroup& sa100 = *f.SA100;
  AnswerPageQuestions(calc);
  TotalSavingsWorksheets(calc);
  TotalPensionWorksheet(calc);
  TotalPolicyGainWorksheets(calc);
  TotalPensionPayments(calc);
  TotalReliefsAndGiftAid(calc);

  const std::uint8_t children = info.GetChoice(kChildrenBornAfter1986);
  // Unanswered (0) lets the allowance through, 1 needs the checklist answer as well, and other
  // answers clear the dates.
  const bool allowanceChosen =
      children == 0 ||
      (children == 1 && f.SAChecklist->GetChoice(SAChecklist::kWhetherYouClaimTheMarriedCouplesChoice) == 1);
  const bool married =
      info.GetChoice(kStatusAtStart) == kStatusMarried || info.GetChoice(kStatusAtEnd) == kStatusMarried;
  if (allowanceChosen && married) {
    SetAllowanceDates(info, sa100);
  } else {
    ClearAllowanceDates(info, sa100);
  }
  // Runs after either branch because it tests the boxes just written, and before the question
  // below, which would otherwise count dates about to be cleared.
  KeepOneClaimant(info, sa100);
  AnswerAllowancesQuestion(sa100);
  PlaceChildrensTaxCredit(f);
}
