// Questions 17 to 20 and 23 of the main return on small returns. The
// calculation answers box 18.0 (from the personal information page) and
// question 19 (from the repayment boxes), and clears question 18 unless the
// tax is calculated, so cases that need them otherwise type over them ("!").
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// Asks for the tax to be calculated (box 18.0 answered yes).
const std::string kCalculated = "SAInfo.B[8] = 1\n";

// Box 18.0 is SA100.B[49]. The internet case has to hold it at 0 with "!", or the calculation
// would answer it. Any question 18 figure without it gives 130, and a liability answered 2 gives
// 226 until the calculation is asked for.
TEST(AuditTaxAndRepayment, CalculationAndStudentLoan) {
  const std::string calculated = kCalculated;
  audittest::ExpectCases({
      {"internet return without 18.0",
       "SAInfo.B[5] = 1\nSA100.B[49] = 0 !\n",
       {"222 0 0 0 SA100.B[49]", "223 0 0 0 -", "0 6 0 0 SA100.B[49]"}},
      {"question 18 figures without 18.0", "SA100.R[87] = 100.00\n", {"130 0 0 0 -"}},
      {"a repayment due typed over",
       "SA100.R[89] = 100.00 !\n",
       {"224 0 0 0 SA100.B[48]", "225 0 0 0 SA100.B[49]", "130 0 0 0 -", "0 6 0 0 SA100.R[89]"}},
      {"liable without the calculation", "SA100.B[48] = 2\n", {"226 0 0 0 SA100.B[49]"}},
      {"liable with the calculation", calculated + "SA100.B[48] = 2\n", {}},
  });
}

// 18.5 and 18.8 each need another box to justify them. For 18.5 the 14.3 entries do, but a 3.81 of
// -100.00 does not, so 227 stays; that entry also creates a business copy, which brings its own
// findings. For 18.8, ticking 23.3 removes 231 and leaves only the typed-over entry.
TEST(AuditTaxAndRepayment, OverpaymentsAndPaymentsOnAccount) {
  const std::string overpaid = kCalculated + "SA100.R[92] = 100.00\n";
  audittest::ExpectCases({
      {"18.5 with no earlier-year box", overpaid, {"227 0 0 0 SA100.R[92]"}},
      {"18.5 with 14.3", overpaid + "SA100.R[59] = 100.00\nSA100.R[61] = 100.00\n", {}},
      {"18.5 with a negative 3.81 only (on an otherwise empty business)",
       overpaid + "SA103.R[63] = -100.00\n",
       {"227 0 0 0 SA100.R[92]", "433 0 0 0 SA103.S[0,0]", "437 0 0 0 SA103.S[0,6]", "441 0 0 0 -", "491 0 0 0 -",
        "941 1 0 0 -"}},
      {"18.7 where none is due",
       kCalculated + "SA100.R[93] = 100.00 !\n",
       {"229 0 0 0 SA100.R[93]", "0 6 0 0 SA100.R[93]"}},
      {"18.8 with nothing to set it against",
       kCalculated + "SA100.R[94] = 50.00 !\n",
       {"231 0 0 0 SA100.R[94]", "0 6 0 0 SA100.R[94]"}},
      {"18.8 with 23.3", kCalculated + "SA100.R[94] = 50.00 !\nSA100.B[60] = 1\n", {"0 6 0 0 SA100.R[94]"}},
  });
}

// B[52] says where the repayment goes: 1 to your bank, 3 a cheque to you, 4 a cheque to a nominee.
// An unanswered question 19 is reported on B[51] for the bank but on B[52] for the nominee. The
// long post code appears twice, once where it was typed and once on the nominee's field it fills.
TEST(AuditTaxAndRepayment, RepaymentAndNominee) {
  // Complete except for the sort code, S[22], which each case must add; left out, it would give
  // 239.
  const std::string bank =
      "SA100.B[52] = 1\nSA100.S[21] = \"Northern Bank\"\nSA100.S[24] = \"J Smith\"\nSA100.S[23] = \"12345678\"\n";
  audittest::ExpectCases({
      {"sort code 12-34-56", bank + "SA100.S[22] = \"12-34-56\"\n", {"239 0 0 0 SA100.S[22]"}},
      {"sort code 123456", bank + "SA100.S[22] = \"123456\"\n", {}},
      {"to your bank with nothing given, a lower-case roll number",
       "SA100.B[52] = 1\nSA100.S[25] = \"ab-1\"\n",
       {"235 0 0 0 SA100.S[21]", "239 0 0 0 SA100.S[22]", "240 0 0 0 SA100.S[23]", "241 0 0 0 SA100.S[24]",
        "246 0 0 0 SA100.S[25]"}},
      {"to your bank, question 19 not answered",
       bank + "SA100.S[22] = \"123456\"\nSA100.B[51] = 0 !\n",
       {"232 0 0 0 SA100.B[51]", "0 6 0 0 SA100.B[51]"}},
      {"cheque to a nominee, question 19 not answered",
       "SA100.B[52] = 4\nSA100.B[51] = 0 !\n",
       {"249 0 0 0 SA100.B[52]", "255 0 0 0 SA100.S[27]", "259 0 0 0 SA100.S[28]", "0 6 0 0 SA100.B[51]"}},
      {"agent as nominee, cheque to you",
       "SA100.B[52] = 3\nSA100.B[74] = 1\n",
       {"254 0 0 0 SA100.B[74]", "255 0 0 0 SA100.S[27]", "259 0 0 0 SA100.S[28]", "234 0 0 0 -"}},
      // The agent's details on the information page are the nominee's.
      {"agent as nominee with a long post code",
       "SA100.B[52] = 4\nSA100.B[74] = 1\nSAInfo.S[22] = \"Agent Co\"\nSAInfo.S[26] = \"1 Lane\"\n"
       "SAInfo.S[27] = \"Leeds\"\nSAInfo.S[31] = \"LS1 1AAAA\"\n",
       {"77 0 0 0 SAInfo.S[31]", "264 0 0 0 SA100.S[31]"}},
  });
}

// The two texts are measured as one.
TEST(AuditTaxAndRepayment, AdditionalInformation) {
  // At 2,000 characters this leaves room for exactly 200 more, so the second text alone decides
  // which side of 2,200 a case falls.
  const std::string first = "SA100.S[0] = \"" + std::string(2000, 'a') + "\"\n";
  // "Tom's" and 2,195 letters make 2,200 as typed, so 267 stays away; escaping the apostrophe
  // lengthens the text and gives 268. None of these findings names a field, since they concern the
  // joined text.
  audittest::ExpectCases({
      {"2,200 characters", first + "SA100.S[9] = \"" + std::string(200, 'b') + "\"\n", {}},
      {"2,201 characters", first + "SA100.S[9] = \"" + std::string(201, 'b') + "\"\n", {"267 0 0 0 -"}},
      {"2,200 characters with an apostrophe",
       "SA100.S[0] = \"Tom's\"\nSA100.S[9] = \"" + std::string(2195, 'b') + "\"\n",
       {"268 0 0 0 -"}},
      {"a semicolon", "SA100.S[9] = \"a;b\"\n", {"266 0 0 0 -"}},
  });
}

}  // namespace
