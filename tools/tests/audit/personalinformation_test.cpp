// The personal information block's findings on small returns.
#include <gtest/gtest.h>

#include "tools/tests/audit/auditfixture.h"

namespace {

using audittest::kByInternet;

// Wrong length and absence are separate findings, 10 and 9. The fixture's return already holds a
// reference, so the empty case has to blank it.
TEST(AuditPersonalInformation, Reference) {
  audittest::ExpectCases({
      {"9 characters", "SAInfo.S[0] = \"123456789\"\n", {"10 0 0 0 -"}},
      {"empty", "SAInfo.S[0] = \"\"\n", {"9 0 0 0 -"}},
  });
}

// 18 counts names, so it is set against the page, while 19 points at the field. A hyphenated name
// counts as one. The paper case has both faults and expects neither.
TEST(AuditPersonalInformation, ForenamesOfAnInternetReturn) {
  const std::string internet = kByInternet;
  audittest::ExpectCases({
      {"three forenames", internet + "SAInfo.S[1] = \"John Paul George\"\n", {"18 0 0 0 -"}},
      {"a small first letter", internet + "SAInfo.S[1] = \"john\"\n", {"19 0 0 0 SAInfo.S[1]"}},
      {"a hyphenated forename", internet + "SAInfo.S[1] = \"Anne-Marie\"\n", {}},
      {"three forenames on paper", "SAInfo.S[1] = \"john Paul George\"\n", {}},
  });
}

// A missing required line stops the checks on the others: with S[4] blank, "Town#1" goes
// unreported. For the agent's address that holds only when the agent is nominee, so the same "#"
// gives 63 there and 76 otherwise.
TEST(AuditPersonalInformation, Addresses) {
  audittest::ExpectCases({
      {"house without street: once, and no line is checked",
       "SAInfo.S[4] = \"\"\nSAInfo.S[5] = \"Town#1\"\n",
       {"27 0 0 0 -"}},
      {"a complete address has its lines checked",
       "SAInfo.S[5] = \"Town#1\"\nSAInfo.S[6] = \"" + std::string(19, 'c') + "\"\n",
       {"28 0 0 0 SAInfo.S[5]", "32 0 0 0 SAInfo.S[6]"}},
      {"tax office street missing", "SAInfo.S[17] = \"\"\n", {"40 0 0 0 -"}},
      {"agent nominee without an address",
       "SA100.B[74] = 1\nSA100.B[52] = 2\nSAInfo.S[31] = \"#\"\n",
       {"235 0 0 0 SA100.S[21]", "239 0 0 0 SA100.S[22]", "240 0 0 0 SA100.S[23]", "241 0 0 0 SA100.S[24]",
        "255 0 0 0 SA100.S[27]", "259 0 0 0 SA100.S[28]", "63 0 0 0 -"}},
      {"agent not nominee: the lines are checked", "SAInfo.S[31] = \"#\"\n", {"76 0 0 0 SAInfo.S[31]"}},
  });
}

// Both addresses share 62, so only the field tells them apart.
TEST(AuditPersonalInformation, EmailOnlyForAnInternetReturn) {
  const std::string internet = kByInternet;
  audittest::ExpectCases({
      {"a space, internet", internet + "SAInfo.S[12] = \"a b@example.com\"\n", {"62 0 0 0 SAInfo.S[12]"}},
      {"no at sign, agent's, internet", internet + "SAInfo.S[36] = \"agent.example.com\"\n", {"62 0 0 0 SAInfo.S[36]"}},
      {"a space, paper", "SAInfo.S[12] = \"a b@example.com\"\n", {}},
  });
}

// Two shapes pass, with different lengths and letter positions.
TEST(AuditPersonalInformation, NationalInsuranceNumber) {
  audittest::ExpectCases({
      {"AB123456C", "SAInfo.S[15] = \"AB123456C\"\n", {}},
      {"12A45678", "SAInfo.S[15] = \"12A45678\"\n", {}},
      {"AB12345", "SAInfo.S[15] = \"AB12345\"\n", {"54 0 0 0 -"}},
  });
}

// The title depends on the names but not the reverse: Ann Lee without a title is clean.
TEST(AuditPersonalInformation, AgentNamesRequireEachOther) {
  audittest::ExpectCases({
      {"a title alone asks for both", "SAInfo.S[46] = \"Mr\"\n", {"65 0 0 0 SAInfo.S[25]", "65 0 0 0 SAInfo.S[24]"}},
      {"both names given", "SAInfo.S[24] = \"Ann\"\nSAInfo.S[25] = \"Lee\"\n", {}},
  });
}

// The finding lies between two answers and a date, so it names no field.
TEST(AuditPersonalInformation, SingleTaxpayerWithMarriageDates) {
  audittest::ExpectCases({
      {"single at both dates with a spouse's birth date",
       "SAInfo.B[1] = 1\nSAInfo.B[2] = 1\nSAInfo.R[0] = 01/01/1960\n",
       {"37 0 0 0 -"}},
  });
}

}  // namespace
