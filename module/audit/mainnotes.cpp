#include "module/audit/mainnotes.h"

#include "base/inivalues.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/tablegroup.h"

namespace {

using namespace auditgroup;

consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA100, index); }

constexpr Amount k5April1935 = DayCount(12879);
constexpr std::uint8_t kNotice = 1;

constexpr TFieldHandle kBirthDate = AmountField(SAInfo, 2);
constexpr TFieldHandle kBalanceDue = AmountField(SA150PaymentsDue, 8);
constexpr TFieldHandle kNoCodingOut = ChoiceField(SA100, 58);
constexpr TFieldHandle kEmploymentPages = TextField(SA100, 42);

// A note in the notice category.
void AddNotice(const TAuditRun& run, std::int32_t message) { run.AddAuditMessage(message, kNotice, 0, 0); }

// A life-policy gain whose number of years is missing, unless the table of
// gains has two or more used rows (each with its own years).
void CheckYearsOfGain(const TAuditRun& run, Amount gain, const TFieldHandle& years, const TGroupShape& table,
                      std::int32_t message) {
  if (gain > 0 && run.amount(years) == 0 && run.Table(table).CountChangedRows() < 2) run.AddAudit(message);
}

void CheckIncomeNotes(const TAuditRun& run) {
  if (run.amount(Box(34)) > 0) AddNotice(run, adGuidepostPB2);
  bool nonResident = false;
  for (const TFieldHandle& box : {ChoiceField(SA109, 0), ChoiceField(SA109, 1), ChoiceField(SA109, 3),
                                  ChoiceField(SA109, 2)}) {
    nonResident = nonResident || run.choice(box) == 1;
  }
  if (run.choice(ChoiceField(SAChecklist, 17)) == 1 && nonResident) AddNotice(run, adGuidepostO1);
  if (run.choice(ChoiceField(SAChecklist, 52)) == 1 && run.amount(Box(2)) > 0 && run.amount(Box(3)) > 0) {
    AddNotice(run, adGuidepostI2);
  }
  if (run.amount(Box(13)) == 0 && run.amount(Box(15)) > 0) run.AddAudit(adGuidepostI4);
  CheckYearsOfGain(run, run.amount(Box(42)), Box(41), SA100WSGainsAnnuitiesTable, adGuidepostI6_121);
  CheckYearsOfGain(run, run.amount(Box(44)) + run.amount(Box(45)), Box(43), SA100WSGainsInsuranceTable,
                   adGuidepostI6_123);
  const bool lifeGain = run.amount(Box(47)) != 0 || run.amount(Box(48)) != 0;
  if (lifeGain && run.amount(Box(46)) == 0 && run.Table(SA100WSGainsLifeInsuranceTable).CountChangedRows() < 2) {
    run.AddAudit(adGuidepostI7);
  }
  if (run.amount(Box(55)) < run.amount(Box(57))) run.AddAudit(adGuidepostAO3);
}

void CheckReliefNotes(const TAuditRun& run) {
  const T2003TaxConstants& constants = run.Constants();
  if (run.amount(Box(96)) < run.amount(Box(97))) run.AddAudit(adGuidepostR6);
  if (run.amount(Box(81)) > 0 && run.amount(Box(18)) == 0) AddNotice(run, adGuidepostR7_2);
  if (run.amount(Box(71)) > constants.MaintenanceDeductionLimit) run.AddAudit(adGuidepostR8_1);
  if (run.amount(Box(120)) > k5April1935 && run.amount(kBirthDate) > k5April1935) run.AddAudit(adGuidepostR8_2);
  if (run.amount(Box(80)) > constants.WidowsOrphansAuditLimit) run.AddAudit(adGuidepostR8_3);
  if (run.amount(kBirthDate) == 0 && run.choice(ChoiceField(SAInfo, 10)) == 1) AddNotice(run, adGuidepostR8_12);
}

}  // namespace

void AuditMainNotes(const TAuditRun& run) {
  CheckIncomeNotes(run);
  CheckReliefNotes(run);
}

void AuditPAYECoding(const TAuditRun& run) {
  const Amount due = run.amount(kBalanceDue);
  const bool codingAsked = run.choice(kNoCodingOut) == 0;
  if (due > 0 && due < run.Constants().PAYECodingLimit) {
    if (run.choice(ChoiceField(SAChecklist, 79)) == 1) AddNotice(run, adGuidepostTP4);
    const std::int32_t employmentPages = inivalues::ParseDecimal32(run.text(kEmploymentPages)).value_or(0);
    if (codingAsked && run.amount(Box(39)) == 0 && employmentPages == 0) {
      run.AddAudit(adMainCollectedThroughtPAYELessThan);
    }
  } else if (codingAsked && due >= run.Constants().PAYECodingLimit) {
    run.AddAudit(adMainCollectedThroughtPAYEGreater);
  }
}
