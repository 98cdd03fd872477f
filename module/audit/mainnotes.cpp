/*
 * Compares entries of the main return with one another and with limits from the tax constants, and
 * adds a message to the run where they do not fit together. The income checks run before the
 * relief checks. The test of the balance due is a separate entry point that shares their helpers.
 * Nothing is kept between calls: values are read from the run and messages go back to it.
 */
#include "module/audit/mainnotes.h"

#include "base/inivalues.h"
#include "framework/auditref.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150paymentsdue.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_mainnotes {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA100, index); }

// The count fits a calendar whose day 0 is 30 December 1899, so 12879 is 5 April 1935 itself and a
// test with > begins at 6 April.
constexpr Amount k5April1935 = DayCount(12879);

constexpr TFieldHandle kBirthDate = AmountField(SAInfo, fields::SAInfo::kDateOfBirth);
constexpr TFieldHandle kBalanceDue =
    AmountField(SA150PaymentsDue, fields::SA150PaymentsDue::kTaxDueLessPaymentsOnAccount);
// Stored in the negative: AuditPAYECoding reads 0 as the wish to have the balance collected
// through the code.
constexpr TFieldHandle kNoCodingOut = ChoiceField(SA100, fields::SA100::kBox23_1Choice);
constexpr TFieldHandle kEmploymentPages = TextField(SA100, fields::SA100::kNumberOfEmploymentPagesText);

// A note in the notice category.
void AddNotice(const TAuditRun& run, std::int32_t message) { run.AddAuditMessage(message, acNotice, 0, 0); }

// A life-policy gain whose number of years is missing, unless the table of
// gains has two or more used rows (each with its own years).
void CheckYearsOfGain(const TAuditRun& run, Amount gain, const TFieldHandle& years, const TGroupShape& table,
                      std::int32_t message) {
  // A gain of 500 with 0 years and one used row adds the message; with two used rows the single
  // years box may stay empty.
  if (gain > 0 && run.amount(years) == 0 && run.Table(table).CountChangedRows() < 2) run.AddAudit(message);
}

void CheckIncomeNotes(const TAuditRun& run) {
  if (run.amount(Box(fields::SA100::kBox11_7)) > 0) AddNotice(run, adGuidepostPB2);
  bool nonResident = false;
  for (const TFieldHandle& box :
       {ChoiceField(SA109, fields::SA109::kBox9_2Choice), ChoiceField(SA109, fields::SA109::kBox9_4Choice),
        ChoiceField(SA109, fields::SA109::kBox9_5Choice), ChoiceField(SA109, fields::SA109::kBox9_6Choice)}) {
    // One box set to 1 is enough, and once it is found the remaining boxes are not read.
    nonResident = nonResident || run.choice(box) == 1;
  }
  if (run.choice(ChoiceField(SAChecklist, fields::SAChecklist::kForeignPagesChoice)) == 1 && nonResident)
    AddNotice(run, adGuidepostO1);
  if (run.choice(ChoiceField(SAChecklist,
                             fields::SAChecklist::kIncomeAndReliefsEnteredInterestFromUKBanksAndBuildingChoice)) == 1 &&
      run.amount(Box(fields::SA100::kBox10_1)) > 0 && run.amount(Box(fields::SA100::kBox10_2)) > 0) {
    AddNotice(run, adGuidepostI2);
  }
  if (run.amount(Box(fields::SA100::kBox10_12)) == 0 && run.amount(Box(fields::SA100::kBox10_14)) > 0)
    run.AddAudit(adGuidepostI4);
  CheckYearsOfGain(run, run.amount(Box(fields::SA100::kBox12_2)), Box(fields::SA100::kBox12_1),
                   SA100WSGainsAnnuitiesTable, adGuidepostI6_121);
  // Boxes 12_4 and 12_5 share one box for the years, so their sum is tested as a single gain.
  CheckYearsOfGain(run, run.amount(Box(fields::SA100::kBox12_4)) + run.amount(Box(fields::SA100::kBox12_5)),
                   Box(fields::SA100::kBox12_3), SA100WSGainsInsuranceTable, adGuidepostI6_123);
  // Tests for non-zero, where CheckYearsOfGain tests for above zero, so a negative entry counts as
  // a gain here.
  const bool lifeGain = run.amount(Box(fields::SA100::kBox12_7)) != 0 || run.amount(Box(fields::SA100::kBox12_8)) != 0;
  if (lifeGain && run.amount(Box(fields::SA100::kBox12_6)) == 0 &&
      run.Table(SA100WSGainsLifeInsuranceTable).CountChangedRows() < 2) {
    run.AddAudit(adGuidepostI7);
  }
  // Equal amounts pass, and so do two empty boxes.
  if (run.amount(Box(fields::SA100::kBox13_3)) < run.amount(Box(fields::SA100::kBox13_5))) run.AddAudit(adGuidepostAO3);
}

void CheckReliefNotes(const TAuditRun& run) {
  const T2003TaxConstants& constants = run.Constants();
  if (run.amount(Box(fields::SA100::kBox15A_1)) < run.amount(Box(fields::SA100::kBox15A_2)))
    run.AddAudit(adGuidepostR6);
  if (run.amount(Box(fields::SA100::kBox15_12)) > 0 && run.amount(Box(fields::SA100::kBox10_17)) == 0)
    AddNotice(run, adGuidepostR7_2);
  if (run.amount(Box(fields::SA100::kBox15_2)) > constants.MaintenanceDeductionLimit) run.AddAudit(adGuidepostR8_1);
  // Both dates must lie after the limit. A missing birth date reads as 0, which is below 12879, so
  // it adds nothing here; the last check of this method deals with it.
  if (run.amount(Box(fields::SA100::kBox15_2A)) > k5April1935 && run.amount(kBirthDate) > k5April1935)
    run.AddAudit(adGuidepostR8_2);
  if (run.amount(Box(fields::SA100::kBox15_11)) > constants.WidowsOrphansAuditLimit) run.AddAudit(adGuidepostR8_3);
  if (run.amount(kBirthDate) == 0 && run.choice(ChoiceField(SAInfo, fields::SAInfo::kAChildBornAfter5AprilChoice)) == 1)
    AddNotice(run, adGuidepostR8_12);
}

}  // namespace audit_mainnotes
}  // namespace

void AuditMainNotes(const TAuditRun& run) {
  using namespace audit_mainnotes;
  CheckIncomeNotes(run);
  CheckReliefNotes(run);
}

void AuditPAYECoding(const TAuditRun& run) {
  using namespace audit_mainnotes;
  const Amount due = run.amount(kBalanceDue);
  const bool codingAsked = run.choice(kNoCodingOut) == 0;
  // Both ends are exclusive. A balance equal to the limit goes to the other branch, and a balance
  // of 0 or less gets no message as long as the limit is above zero.
  if (due > 0 && due < run.Constants().PAYECodingLimit) {
    if (run.choice(ChoiceField(SAChecklist, fields::SAChecklist::kYourIncomeWasTaxedUnderPAYEChoice)) == 1)
      AddNotice(run, adGuidepostTP4);
    // The number of pages is held as text; text that does not parse counts as 0 pages.
    const std::int32_t employmentPages = inivalues::ParseDecimal32(run.text(kEmploymentPages)).value_or(0);
    // An amount in box 11_12 or a single employment page is enough to keep this warning away.
    if (codingAsked && run.amount(Box(fields::SA100::kBox11_12)) == 0 && employmentPages == 0) {
      run.AddAudit(adMainCollectedThroughtPAYELessThan);
    }
  } else if (codingAsked && due >= run.Constants().PAYECodingLimit) {
    run.AddAudit(adMainCollectedThroughtPAYEGreater);
  }
}
