// The guided-interview notes on the main return and the PAYE coding test,
// on small returns. Boxes the calculation fills (10.14, 13.5, the balance
// due) are typed over where a case needs them otherwise.
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

TEST(AuditMainNotes, IncomeNotes) {
  audittest::ExpectCases({
      {"11.7 entered: a notice", "SA100.R[34] = 100.00\n", {"948 1 0 0 -"}},
      {"foreign pages of a non-resident: a notice",
       "SAChecklist.B[17] = 1 !\nSA109.B[3] = 1\n",
       {"898 0 0 0 SA109.B[11]", "901 0 0 0 SA109.B[12]", "949 1 0 0 -", "0 6 0 0 SAChecklist.B[17]"}},
      {"10.1 and 10.2 both: a notice",
       "SA100.R[2] = 100.00\nSA100.R[3] = 80.00\nSA100.R[4] = 20.00\nSA100.R[5] = 100.00\n",
       {"950 1 0 0 -"}},
      {"10.14 without 10.12", "SA100.R[15] = 100.00 !\n", {"951 0 0 0 -", "0 6 0 0 SA100.R[15]"}},
      {"void ISA gain without years", "SA100.R[48] = 100.00\n", {"954 0 0 0 -"}},
      {"void ISA gain with years", "SA100.R[48] = 100.00\nSA100.R[46] = 2\n", {}},
      {"more losses used than income",
       "SA100.R[53] = 100.00\nSA100.R[56] = 500.00\nSA100.R[57] = 200.00 !\n",
       {"134 0 0 0 SA100.R[55]", "955 0 0 0 -", "0 6 0 0 SA100.R[57]"}},
  });
}

// The years of a policy gain are asked for unless its table holds two or
// more policies (the calculation leaves the years box empty then).
TEST(AuditMainNotes, YearsOfPolicyGains) {
  const std::string gain = "SA100.R[44] = 22.00\nSA100.R[45] = 100.00\n";
  audittest::ExpectCases({
      {"a gain without years", gain, {"953 0 0 0 -"}},
      {"two policies", gain + "SA100WSGainsInsuranceTable.R[0,0] = 1\nSA100WSGainsInsuranceTable.R[1,0] = 1\n", {}},
      {"an annuity gain without years", "SA100.R[42] = 500.00\n", {"952 0 0 0 -"}},
  });
}

TEST(AuditMainNotes, ReliefNotes) {
  audittest::ExpectCases({
      {"15A.2 above 15A.1", "SA100.R[96] = 100.00\nSA100.R[97] = 200.00\n", {"146 0 0 0 SA100.R[97]", "956 0 0 0 -"}},
      {"qualifying distribution relief without 10.17: a notice", "SA100.R[81] = 100.00\n", {"958 1 0 0 -"}},
      {"maintenance, both born after 5 April 1935",
       "SA100.R[120] = 06/04/1935\nSAInfo.R[2] = 06/04/1935\nSA100.R[71] = 100.00\n",
       {"960 0 0 0 -"}},
      {"maintenance, ex-spouse born 5 April 1935",
       "SA100.R[120] = 05/04/1935\nSAInfo.R[2] = 06/04/1935\nSA100.R[71] = 100.00\n",
       {}},
      {"15.11 above 100.00", "SA100.R[80] = 100.01\n", {"145 0 0 0 SA100.R[80]", "961 0 0 0 -"}},
      {"a child under 16 without a date of birth: a notice",
       "SAInfo.R[2] = 30/12/1899\nSAInfo.B[10] = 1\n",
       {"51 0 0 0 -", "962 1 0 0 -"}},
  });
}

// P is the balance due as the calculation wrote it: other income of
// 10,000.00 leaves 954.30 due, of 20,000.00 3,154.30. Every case but the
// ticked ones clears box 23.1, which the clean return ticks.
TEST(AuditMainNotes, CollectionThroughThePAYECode) {
  const std::string asked = "SA100.B[58] = 0\n";
  const std::string small = asked + "SA100.R[53] = 10,000.00\nSA100.R[55] = 10,000.00\n";
  const std::string large = asked + "SA100.R[53] = 20,000.00\nSA100.R[55] = 20,000.00\n";
  // A small balance due also raises the paper return's warning (0) of the
  // tax-code collection rule: today's date is past its 30 September 2003.
  audittest::ExpectCases({
      {"1,999.99 due, nothing under PAYE",
       asked + "SA150PaymentsDue.R[8] = 1,999.99 !\n",
       {"269 0 0 0 -", "0 1 0 0 -", "0 6 0 0 SA150PaymentsDue.R[8]"}},
      {"2,000.00 due",
       asked + "SA150PaymentsDue.R[8] = 2,000.00 !\n",
       {"270 0 0 0 -", "0 6 0 0 SA150PaymentsDue.R[8]"}},
      {"954.30 due, taxed under PAYE: a notice too",
       small + "SAChecklist.B[79] = 1\n",
       {"269 0 0 0 -", "0 1 0 0 -", "918 1 0 0 -"}},
      {"954.30 due, 23.1 ticked", small + "SA100.B[58] = 1\n", {}},
      {"a small balance due with a pension in 11.12",
       asked + "SA100.R[53] = 9,000.00\nSA100.R[55] = 9,000.00\nSA100.R[37] = 1,000.00\n",
       {"0 1 0 0 -"}},
      {"954.30 due, one employment page", small + "SA100.S[42] = \"1\" !\n", {"0 1 0 0 -", "0 6 0 0 SA100.S[42]"}},
      {"954.30 due, a page count that is not a number",
       small + "SA100.S[42] = \"x\" !\n",
       {"269 0 0 0 -", "0 1 0 0 -", "0 6 0 0 SA100.S[42]"}},
      {"3,154.30 due", large, {"270 0 0 0 -"}},
      {"3,154.30 due, 23.1 ticked", large + "SA100.B[58] = 1\n", {}},
  });
}

}  // namespace
