/*
 * Checks the ministers' page copy by copy and reports the members' pages as not fileable. For a
 * ministers' copy, the page, the run and the copy number are bundled into one small object, which
 * is handed through the name, income, total and note checks so that their messages carry the right
 * copy number. Typed-over totals are recomputed from their boxes, while totals that were not
 * overridden are left alone. The members' pages take a separate path without that object.
 */
#include "module/audit/ministers.h"

#include <array>
#include <cstdint>
#include <vector>

#include "framework/amount.h"
#include "framework/auditref.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa101mla.h"
#include "module/calc/fields/sa101mp.h"
#include "module/calc/fields/sa101msp.h"
#include "module/calc/fields/sa101wam.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_ministers {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA101M, index); }

constexpr TTextRule kAdditionalInformation{TextField(SA101M, fields::SA101M::kAdditionalInformationAboutThisPostAsText),
                                           kNamePattern,
                                           {adAdditionalInformationInvalid, adMinAddInfoToLongEC, adMinAddInfoToLong}};

// A box of tax paid whose income box must then be filled.
struct TIncomeForTax {
  // Tax and Income are bare field indices of SA101M, not handles, because they are read through
  // TMinistersCopy::Value.
  std::int32_t Tax;
  std::int32_t Income;
  std::int32_t Message;
};

// The order of the rows is the order in which their messages are added.
constexpr std::array<TIncomeForTax, 4> kIncomeOfTheOffice{{
    {fields::SA101M::kBox1M_1, fields::SA101M::kBox1M_2, adMinProvideSalaryStipendIncome},
    {fields::SA101M::kBox1M_5, fields::SA101M::kBox1M_6, adMinProvideGiftGrantIncome},
    {fields::SA101M::kBox1M_9, fields::SA101M::kBox1M_10, adMinProvideRoundSumExpensesIncome},
    {fields::SA101M::kBox1M_12, fields::SA101M::kBox1M_13, adMinProvideAnyOtherIncome},
}};

constexpr std::array<TIncomeForTax, 3> kIncomeAsMinister{{
    {fields::SA101M::kBox1M_35, fields::SA101M::kBox1M_36, adMinChaplaincyIncome},
    {fields::SA101M::kBox1M_37, fields::SA101M::kBox1M_38, adMinOtherIncomeAsMinister},
    {fields::SA101M::kBox1M_39, fields::SA101M::kBox1M_40, adMinClergyPension},
}};

// One copy of SA101M: the page, its copy number, and its client-level adder.
struct TMinistersCopy {
  // Run and Page are references, so a copy object must not outlive the audit call that builds it.
  const TAuditRun& Run;
  TSingleGroup& Page;
  std::int16_t Copy;

  Amount Value(std::int32_t index) const { return Page.GetNumber(index); }
  // Const because it changes the run's messages and not this object. The last argument is 0, so
  // the message names the copy but no field.
  void Add(std::int32_t message, std::uint8_t category = acWarning) const {
    Run.AddAuditMessage(message, category, Copy, 0);
  }
  // A total the user typed over must still be the total of its boxes.
  void CheckTotal(const TFieldHandle& total, Amount expected, std::int32_t message) const {
    // The override flag is read for this copy. If box 1M_14 is typed over with 100 while its boxes
    // add up to 90, the message is added; without the override the difference is not looked at.
    if (Run.overridden(total, Copy) && Value(total.Index) != expected) Add(message);
  }
  void CheckIncome(const TIncomeForTax& rule) const {
    // An income of exactly 0 counts as missing; a negative one does not.
    if (Value(rule.Tax) > 0 && Value(rule.Income) == 0) Add(rule.Message);
  }
};

void CheckNames(const TMinistersCopy& m) {
  CheckTextField(m.Run, TextField(SA101M, fields::SA101M::kNatureOfThePostText), kNamePattern, true,
                 {adMinAppointmentInvalid, adMinAppointmentToLongEC, adMinAppointmentToLong, adMinProvideAppointment},
                 m.Copy);
  // The schema takes 56 characters, though the messages still say 28.
  CheckTextField(m.Run, TextField(SA101M, fields::SA101M::kNameOfTheChurchOrCongregationText), kNamePattern,
                 TOwnLimit{56}, true, {adMinChurchInvalid, adMinChurchToLongEC, adMinChurchToLong, adMinProvideChurch},
                 m.Copy);
}

// Works down the page, and later checks use earlier totals as they stand. A typed-over 1M_15 or
// 1M_22 therefore also moves the limit for 1M_23, and 1M_23 in turn feeds the expected 1M_34.
void CheckIncomeTotals(const TMinistersCopy& m) {
  TSingleGroup& page = m.Page;
  m.CheckTotal(Box(fields::SA101M::kBox1M_14),
               page.SumList({fields::SA101M::kBox1M_1, fields::SA101M::kBox1M_5, fields::SA101M::kBox1M_9,
                             fields::SA101M::kBox1M_12}),
               adMinTaxPaidOnIncome);
  m.CheckTotal(Box(fields::SA101M::kBox1M_15),
               page.SumList({fields::SA101M::kBox1M_2, fields::SA101M::kBox1M_3, fields::SA101M::kBox1M_4,
                             fields::SA101M::kBox1M_6, fields::SA101M::kBox1M_7, fields::SA101M::kBox1M_8,
                             fields::SA101M::kBox1M_10, fields::SA101M::kBox1M_11, fields::SA101M::kBox1M_13}),
               adMinTotalIncome);
  m.CheckTotal(Box(fields::SA101M::kBox1M_22), page.SumRange(fields::SA101M::kBox1M_16, fields::SA101M::kBox1M_21),
               adMinTotalBenefitsExpenses);
  // An upper limit instead of an equality: with 20,000 in 1M_15 and 3,000 in 1M_22, a typed 24,000
  // is reported but 22,500 is accepted.
  if (m.Run.overridden(Box(fields::SA101M::kBox1M_23), m.Copy) &&
      m.Value(fields::SA101M::kBox1M_23) > page.SumList({fields::SA101M::kBox1M_15, fields::SA101M::kBox1M_22}))
    m.Add(adMinTaxableIncome);
  m.CheckTotal(Box(fields::SA101M::kBox1M_32), page.SumRange(fields::SA101M::kBox1M_24, fields::SA101M::kBox1M_31),
               adMinTotalExpensesPaidOut);
  // With 20,000 in 1M_23, 1,500 in 1M_32 and 500 in 1M_33, the expected total is 18,000.
  m.CheckTotal(
      Box(fields::SA101M::kBox1M_34),
      m.Value(fields::SA101M::kBox1M_23) - page.SumList({fields::SA101M::kBox1M_32, fields::SA101M::kBox1M_33}),
      adMinTaxableIncomeLessExpenses);
}

void CheckMinisterTotals(const TMinistersCopy& m) {
  TSingleGroup& page = m.Page;
  m.CheckTotal(Box(fields::SA101M::kBox1M_41),
               page.SumList({fields::SA101M::kBox1M_35, fields::SA101M::kBox1M_37, fields::SA101M::kBox1M_39}),
               adMinTotalUkTax);
  m.CheckTotal(Box(fields::SA101M::kBox1M_42),
               page.SumList({fields::SA101M::kBox1M_36, fields::SA101M::kBox1M_38, fields::SA101M::kBox1M_40}),
               adMinTotalUkIncome);
  m.CheckTotal(Box(fields::SA101M::kBox1M_47), page.SumRange(fields::SA101M::kBox1M_43, fields::SA101M::kBox1M_45),
               adMinTotalLumpSum);
  // Built from the results of both halves of the page and the lump sums, whether or not they were
  // typed over.
  const Amount taxable =
      page.SumList({fields::SA101M::kBox1M_34, fields::SA101M::kBox1M_42, fields::SA101M::kBox1M_47});
  // Unlike the totals, 1M_48 and 1M_49 are tested without asking for an override. With a taxable
  // sum of 10,000, an entry of 10,000 passes and 10,001 is reported.
  if (m.Value(fields::SA101M::kBox1M_48) > taxable) m.Add(adMinForeignEarningsDeductions);
  if (m.Value(fields::SA101M::kBox1M_49) > taxable) m.Add(adMinForeignTaxReliefNotClaimed);
}

void CheckNotes(const TMinistersCopy& m, std::int16_t copies) {
  TSingleGroup& page = m.Page;
  if (page.SumList({fields::SA101M::kBox1M_15, fields::SA101M::kBox1M_23}) < m.Run.Constants().P11DThreshold)
    m.Add(adGuidepostMOR1_1, acNotice);
  // Needs the number of copies, which is why it is handed down from AuditMinisters. The notice
  // goes to the copy that has the entry.
  if (m.Value(fields::SA101M::kBox1M_52) > 0 && copies > 1) m.Add(adGuidepostMOR1_2, acNotice);
  if (m.Value(fields::SA101M::kBox1M_2) > 0 && page.SumRange(fields::SA101M::kBox1M_43, fields::SA101M::kBox1M_45) > 0)
    m.Add(adGuidepostMOR2_1, acNotice);
}

// The calls follow the boxes down the page: tax and income pairs up to 1M_13, totals up to 1M_34,
// the pairs from 1M_35, then their totals. Changing the order changes the order of the messages.
void CheckMinistersCopy(const TMinistersCopy& m, std::int16_t copies) {
  CheckNames(m);
  for (const TIncomeForTax& rule : kIncomeOfTheOffice) m.CheckIncome(rule);
  CheckIncomeTotals(m);
  for (const TIncomeForTax& rule : kIncomeAsMinister) m.CheckIncome(rule);
  CheckMinisterTotals(m);
  CheckTextField(m.Run, kAdditionalInformation, m.Copy);
  CheckNotes(m, copies);
}

// SA101MP: every copy is named as not fileable; its other findings all go
// to copy 0.
void CheckParliamentCopy(const TAuditRun& run, std::int16_t copy) {
  TSingleGroup& page = run.Page(SA101MP, copy);
  run.AddFieldAuditMessage(adMPCannotFile, TextField(SA101MP, fields::SA101MP::kMinisterialOfficeYouHeldText),
                           acWarning, copy);
  // A finish of 0 means that no date was given, so the start is compared only when a finish
  // exists. Equal dates pass.
  const Amount finished = page.GetNumber(fields::SA101MP::kBox1_4);
  if (finished > 0 && page.GetNumber(fields::SA101MP::kBox1_3) > finished)
    run.AddAuditMessage(adMinParlFinishedDate, acWarning, 0, 0);
  if (page.GetNumber(fields::SA101MP::kIncomeOfTheMembershipCountedAs_2) > 0 &&
      page.SumRange(fields::SA101MP::kBox1_27, fields::SA101MP::kBox1_29) > 0)
    run.AddAuditMessage(adGuidepostMP2_1, acNotice, 0, 0);
  // Copy numbers start at 0, so an entry on the first copy never adds this notice.
  if (copy > 0 && page.GetNumber(fields::SA101MP::kBox1_39) > 0) run.AddAuditMessage(adGuidepostMP3_1, acNotice, 0, 0);
}

struct TNotFileable {
  // Serves twice: the message is attached to this field, and its Group tells AuditMembersPages
  // whose copies to count.
  TFieldHandle Office;
  std::int32_t Message;
};

// The other legislatures' pages: each copy is named as not fileable.
constexpr std::array<TNotFileable, 3> kOtherLegislatures{{
    {TextField(SA101MSP, fields::SA101MSP::kOfficeYouHeldInTheAdministrationText), adMSPCannotFile},
    {TextField(SA101MLA, fields::SA101MLA::kOfficeYouHeldInTheAdministrationText), adMLACannotFile},
    {TextField(SA101WAM, fields::SA101WAM::kOfficeYouHeldInTheAdministrationText), adWAMCannotFile},
}};

}  // namespace audit_ministers
}  // namespace

void AuditMinisters(const TAuditRun& run) {
  using namespace audit_ministers;
  const std::int16_t copies = run.CopyCount(SA101M);
  for (std::int16_t copy = 0; copy < copies; ++copy) {
    // The temporary object lives until the call returns, which is long enough for the references
    // inside it.
    CheckMinistersCopy({run, run.Page(SA101M, copy), copy}, copies);
  }
}

void AuditMembersPages(const TAuditRun& run) {
  using namespace audit_ministers;
  for (std::int16_t copy = 0; copy < run.CopyCount(SA101MP); ++copy) CheckParliamentCopy(run, copy);
  // For these three pages the entries themselves are not examined; a copy gets its one message by
  // existing.
  for (const TNotFileable& pages : kOtherLegislatures) {
    for (std::int16_t copy = 0; copy < run.CopyCount(pages.Office.Group); ++copy) {
      run.AddFieldAuditMessage(pages.Message, pages.Office, acWarning, copy);
    }
  }
}
