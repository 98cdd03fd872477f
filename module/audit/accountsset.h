// One set of accounts on a self-employment page, and the rules both sets
// share. A page holds a first set and, when two accounting periods end in
// the year, a second set whose amounts repeat the first set's boxes 0 to 57
// at +106 and its balance sheet 80 to 96 at +84, with dates, questions and
// additional information of its own. The rules name amounts by their
// first-set number; the set places them. The first set reports most of
// these rules client-level on the copy, the second on the field the rule
// names; the notes go on their fields in both.
#pragma once

#include <cstdint>

#include "framework/amount.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"

class TAuditRun;

struct TAccountsSet {
  std::int32_t Shift;         // where amounts 0 to 57 of the first set stand
  std::int32_t BalanceShift;  // where its balance sheet 80 to 96 stands
  TFieldHandle Start;         // the accounting period (boxes 3.4 and 3.5)
  TFieldHandle End;
  TFieldHandle TurnoverLimit;  // the period's small-turnover limit
  TFieldHandle Enhanced;       // box 3.22A
  TFieldHandle VatBasis;       // box 3.27
  TFieldHandle VatRegistered;
  TFieldHandle BalanceSheetGiven;  // the question: a summary balance sheet is given
  TFieldHandle AdditionalInformation;
  bool FieldLevel;  // messages on the rule's field, else client-level on the copy
  // Whether the three-line account is taken as given when box 3.29 or 3.50
  // is: the first set asks for a positive sum of boxes 3.24 to 3.26, the
  // second for any of them not 0.
  bool ThreeLineByAnyBox;
  // The messages that differ between the sets.
  std::int32_t Relevant;
  std::int32_t SummaryAndFull;
  std::int32_t ThreeLineBalancingCharges;
  std::int32_t ThreeLineCapitalAllowances;
  std::int32_t ProfitForTaxWithThreeLine;
};

inline constexpr TAccountsSet kFirstAccounts{
    .Shift = 0,
    .BalanceShift = 0,
    .Start = AmountField(auditgroup::SA103, 97),
    .End = AmountField(auditgroup::SA103, 98),
    .TurnoverLimit = AmountField(auditgroup::SA103, 181),
    .Enhanced = ChoiceField(auditgroup::SA103, 6),
    .VatBasis = ChoiceField(auditgroup::SA103, 7),
    .VatRegistered = ChoiceField(auditgroup::SA103, 20),
    .BalanceSheetGiven = ChoiceField(auditgroup::SA103, 21),
    .AdditionalInformation = TextField(auditgroup::SA103, 7),
    .FieldLevel = false,
    .ThreeLineByAnyBox = false,
    .Relevant = adSelfRelevant1,
    .SummaryAndFull = adSelfSummaryAndFull,
    .ThreeLineBalancingCharges = adSelfBalacingCharges6,
    .ThreeLineCapitalAllowances = adSelfCapitalAllowances3,
    .ProfitForTaxWithThreeLine = adSelfNetBusinessProfitForTaxAbsent,
};

inline constexpr TAccountsSet kSecondAccounts{
    .Shift = 106,
    .BalanceShift = 84,
    .Start = AmountField(auditgroup::SA103, 104),
    .End = AmountField(auditgroup::SA103, 105),
    .TurnoverLimit = AmountField(auditgroup::SA103, 182),
    .Enhanced = ChoiceField(auditgroup::SA103, 16),
    .VatBasis = ChoiceField(auditgroup::SA103, 17),
    .VatRegistered = ChoiceField(auditgroup::SA103, 25),
    .BalanceSheetGiven = ChoiceField(auditgroup::SA103, 26),
    .AdditionalInformation = TextField(auditgroup::SA103, 10),
    .FieldLevel = true,
    .ThreeLineByAnyBox = true,
    .Relevant = adSelfRelevant2,
    .SummaryAndFull = adSelfSummaryAndFull2,
    .ThreeLineBalancingCharges = adSelfBalacingCharges5,
    .ThreeLineCapitalAllowances = adSelfCapitalAllowances4,
    .ProfitForTaxWithThreeLine = adSelfNetBusinessProfitForTaxAbsent2,
};

// Both sets' shifted amounts are fields of the page.
static_assert(57 + kSecondAccounts.Shift < auditgroup::SA103.Numbers &&
              96 + kSecondAccounts.BalanceShift < auditgroup::SA103.Numbers);

// The shared rules on one set of copy Copy, each group in the order the
// audit runs it.
// The accounting period's end is not before its start.
void CheckAccountingPeriod(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy);
// Details given last year, capital allowances, the turnover limit and the
// three-line account's net profit.
void CheckAllowancesAndTurnover(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy);
// Turnover in the full accounts beside a three-line account.
void CheckFullAccountsTurnover(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy);
// A three-line account and full accounts together.
void CheckSummaryAndFull(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy);
// The full accounts' totals and the tax adjustments to the net profit.
void CheckIncomeAndAdjustments(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy);
// The summary balance sheet and capital account.
void CheckBalanceSheet(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy);
// The additional information and the guided-interview notes on the accounts.
void CheckAccountsNotes(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy);
