/*
 * Checks each copy of SA101 and reports what does not hold together: malformed text, dates out of
 * order, tax above pay, deductions above earnings. AuditEmployment walks the copies, passes over
 * those NothingPaid picks out, and hands the rest to CheckEmploymentCopy, which runs the text,
 * date, address and figure checks and ends with the guidance notes. Findings go to the TAuditRun.
 * The one value carried from copy to copy is the running total of tax deducted, judged after the
 * loop; the ministers' and members' pages come last.
 */
#include "module/audit/employment.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "framework/amount.h"
#include "framework/auditref.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/ministers.h"
#include "module/audit/textcheck.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/taxconstants.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_employment {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA101, index); }

// Boxes of SA101 by number.
constexpr std::int32_t kStarted = fields::SA101::kBox1_3;
constexpr std::int32_t kFinished = fields::SA101::kBox1_4;
constexpr std::int32_t kPay = fields::SA101::kBox1_8;
constexpr std::int32_t kTaxDeducted = fields::SA101::kBox1_11;
constexpr std::int32_t kForeignEarnings = fields::SA101::kBox1_31;
constexpr std::int32_t kTravelCosts = fields::SA101::kBox1_32;
constexpr std::int32_t kProfessionalFees = fields::SA101::kBox1_34;
constexpr std::int32_t kForeignEarningsDeduction = fields::SA101::kBox1_37;
constexpr std::int32_t kForeignTaxNotClaimed = fields::SA101::kBox1_38;

// Choices of SA101.
constexpr std::int32_t kDirector = fields::SA101::kBox1_6Choice;
constexpr std::int32_t kCloseCompany = fields::SA101::kBox1_7Choice;
constexpr std::int32_t kTravelToWorkplace = fields::SA101::kBox1_36Choice;
// Ticked when the office or directorship paid nothing: the copy is not checked.
constexpr std::array kNothingPaid{
    fields::SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisOfficeChoice,
    fields::SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisDirectorshipChoice,
    fields::SA101::kYouAreNotResidentInTheChoice};

// Shared by the first three address lines; the fourth line and the postcode bring messages of
// their own.
constexpr TTextMessages kAddressLine{adEmpAddressLineInvalid, adEmpAddressToLongEC, adEmpAddressToLong};

constexpr TTextRule kEmployerName{
    TextField(SA101, fields::SA101::kBox1_2Text), kNamePattern, {adEmpNameInvalid, adEmpNameToLongEC, adEmpNameToLong}};

constexpr std::array kEmployerAddress{
    TTextRule{TextField(SA101, fields::SA101::kBox1_5Text), kNamePattern, kAddressLine},
    TTextRule{TextField(SA101, fields::SA101::kEmployersAddressSecondLineText), kNamePattern, kAddressLine},
    TTextRule{TextField(SA101, fields::SA101::kEmployersAddressThirdLineText), kNamePattern, kAddressLine},
    TTextRule{TextField(SA101, fields::SA101::kEmployersAddressFourthLineText),
              kNamePattern,
              {adEmpAddressLineInvalid, adEmpAddressToLong18EC, adEmpAddressToLong18}},
    TTextRule{TextField(SA101, fields::SA101::kEmployersPostcodeText),
              kNamePattern,
              {adEmpPostCodeInvalid, adEmpPostCodeToLongEC, adEmpPostCodeToLong}},
};

constexpr TTextRule kAdditionalInformation{
    TextField(SA101, fields::SA101::kAdditionalInformationAboutThisEmploymentAsText),
    kNamePattern,
    {adAdditionalInformationInvalid, adEmpAddInfoToLongEC, adEmpAddInfoToLong}};

// Pay, benefits and taxable lump sums: what foreign earnings and their
// deductions cannot exceed.
const std::vector<std::int32_t> kEarnings{fields::SA101::kBox1_8,  fields::SA101::kBox1_9,  fields::SA101::kBox1_10,
                                          fields::SA101::kBox1_12, fields::SA101::kBox1_18, fields::SA101::kBox1_13,
                                          fields::SA101::kBox1_19, fields::SA101::kBox1_14, fields::SA101::kBox1_15,
                                          fields::SA101::kBox1_21, fields::SA101::kBox1_16, fields::SA101::kBox1_22,
                                          fields::SA101::kBox1_17, fields::SA101::kBox1_23, fields::SA101::kBox1_27,
                                          fields::SA101::kBox1_28, fields::SA101::kBox1_29};
// Pay and the benefits that may be free of tax below the lower-paid limit.
const std::vector<std::int32_t> kPayAndBenefits{
    fields::SA101::kBox1_8,  fields::SA101::kBox1_9,  fields::SA101::kBox1_10, fields::SA101::kBox1_16,
    fields::SA101::kBox1_17, fields::SA101::kBox1_18, fields::SA101::kBox1_19, fields::SA101::kBox1_21,
    fields::SA101::kBox1_22, fields::SA101::kBox1_23};

// Pairs a benefit box with the notice CheckLowerPaid puts on it. A further benefit needs a row and
// a larger array size in kLowerPaidNotes, and a place in kPayAndBenefits if it counts towards the
// limit.
struct TBenefitNote {
  TFieldHandle Benefit;
  std::int32_t Message;
};

// The benefits that may not be taxable for a lower-paid employee.
constexpr std::array<TBenefitNote, 7> kLowerPaidNotes{{
    {Box(fields::SA101::kBox1_16), adGuidepostE416},
    {Box(fields::SA101::kBox1_17), adGuidepostE417},
    {Box(fields::SA101::kBox1_18), adGuidepostE418},
    {Box(fields::SA101::kBox1_19), adGuidepostE419},
    {Box(fields::SA101::kBox1_21), adGuidepostE421},
    {Box(fields::SA101::kBox1_22), adGuidepostE422},
    {Box(fields::SA101::kBox1_23), adGuidepostE423},
}};

// One tick among the choices is enough, and AuditEmployment then leaves out the whole copy, its
// tax deducted included.
bool NothingPaid(TSingleGroup& page) {
  for (const std::int32_t choice : kNothingPaid) {
    if (page.GetChoice(choice) != 0) return true;
  }
  return false;
}

// Drops any fraction of a day, then scales, so that dates from the constants compare with date
// boxes, which are read as amounts. One day is therefore kAmountScale, the step AnnualPay adds and
// subtracts.
Amount DateAmount(double date) { return static_cast<Amount>(date) * kAmountScale; }

// Pay ÷ Fraction as the amount type takes it; a quotient beyond the amount
// range stands as the range's end of its sign (it is far from any limit).
Amount DivideOrSaturate(Amount fraction, Amount pay) {
  // A tiny share of the year can push the quotient out of range. The result only feeds a
  // comparison with the threshold, so an extreme value serves as well as the exact one, and the
  // audit carries on.
  try {
    return DivideCurrency(fraction, pay);
  } catch (const EAmountOverflow&) {
    return (pay < 0) != (fraction < 0) ? std::numeric_limits<Amount>::min() : std::numeric_limits<Amount>::max();
  }
}

// The copy's pay and benefits for a whole year: an employment that started
// after 5 April 2002 is scaled by the share of the year it ran (its days to
// 5 April 2003, counted inclusively, over the days of a year, to four
// decimals; nothing when that share is 0).
Amount AnnualPay(const T2003TaxConstants& constants, TSingleGroup& page) {
  const Amount pay = page.SumList(kPayAndBenefits);
  const Amount started = page.GetNumber(kStarted);
  // A start date of 0 takes this exit too, so the pay is then used unscaled.
  if (started <= DateAmount(constants.PeriodStart) - kAmountScale) return pay;
  // The extra day makes the count inclusive: a start on the last day of the period gives 1, not 0.
  const Amount days = DateAmount(constants.PeriodEnd) - started + kAmountScale;
  // The divisor is the first argument, so this is days run over days in the year. A start on 5
  // October 2002 runs 183 days; 183 / 365 is about 0.5014, and pay of 5,000 then counts as about
  // 9,972 a year.
  const Amount fraction = DivideCurrency(WholeAmount(constants.DaysInYear), days);
  return DivideOrSaturate(fraction, pay);
}

void CheckLowerPaid(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  // Pay exactly at the threshold gets no notes.
  if (AnnualPay(run.Constants(), page) >= run.Constants().P11DThreshold) return;
  for (const TBenefitNote& note : kLowerPaidNotes) {
    if (page.GetNumber(note.Benefit.Index) > 0) run.AddFieldAuditMessage(note.Message, note.Benefit, acNotice, copy);
  }
}

void CheckAddress(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  // Only the first two lines are required. When either is empty this one warning replaces the line
  // checks, so a bad postcode shows up only once both are filled.
  if (IsEmptyText(page.GetText(fields::SA101::kBox1_5Text)) ||
      IsEmptyText(page.GetText(fields::SA101::kEmployersAddressSecondLineText))) {
    run.AddAuditMessage(adEmpCompleteAddress, acWarning, copy, 0);
    return;
  }
  for (const TTextRule& rule : kEmployerAddress) CheckTextField(run, rule, copy);
}

// Foreign earnings, then the deduction and unrelieved foreign tax on them,
// each within the earnings that remain; between them, travel costs.
void CheckEarningsAndDeductions(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  const Amount earnings = page.SumList(kEarnings);
  // The range starts at box 1.31, so foreign earnings use up room along with the costs. With
  // earnings of 10,000 and 7,000 in the range, the deduction may reach 3,000; a deduction of 2,000
  // leaves 1,000 for the foreign tax.
  const Amount deductions = page.SumRange(kForeignEarnings, fields::SA101::kBox1_35);
  const Amount deduction = page.GetNumber(kForeignEarningsDeduction);
  if (page.GetNumber(kForeignEarnings) > earnings) run.AddAuditMessage(adEmpForeignEarnings, acWarning, copy, 0);
  // A tick with no cost draws this warning as well as the notice CheckNotes gives for the same
  // tick.
  if (page.GetChoice(kTravelToWorkplace) == 1 && page.GetNumber(kTravelCosts) == 0) {
    run.AddAuditMessage(adEmpTravelAndSubsistence, acWarning, copy, 0);
  }
  // The limit is kept from going below 0, so when the costs exceed the earnings an entry of 0
  // still passes.
  if (deduction > NonNegativeCurrency(earnings - deductions)) {
    run.AddAuditMessage(adEmpForeignEarningsDeduction, acWarning, copy, 0);
  }
  if (page.GetNumber(kForeignTaxNotClaimed) > NonNegativeCurrency(earnings - (deduction + deductions))) {
    run.AddAuditMessage(adEmpForeignTaxCreditNotClaimed, acWarning, copy, 0);
  }
}

void CheckNotes(const TAuditRun& run, TSingleGroup& page, std::int16_t copy) {
  const Amount pay = page.SumRange(kPay, fields::SA101::kBox1_10);
  if (page.GetNumber(kPay) > 0 && page.SumRange(fields::SA101::kBox1_27, fields::SA101::kBox1_29) > 0) {
    run.AddAuditMessage(adGuidepostE2PaymentsWarning, acNotice, copy, 0);
  }
  CheckLowerPaid(run, page, copy);
  if (page.GetChoice(kTravelToWorkplace) == 1) {
    run.AddFieldAuditMessage(adGuidepostE5CostOfTravelling, Box(kTravelCosts), acNotice, copy);
  }
  if (page.GetNumber(kProfessionalFees) > 0 && pay == 0) {
    run.AddFieldAuditMessage(adGuidepostE5ProfessionalFees, Box(fields::SA101::kBox1_23), acWarning, copy);
  }
}

// One employment page in use; its tax deducted is added to TaxDeducted.
void CheckEmploymentCopy(const TAuditRun& run, std::int16_t copy, Amount& taxDeducted) {
  TSingleGroup& page = run.Page(SA101, copy);
  // The true flag goes with the fourth message, the one for a reference that was not provided.
  CheckTextField(
      run, TextField(SA101, fields::SA101::kBox1_1Text), kNamePattern, true,
      {adEmpPAYEReferenceInvalid, adEmpPAYEReferenceToLongEC, adEmpPAYEReferenceToLong, adEmpProvidePAYEReference},
      copy);
  CheckTextField(run, kEmployerName, copy);
  const Amount finished = page.GetNumber(kFinished);
  // A finish date of 0 stands for none given, so the order is tested only when there is one; equal
  // dates pass.
  if (finished > 0 && page.GetNumber(kStarted) > finished) run.AddAuditMessage(adEmpFinishedDate, acWarning, copy, 0);
  CheckAddress(run, page, copy);
  if (page.GetChoice(kCloseCompany) == 1 && page.GetChoice(kDirector) == 0) {
    run.AddAuditMessage(adEmpCompanyDirector, acWarning, copy, 0);
  }
  const Amount tax = page.GetNumber(kTaxDeducted);
  if (tax > page.SumRange(kPay, fields::SA101::kBox1_10)) run.AddAuditMessage(adEmpTaxDeducted, acWarning, copy, 0);
  // A wrapped total could change sign and mislead the negative-tax test in AuditEmployment, so
  // overflow throws instead. The exception is not caught here and ends the employment audit.
  if (__builtin_add_overflow(taxDeducted, tax, &taxDeducted)) throw EAmountOverflow();
  // The constant is in whole units and needs scaling to match the box; an amount equal to the
  // exemption passes.
  if (page.GetNumber(fields::SA101::kBox1_24) > WholeAmount(run.Constants().TerminationPaymentExemption)) {
    run.AddAuditMessage(adEmp30000Exemption, acWarning, copy, 0);
  }
  CheckEarningsAndDeductions(run, page, copy);
  CheckTextField(run, kAdditionalInformation, copy);
  CheckNotes(run, page, copy);
}

}  // namespace audit_employment
}  // namespace

void AuditEmployment(const TAuditRun& run) {
  using namespace audit_employment;
  const std::int16_t copies = run.CopyCount(SA101);
  Amount taxDeducted = 0;
  for (std::int16_t copy = 0; copy < copies; ++copy) {
    // A sole copy that is skipped leaves the total at 0 and so raises no refund warning.
    if (!NothingPaid(run.Page(SA101, copy))) CheckEmploymentCopy(run, copy, taxDeducted);
  }
  // Negative tax deducted is a refund that another employment must cover.
  if (copies == 1 && taxDeducted < 0) run.AddAuditMessage(adEmpTaxDeductedNegitive, acWarning, 0, 0);
  // These run whatever the SA101 copies hold, even when there are none.
  AuditMinisters(run);
  AuditMembersPages(run);
}
