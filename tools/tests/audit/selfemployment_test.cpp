// The self-employment pages' findings on small returns: one business per
// copy, complete enough that the audit has nothing to say about it, with
// each case adding its lines after it.
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

using audittest::Business;

// A three-line account of the first set: turnover and expenses.
std::string ThreeLine(const std::string& turnover, const std::string& expenses = "0") {
  return "SA103.B[0,18] = 1\nSA103.R[0,183] = " + turnover + "\nSA103.R[0,185] = " + expenses + "\n";
}

// A second set of accounts holding only a balancing charge, which leaves
// every total of the page as it was.
const std::string kQuietSecondSet = "SA103.B[0,15] = 1\nSA103.R[0,107] = 100.00\n";

TEST(AuditSelfEmployment, NameAddressAndDates) {
  audittest::ExpectCases({
      {"a complete business", Business(), {}},
      {"a copy with only a name",
       "SA103.S[0,0] = \"Smith Plumbing\"\n",
       {"437 0 0 0 SA103.S[0,6]", "441 0 0 0 -", "491 0 0 0 -", "941 1 0 0 -"}},
      {"an escaped name too long, a postcode too long",
       Business() + "SA103.S[0,0] = \"Smith & Jones' Plumbing Co\"\nSA103.S[0,5] = \"LS1 1AAAA\"\n",
       {"436 0 0 0 SA103.S[0,0]", "448 0 0 0 SA103.S[0,5]"}},
      {"a fourth line too long", Business() + "SA103.S[0,4] = \"West Yorkshire Dale\"\n", {"444 0 0 0 SA103.S[0,4]"}},
      {"without its second line the address is not checked",
       Business() + "SA103.S[0,2] = \"\"\nSA103.S[0,5] = \"LS1 1AAAA\"\n",
       {"441 0 0 0 -"}},
      {"accounts ending before they start, commenced after ceasing",
       Business() + "SA103.R[0,97] = 06/04/2003\nSA103.R[0,99] = 01/03/2003\nSA103.R[0,100] = 01/02/2003\n",
       {"451 0 0 0 -", "452 0 0 0 -"}},
      {"a basis period ending before it starts", Business() + "SA103.R[0,102] = 05/04/2002\n", {"476 0 0 0 -"}},
      {"details given last year beside a profit: on copy 0 in the default category",
       Business(0) + Business(1) + "SA103.B[1,27] = 1\nSA103.B[1,18] = 1\nSA103.R[1,183] = 1,000.00\n",
       {"453 0 0 0 -"}},
  });
}

// The limit is the period's share of 15,000.00 counting both its first and
// last day, rounded up to the pound; the audit recomputes it against the
// limit the calculation stored.
TEST(AuditSelfEmployment, SmallTurnoverLimit) {
  const std::string halfYear = "SA103.R[0,97] = 01/10/2002\nSA103.R[0,98] = 31/03/2003\n";
  audittest::ExpectCases({
      {"a whole year as calculated", Business() + ThreeLine("10,000.00"), {}},
      {"a whole year's limit typed down to 14,000.00",
       Business() + ThreeLine("10,000.00") + "SA103.R[0,181] = 14,000.00 !\n",
       {"461 0 0 0 -", "0 6 0 0 SA103.R[0,181]"}},
      {"182 days: 0.4986 of the limit is 7,479.00",
       Business() + ThreeLine("5,000.00") + halfYear + "SA103.R[0,181] = 7,479.00 !\n",
       {"0 6 0 0 SA103.R[0,181]"}},
      {"182 days, a pound below",
       Business() + ThreeLine("5,000.00") + halfYear + "SA103.R[0,181] = 7,478.00 !\n",
       {"461 0 0 0 -", "0 6 0 0 SA103.R[0,181]"}},
      {"turnover without a start date", Business(0, "") + ThreeLine("5,000.00"), {"460 0 0 0 -", "491 0 0 0 -"}},
  });
}

TEST(AuditSelfEmployment, ThreeLineAndFullAccounts) {
  audittest::ExpectCases({
      {"turnover above the limit fills both kinds of accounts",
       Business() + ThreeLine("20,000.00"),
       {"458 0 0 0 -", "463 0 0 0 -"}},
      // A period ending before it starts has no limit to keep a three-line
      // account within, so its turnover goes to box 3.29 too.
      {"a period ending before it starts",
       Business() + ThreeLine("5,000.00") + "SA103.R[0,97] = 06/04/2003\n",
       {"451 0 0 0 -", "458 0 0 0 -", "463 0 0 0 -"}},
      {"a balancing charge and capital allowances beside a three-line account",
       Business() + ThreeLine("5,000.00") + "SA103.R[0,52] = 100.00 !\nSA103.R[0,54] = 50.00 !\n",
       {"501 0 0 0 -", "503 0 0 0 -", "0 6 0 0 SA103.R[0,54]", "0 6 0 0 SA103.R[0,52]"}},
      {"capital allowances claimed without accounts", Business() + "SA103.R[0,2] = 300.00\n", {"470 0 0 0 -"}},
      {"other income beside a three-line account",
       Business() + ThreeLine("5,000.00") + "SA103.R[0,21] = 200.00\n",
       {"465 0 0 0 -"}},
  });
}

// Totals the calculation keeps are checked only when the user typed over
// them.
TEST(AuditSelfEmployment, TotalsTypedOver) {
  audittest::ExpectCases({
      {"capital allowances typed over with their sum",
       Business() + "SA103.R[0,6] = 100.00\nSA103.R[0,8] = 100.00 !\n",
       {"0 6 0 0 SA103.R[0,8]"}},
      {"capital allowances typed over with another figure",
       Business() + "SA103.R[0,6] = 100.00\nSA103.R[0,8] = 90.00 !\n",
       {"455 0 0 0 -", "0 6 0 0 SA103.R[0,8]"}},
      {"total expenses",
       Business() + "SA103.R[0,23] = 100.00\nSA103.R[0,48] = 90.00 !\n",
       {"466 0 0 0 -", "0 6 0 0 SA103.R[0,48]"}},
      {"net business profit for tax typed over",
       Business() + "SA103.R[0,183] = 20,000.00\nSA103.R[0,57] = 1,000.00 !\n",
       {"474 0 0 0 -", "0 6 0 0 SA103.R[0,57]"}},
      {"total assets",
       Business() + "SA103.R[0,80] = 100.00\nSA103.R[0,86] = 90.00 !\n",
       {"494 0 0 0 -", "0 6 0 0 SA103.R[0,86]"}},
  });
}

// D is box 3.76 plus 3.77 less 3.79.
TEST(AuditSelfEmployment, ProfitAndLossForTheYear) {
  const std::string loss = Business() + ThreeLine("1,000.00", "1,500.00");
  audittest::ExpectCases({
      {"a loss of 500.00 with 3.84 as calculated", loss, {}},
      {"a loss of 500.00 with 3.84 typed as 0",
       loss + "SA103.R[0,66] = 0 !\n",
       {"485 0 0 0 -", "0 6 0 0 SA103.R[0,66]"}},
      {"a profit with 3.83 typed over",
       Business() + ThreeLine("1,000.00") + "SA103.R[0,65] = 900.00 !\n",
       {"482 0 0 0 -", "0 6 0 0 SA103.R[0,65]"}},
      {"a loss with 3.83 typed over", loss + "SA103.R[0,65] = 100.00 !\n", {"483 0 0 0 -", "0 6 0 0 SA103.R[0,65]"}},
      {"losses used beyond the loss", loss + "SA103.R[0,67] = 300.00\nSA103.R[0,68] = 300.00\n", {"488 0 0 0 -"}},
      {"overlap relief beyond the overlap profit",
       Business() + "SA103.R[0,60] = 100.00\nSA103.R[0,61] = 200.00\n",
       {"481 0 0 0 -", "942 1 0 0 -", "943 1 0 0 -"}},
  });
}

// Only one business page may carry Class 4 contributions. The calculation
// puts them on the first copy not excepted, so a second copy's are typed in.
TEST(AuditSelfEmployment, Class4) {
  const std::string profit = ThreeLine("20,000.00") + "SA103.B[0,18] = 0\n";
  const std::string secondProfit = Business(1) + "SA103.R[1,183] = 10,000.00\n";
  audittest::ExpectCases({
      {"two copies with contributions: the second only",
       Business() + profit + secondProfit + "SA103.R[1,77] = 376.95 !\n",
       {"2 0 1 0 -", "0 6 1 0 SA103.R[1,77]"}},
      {"a second copy excepted",
       Business() + profit + secondProfit + "SA103.B[1,9] = 1 !\n",
       {"2 0 1 0 -", "0 6 1 0 SA103.B[1,9]"}},
      {"an excepted first copy without contributions leaves the rule open",
       Business() + profit + "SA103.B[0,9] = 1 !\n" + secondProfit,
       {"0 6 0 0 SA103.B[0,9]"}},
      {"excepted yet with contributions",
       Business() + profit + "SA103.B[0,9] = 1 !\nSA103.R[0,77] = 100.00 !\n",
       {"5 0 0 0 -", "0 6 0 0 SA103.B[0,9]", "0 6 0 0 SA103.R[0,77]"}},
      {"over pension age with the exception box cleared",
       Business() + profit + "SAInfo.R[2] = 01/03/1930\nSA103.B[0,9] = 0 !\n",
       {"5 0 0 0 -", "157 0 0 0 -", "0 6 0 0 SA103.B[0,9]"}},
  });
}

// The capital account's profit follows box 3.65 where a balance sheet is
// given: by its question (choice 21) or by any of its entries.
TEST(AuditSelfEmployment, BalanceSheet) {
  const std::string accounts = Business() + "SA103.R[0,183] = 1,000.00\n";
  audittest::ExpectCases({
      {"a balance sheet asked for, its profit typed over",
       accounts + "SA103.B[0,21] = 1\nSA103.R[0,93] = 10.00 !\n",
       {"497 0 0 0 -", "0 6 0 0 SA103.R[0,93]"}},
      {"no balance sheet: a second set's three-line question does not ask for one",
       accounts + "SA103.B[0,23] = 1\n",
       {}},
  });
}

TEST(AuditSelfEmployment, Notes) {
  audittest::ExpectCases({
      {"VAT registered without saying how", Business() + "SA103.B[0,20] = 1\n", {"938 0 0 0 SA103.B[0,7]"}},
      {"disallowable above the expense; depreciation the other way",
       Business() + "SA103.R[0,24] = 50.00\nSA103.R[0,45] = 30.00\n",
       {"939 1 0 0 SA103.R[0,24]", "940 1 0 0 SA103.R[0,44]"}},
      // A note about one business's dates or overlap is listed against its
      // copy, which the list names and the walk opens.
      {"a second business's accounting date notes on its own copy",
       Business() + Business(1) + "SA103.R[1,98] = 31/12/2002\n",
       {"941 1 1 0 -"}},
      {"both businesses away from the year end: a note on each",
       Business() + Business(1) + "SA103.R[0,98] = 31/12/2002\nSA103.R[1,98] = 30/09/2002\n",
       {"941 1 0 0 -", "941 1 1 0 -"}},
      {"overlap relief beyond the overlap profit of the second business",
       Business() + Business(1) + "SA103.R[1,60] = 100.00\nSA103.R[1,61] = 200.00\n",
       {"481 0 1 0 -", "942 1 1 0 -", "943 1 1 0 -"}},
      {"the second business ceased with no overlap relief",
       Business() + Business(1) + "SA103.R[1,98] = 31/12/2002\nSA103.R[1,100] = 31/12/2002\n",
       {"941 1 1 0 -", "944 1 1 0 -"}},
      {"a ceased business with no overlap relief",
       Business() + "SA103.R[0,98] = 31/12/2002\nSA103.R[0,100] = 31/12/2002\n",
       {"941 1 0 0 -", "944 1 0 0 -"}},
      {"additional information of 1,101 characters",
       Business() + "SA103.S[0,17] = \"" + std::string(1101, 'a') + "\"\n",
       {"499 0 0 0 SA103.S[0,7]"}},
  });
}

// With two sets the later period goes on the first: here the first set runs
// from 1 October 2002 to 5 April 2003 and the second from 6 April to 30
// September 2002. The calculation works the net profit for the year (3.83)
// from the first set's result before box 3.76 takes both sets', so a second
// set with a profit or loss also gives 482.
const std::string kTwoPeriods =
    "SA103.B[0,15] = 1\nSA103.R[0,97] = 01/10/2002\nSA103.R[0,104] = 06/04/2002\n"
    "SA103.R[0,105] = 30/09/2002\n";

TEST(AuditSelfEmployment, SecondSetOfAccounts) {
  audittest::ExpectCases({
      {"an empty second set",
       Business() + "SA103.B[0,15] = 1\n",
       {"430 0 0 0 SA103.S[0,0]", "432 0 0 0 SA103.R[0,104]"}},
      {"two periods, the later first", Business() + kTwoPeriods + kQuietSecondSet, {"430 0 0 0 SA103.S[0,0]"}},
      {"second-set dates ending before they start",
       Business() + kQuietSecondSet + "SA103.R[0,97] = 01/10/2002\nSA103.R[0,104] = 30/09/2002\n" +
           "SA103.R[0,105] = 06/04/2002\n",
       {"430 0 0 0 SA103.S[0,0]", "451 0 0 0 SA103.R[0,105]"}},
      {"the later period on the second set",
       Business() + kQuietSecondSet + "SA103.R[0,98] = 30/09/2002\nSA103.R[0,104] = 01/10/2002\n" +
           "SA103.R[0,105] = 05/04/2003\n",
       {"430 0 0 0 SA103.S[0,0]", "431 0 0 0 SA103.R[0,105]", "431 0 0 0 SA103.R[0,97]"}},
      {"periods that overlap",
       Business() + kQuietSecondSet + "SA103.R[0,104] = 01/01/2003\nSA103.R[0,105] = 31/01/2003\n",
       {"430 0 0 0 SA103.S[0,0]", "431 0 0 0 SA103.R[0,105]", "431 0 0 0 SA103.R[0,97]"}},
  });
}

// The second set's rules on its own fields: on the field where the first
// set's are on the copy, with messages of their own where the twins differ.
TEST(AuditSelfEmployment, SecondSetRulesAndLevels) {
  const std::string second = Business() + kTwoPeriods;
  audittest::ExpectCases({
      {"allowances typed over",
       second + "SA103.R[0,114] = 90.00 !\n",
       {"430 0 0 0 SA103.S[0,0]", "455 0 0 0 SA103.R[0,114]", "0 6 0 0 SA103.R[0,114]"}},
      {"turnover limit typed down",
       second + "SA103.B[0,23] = 1\nSA103.R[0,184] = 1,000.00\n" + "SA103.R[0,182] = 100.00 !\n",
       {"430 0 0 0 SA103.S[0,0]", "461 0 0 0 SA103.R[0,116]", "463 0 0 0 SA103.R[0,119]", "459 0 0 0 -",
        "0 6 0 0 SA103.R[0,182]"}},
      {"balancing charge and capital allowances beside a three-line account",
       second + "SA103.B[0,23] = 1\nSA103.R[0,184] = 1,000.00\nSA103.R[0,158] = 10.00 !\n" +
           "SA103.R[0,160] = 20.00 !\n",
       {"430 0 0 0 SA103.S[0,0]", "502 0 0 0 -", "504 0 0 0 -", "0 6 0 0 SA103.R[0,160]", "0 6 0 0 SA103.R[0,158]"}},
      {"profit for tax typed over beside a three-line account",
       second + "SA103.B[0,23] = 1\nSA103.R[0,184] = 1,000.00\nSA103.R[0,163] = 10.00 !\n",
       {"430 0 0 0 SA103.S[0,0]", "474 0 0 0 SA103.R[0,163]", "473 0 0 0 -", "0 6 0 0 SA103.R[0,163]"}},
      {"3.76 typed over against both sets' results",
       second + kQuietSecondSet + "SA103.R[0,58] = 5.00 !\n",
       {"430 0 0 0 SA103.S[0,0]", "479 0 0 0 -", "0 6 0 0 SA103.R[0,58]"}},
      {"VAT and disallowable notes on the second set's fields",
       second + "SA103.B[0,25] = 1\nSA103.R[0,120] = 50.00\n",
       {"430 0 0 0 SA103.S[0,0]", "938 0 0 0 SA103.B[0,17]", "939 1 0 0 SA103.R[0,120]"}},
  });
}

// Full-accounts turnover beside an account with expenses only: the first
// set tests the three-line boxes' sum (0 here), the second whether any is
// not 0.
TEST(AuditSelfEmployment, ThreeLineTestOfEachSet) {
  audittest::ExpectCases({
      {"first set",
       Business() + "SA103.B[0,18] = 1\nSA103.R[0,185] = 500.00\nSA103.R[0,13] = 1,000.00 !\n",
       {"458 0 0 0 -", "0 6 0 0 SA103.R[0,13]"}},
      {"second set",
       Business() + kTwoPeriods + "SA103.B[0,23] = 1\nSA103.R[0,186] = 500.00\n" + "SA103.R[0,119] = 1,000.00 !\n",
       {"430 0 0 0 SA103.S[0,0]", "463 0 0 0 SA103.R[0,119]", "459 0 0 0 -", "0 6 0 0 SA103.R[0,119]"}},
  });
}

}  // namespace
