/*
 * Works out the SA100 and questionnaire flags, page counts and a few boxes from values the return
 * already holds. UpdateSA100Indicators runs the steps one after another on the same SA100 group,
 * and the marks of the page fields come last. Some steps read back flags set a few lines earlier,
 * so detail flags have to be written before the group flags that combine them. Two codings for yes
 * are in use: YesWhen writes 2 and OneWhen writes 1, and a reader of a flag must compare with the
 * right one.
 */
#include "module/calc/sa100indicators.h"

#include <cstdint>
#include <string>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wspensions.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/pagemarks.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/client/client.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_sa100indicators {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

void SetTaxCalculationBoxes(TSingleGroup& sa100) {
  // Any non-zero answer counts as wanting the calculation. Box 18.8 is then a sum over a range of
  // SA100 number fields; without an answer the boxes below are zeroed, so figures from an earlier
  // run do not linger.
  if (sa100.GetChoice(SA100::kDoYouWantToCalculateYourChoice) != 0) {
    sa100.SetNumber(SA100::kBox18_8,
                    sa100.SumRange(SA100::kPensionReliefFor200304Reclaimed, SA100::kTaxReclaimedNowOtherThanPension));
    return;
  }
  for (std::int32_t box :
       {SA100::kBox18_2A, SA100::kBox18_3, SA100::kBox18_7, SA100::kBox18_8, SA100::kPensionReliefFor200304Reclaimed})
    sa100.SetNumber(box, 0);
}

void SetRepaymentClaim(TSingleGroup& sa100) {
  // One sign of a claim is enough: either choice non-zero, or text in any of the nine boxes
  // listed. A lone entry in box 19.3 therefore gives 2, and with everything blank the result is 0.
  bool claims = sa100.GetChoice(SA100::kBox19_1Choice) != 0 || sa100.GetChoice(SA100::kBox19_9AChoice) != 0;
  for (std::int32_t text :
       {SA100::kBox19_3Text, SA100::kBox19_4Text, SA100::kBox19_5Text, SA100::kBox19_6Text, SA100::kBox19_7Text,
        SA100::kBox19_9Text, SA100::kBox19_11Text, SA100::kNomineesAddressSecondLineText, SA100::kNomineesPostcodeText})
    claims = claims || !sa100.GetText(text).empty();
  SetCalculatedChoice(sa100, SA100::kDoYouWantToClaimAChoice, YesWhen(claims));
}

// Choice Count := 1 and the text the number of pages when the pages are
// filled in; else 0 and empty.
void SetPageCount(TSingleGroup& sa100, bool filled, std::int32_t choice, std::int32_t text, std::int32_t pages) {
  sa100.SetChoice(choice, OneWhen(filled));
  sa100.SetText(text, filled ? std::to_string(pages) : std::string());
}

// The Lloyd's page counts as one page when it has a membership number, and each SA103 copy that is
// not empty adds one. A membership number with three copies, one of them blank, gives 1 + 2 = 3.
std::int32_t SelfEmploymentPages(const TRet2003Forms& f) {
  std::int32_t pages = f.SA103L->GetText(SA103L::kLloydsMembershipNumberText).empty() ? 0 : 1;
  for (std::int32_t copy = 0; copy < f.SA103->GetCopyCount(); ++copy) {
    if (!PageCopy(*f.SA103, copy).IsEmpty()) ++pages;
  }
  return pages;
}

// Depends on the page choices of the SA100 being up to date, such as the capital gains one that
// AnswerPageQuestions sets to 1 or 0. Only the value 1 counts as filled in here.
void SetPageIndicators(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  // The last two numbers are field indexes in different sets: 64 is a choice and 43 a text, as are
  // 69 and 45 below. The client counts the partnership copies, while the self-employment pages are
  // counted in this file.
  SetPageCount(sa100, sa100.GetChoice(SA100::kPartnershipPagesChoice) == 1, 64, 43,
               calc.Client.CountFormCopiesInUse(SA104::kForm));
  SetPageCount(sa100, sa100.GetChoice(SA100::kSelfEmploymentPagesChoice) == 1, 69, 45, SelfEmploymentPages(f));
  // Trusts, share schemes, land and property, capital gains, non-residence.
  const std::int32_t pairs[][2] = {{SA100::kTrustsPagesFilledInChoice, SA100::kTrustsPagesChoice},
                                   {SA100::kShareSchemesPagesFilledInChoice, SA100::kShareSchemesPagesChoice},
                                   {SA100::kLandAndPropertyPagesFilledInChoice, SA100::kLandAndPropertyPagesChoice},
                                   {SA100::kCapitalGainsPagesFilledInChoice, SA100::kCapitalGainsPagesChoice},
                                   {SA100::kNonResidencePagesFilledInChoice, SA100::kNonResidencePagesChoice}};
  // The first field of a pair is written and the second is read, so swapping them would overwrite
  // the answer the mark is taken from.
  for (const auto& pair : pairs) sa100.SetChoice(pair[0], OneWhen(sa100.GetChoice(pair[1]) == 1));
}

// Sets three detail flags on the SA100 and then one questionnaire flag that is 1 when any of them
// is. For example, a figure in box 11.7 alone sets the first flag and, through it, the
// questionnaire's.
void SetPensionIndicators(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  sa100.SetChoice(SA100::kStatutorySickMaternityOrPaternityPayChoice,
                  OneWhen(AnyNonZero(sa100, SA100::kBox11_7, SA100::kBox11_9)));
  sa100.SetChoice(SA100::kStatePensionsOrBenefitsEnteredChoice,
                  OneWhen(AnyNonZero(sa100, SA100::kBox11_1, SA100::kBox11_6)));
  sa100.SetChoice(
      SA100::kPensionsWorkingSheetUsedChoice,
      OneWhen(AnyNonZero(*f.SA100WSPensions, SA100WSPensions::kTotalAfterTax, SA100WSPensions::kTotalGrossAmount)));
  // Reads the three flags back from the group, so it has to follow the lines that set them.
  const bool any = sa100.GetChoice(SA100::kStatutorySickMaternityOrPaternityPayChoice) == 1 ||
                   sa100.GetChoice(SA100::kStatePensionsOrBenefitsEnteredChoice) == 1 ||
                   sa100.GetChoice(SA100::kPensionsWorkingSheetUsedChoice) == 1;
  f.SAChecklist->SetChoice(SAChecklist::kPensionsAndBenefitsChoice, OneWhen(any));
}

// Tests for content rather than for a difference from an earlier state: the first row that is not
// empty gives true, and a table without rows gives false.
bool AnyRowChanged(TExpandingGroup& table) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    if (!table.GetRow(r)->IsEmptyRow(false)) return true;
  }
  return false;
}

// The flags for single kinds of income and relief are set first, because the savings and pension
// contribution flags further down are built from them.
void SetChecklistIndicators(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& list = *f.SAChecklist;
  list.SetChoice(SAChecklist::kIncomeAndReliefsEnteredInterestFromUKBanksAndBuildingChoice,
                 OneWhen(AnyNonZero(sa100, SA100::kBox10_1, SA100::kBox10_2)));
  list.SetChoice(SAChecklist::kOtherIncomeFromUKSavingsChoice,
                 OneWhen(AnyNonZero(sa100, SA100::kBox10_12, SA100::kBox10_14)));
  list.SetChoice(SAChecklist::kDividendsAndDistributionsChoice,
                 OneWhen(sa100.CountNonZeroList({SA100::kBox10_5, SA100::kBox10_15, SA100::kBox10_18, SA100::kBox10_21,
                                                 SA100::kBox10_24}) != 0));
  // Box 12.9 must be above zero to count, whereas the range and list tests around it accept any
  // non-zero figure, negative ones included.
  list.SetChoice(SAChecklist::kCorrespondingDeficiencyReliefChoice, OneWhen(sa100.GetNumber(SA100::kBox12_9) > 0));
  list.SetChoice(SAChecklist::kGainsOnLifeInsurancePoliciesInChoice,
                 OneWhen(AnyRowChanged(*f.SA100WSGainsLifeInsuranceTable)));
  list.SetChoice(SAChecklist::kRefundsOfSurplusAdditionalVoluntaryContributionsChoice,
                 OneWhen(AnyNonZero(sa100, SA100::kBox12_10, SA100::kBox12_11)));
  // Combines seven flags. Six were set just above; the National Savings one is not set in this
  // function and is taken as it stands.
  bool savings = false;
  for (std::int32_t choice :
       {SAChecklist::kIncomeAndReliefsEnteredInterestFromUKBanksAndBuildingChoice,
        SAChecklist::kNationalSavingsInterestChoice, SAChecklist::kOtherIncomeFromUKSavingsChoice,
        SAChecklist::kDividendsAndDistributionsChoice, SAChecklist::kCorrespondingDeficiencyReliefChoice,
        SAChecklist::kGainsOnLifeInsurancePoliciesInChoice,
        SAChecklist::kRefundsOfSurplusAdditionalVoluntaryContributionsChoice})
    savings = savings || list.GetChoice(choice) == 1;
  list.SetChoice(SAChecklist::kSavingsIncomeChoice, OneWhen(savings));
  list.SetChoice(SAChecklist::kRetirementAnnuityPaymentsChoice,
                 OneWhen(AnyNonZero(sa100, SA100::kBox14_1, SA100::kBox14_4)));
  // Only the retirement annuity flag is worked out here, on the line before. The personal pension
  // and other contribution flags are read as they stand, and any one of the three at 1 is enough.
  list.SetChoice(SAChecklist::kPensionContributionsChoice,
                 OneWhen(list.GetChoice(SAChecklist::kPersonalPensionContributionsChoice) == 1 ||
                         list.GetChoice(SAChecklist::kRetirementAnnuityPaymentsChoice) == 1 ||
                         list.GetChoice(SAChecklist::kOtherPensionContributionsChoice) == 1));
  list.SetChoice(SAChecklist::kGiftsToCharityChoice, OneWhen(AnyNonZero(sa100, SA100::kBox15A_1, SA100::kBox15A_5)));
  // Details of the enterprise investment scheme count by themselves, even when all four number
  // boxes are zero.
  list.SetChoice(
      SAChecklist::kOtherReliefsChoice,
      OneWhen(sa100.CountNonZeroList({SA100::kBox15_3, SA100::kBox15_4, SA100::kBox15_6, SA100::kBox15_12}) != 0 ||
              !sa100.GetText(SA100::kDetailsOfYourEnterpriseInvestmentSchemeText).empty()));
}

}  // namespace calc_sa100indicators
}  // namespace

void UpdateSA100Indicators(TCalculation& calc) {
  using namespace calc_sa100indicators;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  SetTaxCalculationBoxes(sa100);
  SetRepaymentClaim(sa100);
  // The name question holds 1 for Yes, as the page, the filing document and
  // last year's import write it; the address question holds 2 for Yes, in
  // step with its SA100 box.
  const bool wrong = f.SAInfo->GetChoice(SAInfo::kYourNameOnTheFrontOfChoice) == kNameWrongYes ||
                     f.SAInfo->GetChoice(SAInfo::kYourAddressOnTheFrontOfChoice) == kYes;
  sa100.SetChoice(SA100::kAreYourNameOrAddressOnChoice, YesWhen(wrong));
  // Set to 1 on every run whatever the return holds, unlike the flags around it.
  sa100.SetChoice(SA100::kSupplementaryPagesListedChoice, 1);
  SetPageIndicators(calc);
  SetPensionIndicators(f);
  SetChecklistIndicators(f);
  // The pages' availability marks follow boxes the page steps work out (box
  // 1.32 among them), so they are set once those steps have run.
  SetPageFieldMarks(f);
}
