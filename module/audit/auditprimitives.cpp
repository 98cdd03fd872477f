/*
 * Answers yes-or-no questions about pages, tables and the whole return, and applies the Class 4
 * rule to one page copy at a time. CheckClass4 joins the boxes of its own page with
 * IsClass4ExceptionConsistent, which weighs age, profits and ticked boxes across the return. Its
 * memory between pages is Class4Seen in the run, so the pages must be checked with the same run,
 * and their order decides which message a page gets.
 */
#include "module/audit/auditprimitives.h"

#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditrun.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa106page4.h"
#include "module/calc/fields/sainfo.h"
#include "module/client/client.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_auditprimitives {

using namespace auditgroup;

// The two limits make a man 65 and a woman 60 on 6 April 2002; a birth on the limit itself counts
// as over the age.
constexpr Amount k6April1937 = DayCount(13611);
constexpr Amount k6April1942 = DayCount(15437);

constexpr TFieldHandle kDateOfBirth = AmountField(SA100, fields::SA100::kBox22_6);
constexpr TFieldHandle kGender = ChoiceField(SAInfo, fields::SAInfo::kGenderChoice);
using fields::SAInfo::CodesOfGenderChoice::kFemale;
using fields::SAInfo::CodesOfGenderChoice::kMale;

constexpr TFieldHandle kBusinessProfit = AmountField(SA103, fields::SA103::kBox3_92);
constexpr TFieldHandle kBusinessException = ChoiceField(SA103, fields::SA103::kBox3_94Choice);
constexpr TFieldHandle kLloydsProfit = AmountField(SA103L, fields::SA103L::kBox3L_88);
constexpr TFieldHandle kLloydsException = ChoiceField(SA103L, fields::SA103L::kBox3L_92Choice);
constexpr TFieldHandle kPartnershipProfit = AmountField(SA104, fields::SA104::kBox4_22);
constexpr TFieldHandle kPartnershipException = ChoiceField(SA104, fields::SA104::kBox4_23Choice);

bool OverPensionAge(const TAuditRun& run) {
  const Amount born = run.amount(kDateOfBirth);
  // An empty date reads as 0, which lies before both limits and would otherwise count as over
  // pension age.
  if (born <= 0) return false;
  const std::uint8_t gender = run.choice(kGender);
  // A gender that is neither of the two codes gives false, so the Class 4 consistency test then
  // passes.
  return (gender == kMale && born <= k6April1937) || (gender == kFemale && born <= k6April1942);
}

// Whether some copy of Group has a value that Test accepts.
template <typename Test>
bool AnyCopy(const TAuditRun& run, const TGroupShape& group, Test test) {
  // A group without copies gives false, and the scan stops at the first copy accepted.
  for (std::int16_t copy = 0; copy < run.CopyCount(group); ++copy) {
    if (test(copy)) return true;
  }
  return false;
}

bool HasClass4Profits(const TAuditRun& run) {
  auto business = [&](std::int16_t copy) { return run.amount(kBusinessProfit, copy) != 0; };
  auto partnership = [&](std::int16_t copy) { return run.amount(kPartnershipProfit, copy) != 0; };
  return AnyCopy(run, SA103, business) || run.amount(kLloydsProfit) != 0 || AnyCopy(run, SA104, partnership);
}

bool HasClass4ExceptionTicked(const TAuditRun& run) {
  auto business = [&](std::int16_t copy) { return run.choice(kBusinessException, copy) == 1; };
  auto partnership = [&](std::int16_t copy) { return run.choice(kPartnershipException, copy) == 1; };
  // A tick on the Lloyd's page counts only if one of its amounts 0 to 90 is not 0; the ticks on
  // the other two pages count by themselves.
  const bool lloyds = AnyAmountIn(run.Page(SA103L), 0, 90) && run.choice(kLloydsException) == 1;
  return AnyCopy(run, SA103, business) || lloyds || AnyCopy(run, SA104, partnership);
}

}  // namespace audit_auditprimitives
}  // namespace

bool AnyAmountIn(TSingleGroup& page, std::int32_t first, std::int32_t last) {
  // Both ends are included. Each amount is tested alone rather than summed, so 50 and -50 do not
  // cancel out.
  for (std::int32_t field = first; field <= last; ++field) {
    if (page.GetNumber(field) != 0) return true;
  }
  return false;
}

bool AnyRowChoiceDiffers(TExpandingGroup& table, std::int32_t field, std::uint8_t value) {
  for (std::int32_t row = 0; row < table.GetRowCount(); ++row) {
    if (table.GetRow(row)->GetChoice(field) != value) return true;
  }
  return false;
}

bool AllRowsTextEmpty(TExpandingGroup& table, std::int32_t field) {
  for (std::int32_t row = 0; row < table.GetRowCount(); ++row) {
    if (!table.GetRow(row)->GetText(field).empty()) return false;
  }
  return true;
}

bool IsClass4ExceptionConsistent(const TAuditRun& run) {
  using namespace audit_auditprimitives;
  if (!OverPensionAge(run) || !HasClass4Profits(run)) return true;
  // One tick anywhere is enough, even on another page than the profits: a profit on the first
  // business copy and a tick on the second are consistent.
  return HasClass4ExceptionTicked(run);
}

bool HasForeignPageEntries(const TAuditRun& run) {
  using namespace audit_auditprimitives;
  // AnyAmountIn reads numbers only, so the choice on page 2 needs its own test beside that page's
  // amounts.
  return AnyAmountIn(run.Page(SA106Page1), 0, 1) ||
         run.choice(ChoiceField(SA106Page2, fields::SA106Page2::kBox6_5AChoice)) == 1 ||
         AnyAmountIn(run.Page(SA106Page2), 0, 7) || AnyAmountIn(run.Page(SA106Page3), 0, 1) ||
         // Every calculation gives the page of a property abroad a copy: what
         // counts is a copy in use.
         run.Client().CountFormCopiesInUse(fields::SA106Page4::kForm) > 0 || AnyAmountIn(run.Page(SA106Page5), 0, 10);
}

void CheckClass4(TAuditRun& run, const TClass4Rule& rule, std::int16_t copy) {
  const bool excepted = run.choice(rule.Exception, copy) == 1;
  const bool contributions = run.amount(rule.Contributions, copy) > 0;
  // Once one page has set the flag, consistency is no longer looked at. With contributions of 100,
  // 50 and 0 on three pages without exceptions, the first sets the flag, the second gets
  // SingleSetMessage and the third nothing.
  if (run.Class4Seen) {
    if (excepted || contributions) run.AddAuditMessage(rule.SingleSetMessage, 0, copy, 0);
  } else if ((excepted && contributions) || !IsClass4ExceptionConsistent(run)) {
    // The flag stays false here, so the next page is judged by the same test. Consistency belongs
    // to the whole return, so a page with empty boxes also gets this message when it fails.
    run.AddAuditMessage(rule.DueMessage, 0, copy, 0);
  } else {
    run.Class4Seen = contributions;
  }
}
