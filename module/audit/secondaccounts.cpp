#include "module/audit/secondaccounts.h"

#include <array>

#include "framework/auditref.h"
#include "module/audit/accountsset.h"
#include "module/audit/auditrun.h"
#include "module/calc/fields/sa103.h"

namespace {
namespace audit_secondaccounts {

using namespace auditgroup;

constexpr TFieldHandle kTwoSets = ChoiceField(SA103, fields::SA103::kTwoSetsOfAccountsEndInChoice);
constexpr TFieldHandle kFirstDetailsGiven = ChoiceField(SA103, fields::SA103::kYouGaveTheDetailsOfThisChoice);
constexpr TFieldHandle kSecondDetailsGiven = ChoiceField(SA103, fields::SA103::kYouGaveTheDetailsOfTheChoice);
constexpr TFieldHandle kProfitForTax = AmountField(SA103, fields::SA103::kBox3_76);
// Each set's net profit: the three-line account's and the full accounts'.
constexpr std::array kSetResults{
    AmountField(SA103, fields::SA103::kBox3_26), AmountField(SA103, fields::SA103::kBox3_73),
    AmountField(SA103, fields::SA103::kNetProfitOrLoss), AmountField(SA103, fields::SA103::kNetProfitOrLossAfterTax)};

// Box 3.76, the profit or loss for tax, is both sets' net results together
// unless the details of either period were given on last year's return.
void CheckBothSetsResult(const TAuditRun& run, std::int16_t copy) {
  if (run.choice(kTwoSets, copy) != 1 || run.choice(kFirstDetailsGiven, copy) != 0 ||
      run.choice(kSecondDetailsGiven, copy) != 0) {
    return;
  }
  Amount results = 0;
  for (const TFieldHandle& result : kSetResults) results += run.amount(result, copy);
  if (run.amount(kProfitForTax, copy) != results) {
    run.AddAuditMessage(adSelfProfitLossThisAccount3, acWarning, copy, 0);
  }
}

}  // namespace audit_secondaccounts
}  // namespace

void AuditSecondAccounts(const TAuditRun& run, std::int16_t copy) {
  using namespace audit_secondaccounts;
  CheckAccountingPeriod(run, kSecondAccounts, copy);
  CheckAllowancesAndTurnover(run, kSecondAccounts, copy);
  // The second set asks about both accounts together before the turnover.
  CheckSummaryAndFull(run, kSecondAccounts, copy);
  CheckFullAccountsTurnover(run, kSecondAccounts, copy);
  CheckIncomeAndAdjustments(run, kSecondAccounts, copy);
  CheckBothSetsResult(run, copy);
  CheckBalanceSheet(run, kSecondAccounts, copy);
  CheckAccountsNotes(run, kSecondAccounts, copy);
}
