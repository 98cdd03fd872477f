#include "module/calc/sa100totals.h"

#include <cstdint>

#include "module/calc/calcwriters.h"
#include "module/calc/calculation.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/sa100pagequestions.h"
#include "module/calc/sa100worksheets.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/singlegroup.h"

namespace {

// SAInfo numbers (day counts) and choices.
constexpr std::int32_t kSpouseBorn = 0, kMarried = 1, kBorn = 2, kPreviousWifeBorn = 7;
constexpr std::int32_t kStatusAtStart = 1, kStatusAtEnd = 2, kGender = 3, kChildrenBornAfter1986 = 10;
constexpr std::int32_t kClaimsMarriedAllowance = 11;
constexpr std::uint8_t kStatusMarried = 2, kFemale = 1, kMale = 2;

// SA100 boxes of the married couple's allowance (16.5 to 16.9 and the
// dates) and of the children's tax credit.
constexpr std::int32_t kOwnBirth = 122, kSpouseBirth = 123, kMarriage = 124, kPreviousWifeBirth = 125,
                       kWifesMarriage = 126;
constexpr std::int32_t kAllowanceSplit = 34;  // SA100 choice: half or all of the allowance to you
constexpr std::int32_t kChildCreditAmount = 131, kChildCreditToYou = 82, kChildCreditToPartner = 83;

// The claim keeps the user's non-zero answer; otherwise it follows the
// allowance split of the return, as a calculated choice.
void DeriveAllowanceClaim(TSingleGroup& info, TSingleGroup& sa100) {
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
  const bool m = gender == kMale || (gender == kFemale && info.GetChoice(kClaimsMarriedAllowance) == 1);
  const Amount born = info.GetNumber(kBorn), spouseBorn = info.GetNumber(kSpouseBorn);
  const Amount married = info.GetNumber(kMarried), previousWifeBorn = info.GetNumber(kPreviousWifeBorn);

  SetCalculatedNumber(sa100, kOwnBirth, false, m && SetAndBefore(born, limit) ? born : 0);
  const bool spouseOlder = spouseBorn < born && SetAndBefore(spouseBorn, limit);
  SetCalculatedNumber(sa100, kSpouseBirth, false, m && spouseOlder ? spouseBorn : 0);
  const bool p = sa100.GetNumber(kOwnBirth) > 0 || sa100.GetNumber(kSpouseBirth) > 0 ||
                 SetAndBefore(previousWifeBorn, limit);
  const bool marriedInYear = married > yearStart;
  SetCalculatedNumber(sa100, kMarriage, false, p && marriedInYear && gender == kMale ? married : 0);
  SetCalculatedNumber(sa100, kPreviousWifeBirth, false, p ? previousWifeBorn : 0);
  SetCalculatedNumber(sa100, kWifesMarriage, false, m && p && marriedInYear && gender == kFemale ? married : 0);
}

void ClearAllowanceDates(TSingleGroup& info, TSingleGroup& sa100) {
  SetCalculatedChoice(info, kClaimsMarriedAllowance, 0);
  for (std::int32_t box = kOwnBirth; box <= kWifesMarriage; ++box) SetCalculatedNumber(sa100, box, false, 0);
}

// A couple of which one was born before 5 April 1938 claims through one of
// them: the other's boxes are cleared.
void KeepOneClaimant(TSingleGroup& info, TSingleGroup& sa100) {
  const bool claimed = sa100.GetNumber(kOwnBirth) > 0 || sa100.GetNumber(kSpouseBirth) > 0 ||
                       sa100.GetNumber(kWifesMarriage) > 0;
  const Amount limit = DateAmount(1938, 4, 5);
  if (!claimed || !(SetAndBefore(info.GetNumber(kSpouseBorn), limit) || SetAndBefore(info.GetNumber(kBorn), limit))) {
    return;
  }
  const std::uint8_t gender = info.GetChoice(kGender);
  if (gender == kFemale) {
    sa100.SetNumber(kPreviousWifeBirth, 0);
    sa100.SetText(13, "");
    sa100.SetNumber(kMarriage, 0);
    sa100.SetChoice(32, 0);
    sa100.SetNumber(kWifesMarriage, info.GetNumber(kMarried));
  } else if (gender == kMale) {
    sa100.SetChoice(kAllowanceSplit, 0);
    sa100.SetText(16, "");
    sa100.SetNumber(kWifesMarriage, 0);
  }
}

void AnswerAllowancesQuestion(TSingleGroup& sa100) {
  const bool amounts = AnyNonZero(sa100, 121, 127) || AnyNonZero(sa100, 82, 86);
  bool texts = false;
  for (std::int32_t text : {10, 13, 16, 19, 20}) texts = texts || !sa100.GetText(text).empty();
  sa100.SetChoice(31, YesWhen(amounts || texts));
}

void PlaceChildrensTaxCredit(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  const Amount credit = sa100.GetNumber(kChildCreditAmount);
  const std::uint8_t toPartner = sa100.GetChoice(37);
  const bool partnerClaims = toPartner == 1 && f.SAChecklist->GetChoice(34) == kYes;
  SetCalculatedNumber(sa100, kChildCreditToYou, false, toPartner == 0 ? credit : 0);
  SetCalculatedNumber(sa100, kChildCreditToPartner, false, partnerClaims ? credit : 0);
}

}  // namespace

void CalculateSA100Totals(TCalculation& calc) {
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
  const bool allowanceChosen = children == 0 || (children == 1 && f.SAChecklist->GetChoice(118) == 1);
  const bool married =
      info.GetChoice(kStatusAtStart) == kStatusMarried || info.GetChoice(kStatusAtEnd) == kStatusMarried;
  if (allowanceChosen && married) {
    SetAllowanceDates(info, sa100);
  } else {
    ClearAllowanceDates(info, sa100);
  }
  KeepOneClaimant(info, sa100);
  AnswerAllowancesQuestion(sa100);
  PlaceChildrensTaxCredit(f);
}
