// The allowance boxes of the main return (question 16) on small returns.
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// A child born before the return year (or in it) with box 16.15 ticked and
// 16.20 answered, so the claim boxes have nothing to say of their own.
const std::string kOlderChild = "SA100.R[127] = 01/01/2000\nSA100.B[36] = 1\nSA100.B[38] = 1\n";
// This birth date falls inside the return year, which ends on 5 April 2003, so shares of the
// credit are measured against the 10,490.00 baby rate rather than 5,290.00. The closing newline
// lets a case append its own lines.
const std::string kBaby = "SA100.R[127] = 01/06/2002\nSA100.B[36] = 1\nSA100.B[38] = 1\n";

// Several cases fill in a second box just to keep a neighbouring message quiet. A wife's name
// without any birth date raises 156, so the half-share case adds SA100.R[122] and is left with 159
// alone.
TEST(AuditAllowances, BlindPersonsAndMarriedCouples) {
  // Each row holds a description, the lines entered in the return and the entries expected. An
  // entry starts with its message number and ends with the field it points to, or "-" when it
  // points to none; an empty list means that the audit must stay silent. One field can carry two
  // messages, as SA100.B[34] does with 167 and 168.
  audittest::ExpectCases({
      {"registered on the last day of the year, no authority",
       "SA100.R[121] = 05/04/2003\n",
       {"147 0 0 0 SA100.R[121]", "148 0 0 0 SA100.S[10]"}},
      {"registered the day before, authority given", "SA100.R[121] = 04/04/2003\nSA100.S[10] = \"Leeds\"\n", {}},
      {"an authority of 29 characters", "SA100.S[10] = \"Metropolitan Borough of Leeds\"\n", {"150 0 0 0 SA100.S[10]"}},
      {"born before 1935 without a date of marriage", "SAInfo.R[2] = 01/01/1930\n", {"157 0 0 0 -"}},
      {"born before 1935, married", "SAInfo.R[2] = 01/01/1930\nSAInfo.R[1] = 01/01/1960\n", {}},
      {"spouse born before 1935, single at the end", "SAInfo.R[0] = 01/01/1934\nSAInfo.B[2] = 1\n", {}},
      {"married before 1935 asks for the wife's name", "SA100.R[124] = 01/01/1930\n", {"152 0 0 0 SA100.S[13]"}},
      {"wife's name without any birth date", "SA100.S[13] = \"Jane Smith\"\n", {"156 0 0 0 -"}},
      {"a woman with a previous wife's birth date", "SAInfo.B[3] = 1\nSA100.R[125] = 01/01/1930\n", {"158 0 0 0 -"}},
      {"half to you beside a wife's name",
       "SA100.B[34] = 1\nSA100.S[13] = \"Jane Smith\"\nSA100.R[122] = 01/01/1930\n",
       {"159 0 0 0 SA100.S[13]"}},
      {"all to you without a birth date", "SA100.B[34] = 2\n", {"161 0 0 0 -"}},
      {"a woman with a birth date and no share ticked",
       "SAInfo.B[3] = 1\nSA100.R[123] = 01/01/1930\n",
       {"162 0 0 0 -"}},
      {"husband and date of marriage, no share ticked",
       "SA100.S[16] = \"John Smith\"\nSA100.R[126] = 01/01/1960\n",
       {"167 0 0 0 SA100.B[34]", "168 0 0 0 SA100.B[34]"}},
  });
}

// The birth date limit is pinned from both sides: 6 April 2003 passes and 7 April raises 169.
TEST(AuditAllowances, ChildAndSharesOfTheCredit) {
  // Unlike kOlderChild, this leaves box 16.20 unanswered, and the cases below expect no message
  // about that.
  const std::string olderChild = "SA100.R[127] = 01/01/2000\nSA100.B[36] = 1\n";
  // With this child an agreed 10,000.00 passes, being within 10,490.00, while 11,000.00 does not.
  const std::string baby = "SA100.R[127] = 01/06/2002\nSA100.B[36] = 1\n";
  // A share that is too large is reported twice, once on its own box and once on SA100.R[86], even
  // though no case here enters the latter. For a baby, 11,000.00 in SA100.R[82] gives 177 and 214,
  // and the same sum in SA100.R[83] gives 200 and 215.
  audittest::ExpectCases({
      {"born 7 April 2003", "SA100.R[127] = 07/04/2003\nSA100.B[36] = 1\n", {"169 0 0 0 SA100.R[127]"}},
      {"born 6 April 2003", "SA100.R[127] = 06/04/2003\nSA100.B[36] = 1\n", {}},
      {"own child without a date", "SA100.B[36] = 1\n", {"170 0 0 0 SA100.R[127]"}},
      {"lives with you without a date: not also 172", "SA100.B[37] = 1\n", {"171 0 0 0 SA100.R[127]"}},
      {"lives with you, not own child", "SA100.B[37] = 1\nSA100.R[127] = 01/01/2000\n", {"172 0 0 0 SA100.B[36]"}},
      // An empty date counts as before the year: 173, not 174. Box 16.17
      // alone also passes the 5,290.00 that it shares with box 16.33.
      {"agreed 6,000.00 without a date",
       "SA100.R[82] = 6,000.00\n",
       {"173 0 0 0 SA100.R[82]", "211 0 0 0 SA100.R[86]"}},
      {"agreed 1,000.00 without a date", "SA100.R[82] = 1,000.00\n", {"174 0 0 0 SA100.R[82]"}},
      {"agreed, 16.15 not ticked", "SA100.R[82] = 1,000.00\nSA100.R[127] = 01/01/2000\n", {"175 0 0 0 SA100.B[36]"}},
      {"agreed while the child lives with you",
       olderChild + "SA100.R[82] = 1,000.00\nSA100.B[37] = 1\n",
       {"176 0 0 0 SA100.B[37]"}},
      {"agreed above the baby rate",
       baby + "SA100.R[82] = 11,000.00\n",
       {"177 0 0 0 SA100.R[82]", "214 0 0 0 SA100.R[86]"}},
      {"agreed within the baby rate", baby + "SA100.R[82] = 10,000.00\n", {}},
      {"separated, above the credit",
       olderChild + "SA100.R[83] = 6,000.00\n",
       {"196 0 0 0 SA100.R[83]", "212 0 0 0 SA100.R[86]"}},
      {"separated without a date", "SA100.R[83] = 1,000.00\n", {"197 0 0 0 SA100.R[83]"}},
      {"separated beside an agreed share",
       olderChild + "SA100.R[83] = 1,000.00\nSA100.R[82] = 1,000.00\n",
       {"199 0 0 0 SA100.B[37]"}},
      {"separated, above the baby rate",
       baby + "SA100.R[83] = 11,000.00\n",
       {"200 0 0 0 SA100.R[83]", "215 0 0 0 SA100.R[86]"}},
  });
}

// SA100.B[38] holds 1 for box 16.20 and 2 for 16.21; SA100.B[40] holds 2, 3 and 4 for boxes 16.23,
// 16.24 and 16.25.
TEST(AuditAllowances, PartnerAndHowTheCreditIsClaimed) {
  // The surname has 27 characters as typed and is too long only once its apostrophe is escaped. It
  // also raises 184 because 16.20 and 16.21 are both blank, which a partner's number alone does
  // not. With 16.25, entering the child's date turns 193 into 194, and ticking 16.20 removes 195
  // but brings 183, as the child is not marked as your own.
  audittest::ExpectCases({
      {"partner's number too short", "SA100.S[20] = \"AB12345\"\n", {"182 0 0 0 SA100.S[20]"}},
      {"partner's number", "SA100.S[20] = \"AB123456C\"\n", {}},
      {"partner's surname too long escaped",
       "SA100.S[19] = \"O'Neill-Fitzgerald-Montague\"\n",
       {"181 0 0 0 SA100.S[19]", "184 0 0 0 SA100.B[38]"}},
      {"you the higher earner, no own child", "SA100.B[38] = 1\n", {"183 0 0 0 SA100.B[38]"}},
      {"higher rate, no own child", "SA100.B[40] = 1\n", {"186 0 0 0 SA100.B[36]"}},
      {"16.23 with 16.21",
       "SA100.B[40] = 2\nSA100.B[38] = 2\n",
       {"185 0 0 0 SA100.B[36]", "187 0 0 0 SA100.R[127]", "189 0 0 0 SA100.B[36]"}},
      {"16.23 with neither 16.20 nor 16.21",
       "SA100.B[40] = 2\nSA100.R[127] = 01/01/2000\n",
       {"188 0 0 0 SA100.B[36]", "190 0 0 0 SA100.B[36]"}},
      {"16.24 without the child",
       "SA100.B[40] = 3\nSA100.B[38] = 1\nSA100.B[36] = 1\n",
       {"170 0 0 0 SA100.R[127]", "191 0 0 0 SA100.R[127]"}},
      {"16.25 with neither 16.20 nor 16.21", "SA100.B[40] = 4\n", {"193 0 0 0 SA100.B[36]", "195 0 0 0 SA100.B[38]"}},
      {"16.25 with a date, no own child",
       "SA100.B[40] = 4\nSA100.R[127] = 01/01/2000\nSA100.B[38] = 1\n",
       {"183 0 0 0 SA100.B[38]", "194 0 0 0 SA100.B[36]"}},
  });
}

// The limits are 1,480.00 for the blind person's surplus and 5,535.00 for the married couple's;
// one penny more raises 203 or 205.
TEST(AuditAllowances, SurplusAllowances) {
  // SA100.B[45] is box 16.28. Cases about the amounts tick it, since otherwise each surplus would
  // add its own message, 218 or 219. The transferring case likewise gives an authority and a
  // share, so that 201 and 202 stay away.
  audittest::ExpectCases({
      {"transfer with neither authority nor wife", "SA100.B[44] = 1\n", {"201 0 0 0 SA100.B[44]"}},
      {"transfer without a share ticked", "SA100.B[44] = 1\nSA100.S[10] = \"Leeds\"\n", {"202 0 0 0 SA100.B[44]"}},
      {"blind surplus above the allowance", "SA100.R[84] = 1,480.01\nSA100.B[45] = 1\n", {"203 0 0 0 SA100.R[84]"}},
      {"blind surplus of the allowance", "SA100.R[84] = 1,480.00\nSA100.B[45] = 1\n", {}},
      {"surpluses received while transferring",
       "SA100.B[44] = 1\nSA100.S[10] = \"Leeds\"\nSA100.B[34] = 1\nSA100.R[122] = 01/01/1930\n"
       "SA100.R[84] = 100.00\nSA100.R[85] = 100.00\nSA100.B[45] = 1\n",
       {"204 0 0 0 SA100.R[84]", "206 0 0 0 SA100.R[85]"}},
      {"married surplus above the allowance", "SA100.R[85] = 5,535.01\nSA100.B[45] = 1\n", {"205 0 0 0 SA100.R[85]"}},
      {"a negative surplus", "SA100.R[85] = 100.00\nSA100.R[84] = -1.00\nSA100.B[45] = 1\n", {"207 0 0 0 SA100.R[85]"}},
      {"surpluses without 16.28",
       "SA100.R[85] = 100.00\nSA100.R[84] = 100.00\n",
       {"218 0 0 0 SA100.B[45]", "219 0 0 0 SA100.B[45]"}},
  });
}

// Box 16.33: the first of the ten tests that holds, one case per test.
TEST(AuditAllowances, SurplusChildrensTaxCredit) {
  // The added line ticks box 16.29. Without it test 9 would hold and 220 would be listed as well,
  // which is why the case for test 9 starts from kOlderChild itself.
  const std::string older = kOlderChild + "SA100.B[46] = 1\n";
  // A baby moves the separate claim and shared box checks from tests 3 to 5 to tests 6 to 8.
  const std::string baby = kBaby + "SA100.B[46] = 1\n";
  // Most amounts are one penny over a limit. Test 3 allows half of 5,290.00, so 2,645.01 fails;
  // test 4 adds the boxes, 2,290.01 + 3,000.00 = 5,290.01; test 7 does so for a baby, 5,490.01 +
  // 5,000.00 = 10,490.01. Test 6 compares whole pounds with 5,245, so 5,245.49 rounds down and
  // passes. In "1 before 2" both tests hold, yet only 208 may appear.
  audittest::ExpectCases({
      {"1: above the baby rate", older + "SA100.R[86] = 10,490.01\n", {"208 0 0 0 SA100.R[86]"}},
      {"1 before 2", older + "SA100.R[86] = 11,000.00\nSA100.B[40] = 2\n", {"208 0 0 0 SA100.R[86]"}},
      {"the baby rate itself", older + "SA100.R[86] = 10,490.00\n", {}},
      {"2: beside 16.23", older + "SA100.R[86] = 100.00\nSA100.B[40] = 2\n", {"209 0 0 0 SA100.R[86]"}},
      {"3: separate claims, older child",
       older + "SA100.R[86] = 2,645.01\nSA100.B[40] = 3\n",
       {"210 0 0 0 SA100.R[86]"}},
      {"4: with 16.17, older child",
       older + "SA100.R[86] = 2,290.01\nSA100.R[82] = 3,000.00\n",
       {"211 0 0 0 SA100.R[86]"}},
      {"5: with 16.26, older child",
       older + "SA100.R[86] = 2,290.01\nSA100.R[83] = 3,000.00\n",
       {"212 0 0 0 SA100.R[86]"}},
      {"6: separate claims, baby, 5,245.50 is 5,246 pounds",
       baby + "SA100.R[86] = 5,245.50\nSA100.B[40] = 3\n",
       {"213 0 0 0 SA100.R[86]"}},
      {"6: 5,245.49 is half the baby rate", baby + "SA100.R[86] = 5,245.49\nSA100.B[40] = 3\n", {}},
      {"7: with 16.17, baby", baby + "SA100.R[86] = 5,490.01\nSA100.R[82] = 5,000.00\n", {"214 0 0 0 SA100.R[86]"}},
      {"8: with 16.26, baby", baby + "SA100.R[86] = 5,490.01\nSA100.R[83] = 5,000.00\n", {"215 0 0 0 SA100.R[86]"}},
      {"9: 16.29 not ticked",
       kOlderChild + "SA100.R[86] = 100.00\n",
       {"216 0 0 0 SA100.R[86]", "220 0 0 0 SA100.B[46]"}},
      {"10: you the higher earner at the higher rate",
       older + "SA100.R[86] = 100.00\nSA100.B[40] = 1\n",
       {"217 0 0 0 SA100.R[86]"}},
  });
}

}  // namespace
