#include "module/filing/irmark.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/daycount.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/irmarkweights.h"
#include "platform/exception.h"

namespace {
namespace filing_irmark {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Sums are kept in hundredths of a pound times the weight, exactly.
using Wide = __int128;
constexpr Wide kHundredths = 100;
constexpr Amount kAmountPerPenny = kAmountScale / 100;

// Choice fields of the main return (SA100.B[i]) that decide which pages count.
constexpr std::int32_t kEmploymentPages = SA100::kEmploymentPagesChoice;
constexpr std::int32_t kShareSchemePages = SA100::kShareSchemesPagesChoice;
constexpr std::int32_t kSelfEmploymentQuestion = SA100::kWereYouSelfEmployedOrAChoice;  // 2: answered Yes
constexpr std::int32_t kSelfEmploymentPages = SA100::kSelfEmploymentPagesChoice;
constexpr std::int32_t kPartnershipPages = SA100::kPartnershipPagesChoice;
constexpr std::int32_t kLandAndPropertyPages = SA100::kLandAndPropertyPagesChoice;
constexpr std::int32_t kForeignPages = SA100::kForeignPagesChoice;
constexpr std::int32_t kTrustsPages = SA100::kTrustsPagesChoice;
constexpr std::int32_t kCapitalGainsPages = SA100::kCapitalGainsPagesChoice;
constexpr std::int32_t kNonResidenceQuestion = SA100::kAreYouClaimingToBeNotChoice;  // 2: answered Yes
constexpr std::int32_t kNonResidencePages = SA100::kNonResidencePagesChoice;
constexpr std::int32_t kRepaymentTo = SA100::kBox19_1Choice;  // box 19.1
constexpr std::uint8_t kNomineeBankAccount = 2;

// The two no-payment director boxes of an employment copy.
constexpr std::int32_t kDirectorWithoutPayment =
    SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisOfficeChoice;
constexpr std::int32_t kNonResidentDirectorWithoutPayment =
    SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisDirectorshipChoice;
// The name of business of a self-employment copy.
constexpr std::int32_t kBusinessName = SA103::kBox3_1Text;
// The Lloyd's page counts when any of its fields up to box 3L.94 holds an amount.
constexpr std::int32_t kLloydsLastField = SA103L::kBox3L_94;
// The non-residence claims, any of which makes the page count.
constexpr std::array<std::int32_t, 5> kNonResidenceClaims = {
    SA109::kBox9_2Choice, SA109::kBox9_4Choice, SA109::kBox9_5Choice, SA109::kBox9_6Choice, SA109::kBox9_8Choice};
// The unique taxpayer reference on the personal information page.
constexpr std::int32_t kTaxpayerReference = SAInfo::kYourUniqueTaxpayerReferenceText;
constexpr std::size_t kMostReferenceDigits = 18;

bool IsTicked(TSingleGroup& page, std::int32_t box) { return page.GetChoice(box) == kTicked; }

// |Amount| × weight of one box, in hundredths.
Wide BoxTerm(TSingleGroup& page, const TIRMarkBox& box) {
  const Amount value = page.GetNumber(box.Field);
  const Wide hundredths =
      box.WholePounds ? Wide{value / kAmountScale} * kHundredths : Wide{RoundToPenny(value) / kAmountPerPenny};
  return (hundredths < 0 ? -hundredths : hundredths) * box.Weight;
}

Wide PageTerm(TSingleGroup& page, const TIRMarkWeights& weights) {
  Wide sum = 0;
  for (const TIRMarkBox& box : weights.Boxes) sum += BoxTerm(page, box);
  return sum;
}

// --- the pages, each with its condition, in counting order ------------------

Wide MainReturn(const TRet2003Forms& forms) { return PageTerm(*forms.SA100, kIRMarkMainReturn); }

// The copies of a multi-copy page that Counts accepts, in order.
template <typename Counts>
Wide Copies(TMultiSingle& form, const TIRMarkWeights& weights, Counts counts) {
  Wide sum = 0;
  for (std::int32_t c = 0; c < form.GetCopyCount(); ++c) {
    TSingleGroup& copy = PageCopy(form, c);
    if (counts(copy)) sum += PageTerm(copy, weights);
  }
  return sum;
}

bool EveryCopy(TSingleGroup&) { return true; }

Wide Employments(const TRet2003Forms& forms) {
  if (!IsTicked(*forms.SA100, kEmploymentPages)) return 0;
  // A third no-payment box (B[10]) does not keep a copy out.
  return Copies(*forms.SA101, kIRMarkEmployment, [](TSingleGroup& copy) {
    return copy.GetChoice(kDirectorWithoutPayment) == 0 && copy.GetChoice(kNonResidentDirectorWithoutPayment) == 0;
  });
}

// The ministers' pages follow the employment pages box.
Wide Ministers(const TRet2003Forms& forms) {
  return IsTicked(*forms.SA100, kEmploymentPages) ? Copies(*forms.SA101M, kIRMarkMinisters, EveryCopy) : 0;
}

// A single page that counts when its box is ticked and it holds anything.
Wide FilledPage(const TRet2003Forms& forms, std::int32_t pagesBox, TSingleGroup& page, const TIRMarkWeights& weights) {
  return IsTicked(*forms.SA100, pagesBox) && !page.IsEmpty() ? PageTerm(page, weights) : 0;
}

Wide ShareSchemes(const TRet2003Forms& forms) {
  return FilledPage(forms, kShareSchemePages, *forms.SA102Page1, kIRMarkShareSchemes);
}

Wide SelfEmployments(const TRet2003Forms& forms) {
  if (!IsTicked(*forms.SA100, kSelfEmploymentPages)) return 0;
  return Copies(*forms.SA103, kIRMarkSelfEmployment,
                [](TSingleGroup& copy) { return !copy.IsEmpty() && !copy.GetText(kBusinessName).empty(); });
}

// Lloyd's follows the self-employment question, not a page box.
Wide Lloyds(const TRet2003Forms& forms) {
  TSingleGroup& page = *forms.SA103L;
  const bool counted = forms.SA100->GetChoice(kSelfEmploymentQuestion) == kYes &&
                       page.CountNonZero(SA103L::kBox3L_1, kLloydsLastField) > 0;
  return counted ? PageTerm(page, kIRMarkLloyds) : 0;
}

Wide Partnerships(const TRet2003Forms& forms) {
  return IsTicked(*forms.SA100, kPartnershipPages) ? Copies(*forms.SA104, kIRMarkPartnership, EveryCopy) : 0;
}

Wide LandAndProperty(const TRet2003Forms& forms) {
  return FilledPage(forms, kLandAndPropertyPages, *forms.SA105, kIRMarkLandAndProperty);
}

Wide Foreign(const TRet2003Forms& forms) {
  if (!IsTicked(*forms.SA100, kForeignPages)) return 0;
  return PageTerm(*forms.SA106Page1, kIRMarkForeignPage1) + PageTerm(*forms.SA106Page2, kIRMarkForeignPage2);
}

Wide Trusts(const TRet2003Forms& forms) { return FilledPage(forms, kTrustsPages, *forms.SA107, kIRMarkTrusts); }

// Only the first copy of the capital gains summary counts. A return whose
// box is ticked but that has no copy counts nothing here (it is still a
// return that can be printed and filed).
Wide CapitalGains(const TRet2003Forms& forms) {
  if (!IsTicked(*forms.SA100, kCapitalGainsPages) || forms.SA108Page8->GetCopyCount() == 0) return 0;
  return PageTerm(PageCopy(*forms.SA108Page8, 0), kIRMarkCapitalGains);
}

Wide NonResidence(const TRet2003Forms& forms) {
  return NonResidenceClaimed(forms) ? PageTerm(*forms.SA109, kIRMarkNonResidence) : 0;
}

using PageSum = Wide (*)(const TRet2003Forms&);
constexpr std::array<PageSum, 12> kPages = {MainReturn,      Employments, Ministers,    ShareSchemes,
                                            SelfEmployments, Lloyds,      Partnerships, LandAndProperty,
                                            Foreign,         Trusts,      CapitalGains, NonResidence};

// --- the terms --------------------------------------------------------------

// D: the period end as yyyymmdd, times 2.
Wide DateTerm(double periodEnd) {
  DayCountParts parts;
  if (!DecodeDayCount(periodEnd, parts)) throw Exception("The period end is not a valid date.");
  return Wide{parts.year * 10000 + parts.month * 100 + parts.day} * 2;
}

// R: the reference's digits in order as one number (0 for none or more than
// 18), plus the tax year, times 3.
Wide ReferenceTerm(const std::string& reference, std::int32_t taxYear) {
  std::int64_t number = 0;
  std::size_t digits = 0;
  for (char c : reference) {
    if (c < '0' || c > '9') continue;
    if (++digits > kMostReferenceDigits) break;
    number = number * 10 + (c - '0');
  }
  if (digits > kMostReferenceDigits) number = 0;
  return (Wide{number} + taxYear) * 3;
}

// B, in hundredths.
Wide BoxesTerm(const TRet2003Forms& forms) {
  Wide sum = 0;
  for (PageSum page : kPages) sum += page(forms);
  return sum;
}

// F ÷ 100: 2 for a repayment to the nominee's bank account, else 1.
Wide FactorPerHundred(const TRet2003Forms& forms) {
  return forms.SA100->GetChoice(kRepaymentTo) == kNomineeBankAccount ? 2 : 1;
}

Amount MarkAmount(Wide mark) {
  if (mark > std::numeric_limits<Amount>::max() / kAmountScale) throw EAmountOverflow();
  return static_cast<Amount>(mark) * kAmountScale;
}

}  // namespace filing_irmark
}  // namespace

Amount ComputeIRMark(const TRet2003Forms& forms, const T2003TaxConstants& constants) {
  using namespace filing_irmark;
  try {
    const Wide whole =
        DateTerm(constants.PeriodEnd) + ReferenceTerm(forms.SAInfo->GetText(kTaxpayerReference), constants.TaxYear);
    // F × (D + R + B) with F = 100 × FactorPerHundred and B in hundredths.
    const Wide mark = FactorPerHundred(forms) * (whole * kHundredths + BoxesTerm(forms));
    return MarkAmount(mark);
  } catch (const Exception& failure) {
    throw Exception(FormatMessage1(kIRMarkFailure, failure.Message()));
  }
}

bool NonResidenceClaimed(const TRet2003Forms& forms) {
  using namespace filing_irmark;
  TSingleGroup& sa100 = *forms.SA100;
  if (sa100.GetChoice(kNonResidenceQuestion) != kYes && !IsTicked(sa100, kNonResidencePages)) return false;
  TSingleGroup& page = *forms.SA109;
  return std::ranges::any_of(kNonResidenceClaims, [&page](std::int32_t claim) { return IsTicked(page, claim); });
}
