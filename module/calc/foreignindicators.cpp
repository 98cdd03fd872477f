/*
 * Derives the return's foreign answers and page marks in a chain. Three tests look at the income
 * worksheet, the foreign pages and their tables; their answers decide the foreign pages mark,
 * which in turn feeds the mark for supplementary pages and the filled-in mark. The amounts tested
 * must already be calculated, and the links of the chain must be set in this order.
 */
#include "module/calc/foreignindicators.h"

#include <array>
#include <cstdint>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa106foreigntrustinteresttable.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa106page4.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/client/client.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_foreignindicators {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Page marks use 1, whereas the questions are compared with kYes; testing one kind against the
// other's value would miss it.
constexpr std::uint8_t kMarked = 1;
constexpr std::uint8_t kUnset = 0;

// SA100 choices.
constexpr std::int32_t kTaxableForeignIncome =
    SA100::kDidYouReceiveAnyTaxableIncomeChoice;  // Q6: taxable income from overseas
constexpr std::int32_t kForeignTrustIncome =
    SA100::kDidYouHaveOrCouldYouChoice;  // Q6: income of a trust or fund abroad
constexpr std::int32_t kForeignTaxRelief =
    SA100::kQuestion6ForeignDoYouWantToClaimReliefChoice;           // Q6: relief for foreign tax paid
constexpr std::int32_t kForeignPages = SA100::kForeignPagesChoice;  // the foreign pages are needed
constexpr std::int32_t kSupplementaryPages =
    SA100::kYouHaveFilledInTheSupplementaryChoice;  // some supplementary page is needed
constexpr std::int32_t kForeignPagesFilledIn = SA100::kForeignPagesFilledInChoice;
// The pages the return asks for: employment, share schemes,
// self-employment, partnership, land and property, foreign, trusts,
// capital gains, non-residence.
constexpr std::array<std::int32_t, 9> kPageQuestions = {
    SA100::kEmploymentPagesChoice,  SA100::kShareSchemesPagesChoice,    SA100::kSelfEmploymentPagesChoice,
    SA100::kPartnershipPagesChoice, SA100::kLandAndPropertyPagesChoice, SA100::kForeignPagesChoice,
    SA100::kTrustsPagesChoice,      SA100::kCapitalGainsPagesChoice,    SA100::kNonResidencePagesChoice};

std::uint8_t MarkedWhen(bool condition) { return condition ? kMarked : kUnset; }

// A copy of page 4 in use is enough by itself, so a property abroad that makes a loss still
// answers Yes when the worksheet's sum is 0.
bool HasTaxableForeignIncome(TCalculation& calc) {
  return calc.Forms.SA150Income->SumRange(SA150Income::kForeignIncome_10, SA150Income::kTaxTreatedAsPaidOnForeign) >
             0 ||
         calc.Client.CountFormCopiesInUse(SA106Page4::kForm) > 0;
}

// The trust table is read directly because CalculatePage2 merges its rows with pensions, property
// and other income in boxes 6.3 and 6.4, where trusts can't be told apart. Dividend income has its
// own totals, starting at box 6.3A.
bool HasForeignTrustIncome(TCalculation& calc) {
  TExpandingGroup& trusts = *calc.Forms.SA106ForeignTrustInterestTable;
  return calc.Forms.SA106Page2->SumRange(SA106Page2::kBox6_3A, SA106Page2::kBox6_5) > 0 ||
         calc.Forms.SA106Page2->GetChoice(SA106Page2::kBox6_5AChoice) == 1 ||
         trusts.SumColumn(SA106ForeignTrustInterestTable::kUKTax) > 0 ||
         trusts.SumColumn(SA106ForeignTrustInterestTable::kAmountChargeable) > 0;
}

// Goes by the relief amounts in the boxes, not by the ticks that CalculatePage3 sets for listed
// claims.
bool ClaimsForeignTaxRelief(TCalculation& calc) {
  return calc.Forms.SA106Page3->SumRange(SA106Page3::kBox6_9, SA106Page3::kBox6_10) > 0;
}

}  // namespace calc_foreignindicators
}  // namespace

void SetForeignIndicators(TCalculation& calc) {
  using namespace calc_foreignindicators;
  TSingleGroup& sa100 = *calc.Forms.SA100;
  SetCalculatedChoice(sa100, kTaxableForeignIncome, YesWhen(HasTaxableForeignIncome(calc)));
  SetCalculatedChoice(sa100, kForeignTrustIncome, YesWhen(HasForeignTrustIncome(calc)));
  SetCalculatedChoice(sa100, kForeignTaxRelief, YesWhen(ClaimsForeignTaxRelief(calc)));

  // Each indicator reads back what the group holds, a user's override included.
  bool anyForeign = false;
  for (std::int32_t question : {kTaxableForeignIncome, kForeignTrustIncome, kForeignTaxRelief}) {
    anyForeign = anyForeign || sa100.GetChoice(question) == kYes;
  }
  // Must precede the loop below, as the foreign pages are among kPageQuestions. A Yes to foreign
  // tax relief alone thus marks the foreign pages and, through them, the supplementary pages.
  SetCalculatedChoice(sa100, kForeignPages, MarkedWhen(anyForeign));

  bool anyPage = false;
  for (std::int32_t question : kPageQuestions) anyPage = anyPage || sa100.GetChoice(question) == kMarked;
  SetCalculatedChoice(sa100, kSupplementaryPages, MarkedWhen(anyPage));
  // Follows the mark held for the foreign pages rather than anyForeign, so the two agree even
  // where that mark was overridden.
  SetCalculatedChoice(sa100, kForeignPagesFilledIn, MarkedWhen(sa100.GetChoice(kForeignPages) == kMarked));
}
