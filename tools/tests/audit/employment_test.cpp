// The employment block's findings on small returns: the employment pages,
// the ministers' pages and the legislatures' members' pages. Boxes the
// return calculates (cars, lump sums, foreign earnings, travel costs, the
// ministers' totals) are typed over ("!"), so the list holds each override
// too (category 6).
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// Copy Copy of the employment page with its employer's reference and the
// two address lines the audit requires.
std::string Employer(int copy) {
  // The prefix is left open after the copy number, so that each line only adds its field and
  // value. These three texts keep 271 and 282 out of a list; the employer's name in S[1] is left
  // empty, which gives no message.
  const std::string page = "SA101.S[" + std::to_string(copy) + ",";
  return page + "0] = \"123/A456\"\n" + page + "2] = \"1 Road\"\n" + page + "3] = \"Town\"\n";
}

// A full year's pay above the lower-paid limit. The calculation writes a
// mileage allowance into 1.32 from the empty mileage sheet; cases that need
// 1.32 clear type it over.
const std::string kEmployed = Employer(0) + "SA101.R[0,2] = 20,000.00\n";
// Typing the box over leaves its own line in the list, so a case that uses this also expects "0 6
// 0 0 SA101.R[0,25]".
const std::string kNoTravelCosts = "SA101.R[0,25] = 0 !\n";

// Any one of the three ticks is enough to skip the copy. None of the cases gives the employer's
// details, and tax of -10.00 on a single copy would give 292, so an empty list shows that the
// whole copy is passed over and not just one test.
TEST(AuditEmployment, CopiesWithNothingPaidAreSkipped) {
  audittest::ExpectCases({
      {"1.11 negative, nothing from this office", "SA101.B[0,8] = 1\nSA101.R[0,5] = -10.00\n", {}},
      {"1.11 negative, nothing from this directorship", "SA101.B[0,9] = 1\nSA101.R[0,5] = -10.00\n", {}},
      {"1.11 negative, not resident", "SA101.B[0,10] = 1\nSA101.R[0,5] = -10.00\n", {}},
  });
}

// What counts is that another copy exists, not what the copies add up to: -20.00 and 10.00 still
// total -10.00, yet 292 does not appear. A second copy counts even when its tick in B[1,9] has it
// skipped. 291 compares tax with pay on one copy, so a penny above 100.00 is enough.
TEST(AuditEmployment, NegativeTaxDeductedNeedsAnotherEmployment) {
  audittest::ExpectCases({
      {"one copy", Employer(0) + "SA101.R[0,5] = -10.00\n", {"292 0 0 0 -"}},
      {"two copies totalling -10.00",
       Employer(0) + Employer(1) + "SA101.R[0,5] = -20.00\nSA101.R[1,2] = 100.00\nSA101.R[1,5] = 10.00\n",
       {}},
      {"a second copy, though it is skipped", Employer(0) + "SA101.R[0,5] = -10.00\nSA101.B[1,9] = 1\n", {}},
      {"tax above pay", Employer(0) + "SA101.R[0,2] = 100.00\nSA101.R[0,5] = 100.01\n", {"291 0 0 0 -"}},
  });
}

// A case's lines come after kEmployed and a later line wins, so they replace its reference or
// address. The first long reference has 18 characters as typed and gives 273. The second has 14,
// but the ampersand escapes to five characters, which makes 18 and gives 274. With the second
// address line emptied only 282 is given, and the 9-character postcode goes unreported. The start
// and finish dates are compared only when both are there.
TEST(AuditEmployment, EmployerDetails) {
  audittest::ExpectCases({
      {"a page with pay only", "SA101.R[0,2] = 20,000.00\n", {"271 0 0 0 SA101.S[0,0]", "282 0 0 0 -"}},
      {"the second copy's findings on that copy",
       kEmployed + "SA101.R[1,2] = 20,000.00\n",
       {"271 0 1 0 SA101.S[1,0]", "282 0 1 0 -"}},
      {"an 18-character reference", kEmployed + "SA101.S[0,0] = \"123/A4567890123456\"\n", {"273 0 0 0 SA101.S[0,0]"}},
      {"a reference long once escaped", kEmployed + "SA101.S[0,0] = \"123/A&45678901\"\n", {"274 0 0 0 SA101.S[0,0]"}},
      {"a bad character in the name", kEmployed + "SA101.S[0,1] = \"Smith #2\"\n", {"276 0 0 0 SA101.S[0,1]"}},
      {"address line 4 of 19 characters",
       kEmployed + "SA101.S[0,5] = \"" + std::string(19, 'a') + "\"\n",
       {"285 0 0 0 SA101.S[0,5]"}},
      {"a 9-character postcode", kEmployed + "SA101.S[0,7] = \"AB12 3CDE\"\n", {"289 0 0 0 SA101.S[0,7]"}},
      {"no second line: the lines are not checked",
       kEmployed + "SA101.S[0,3] = \"\"\nSA101.S[0,7] = \"AB12 3CDE\"\n",
       {"282 0 0 0 -"}},
      {"finished before it started",
       kEmployed + "SA101.R[0,0] = 01/10/2002\nSA101.R[0,1] = 30/09/2002\n",
       {"281 0 0 0 -"}},
      {"started, not finished", kEmployed + "SA101.R[0,0] = 01/10/2002\n", {}},
      {"a close company without a director", kEmployed + "SA101.B[0,1] = 1\n", {"279 0 0 0 -"}},
      {"a director of a close company", kEmployed + "SA101.B[0,0] = 1\nSA101.B[0,1] = 1\n", {}},
      {"additional information of 2,201 characters",
       kEmployed + "SA101.S[0,8] = \"" + std::string(2201, 'a') + "\"\n",
       {"298 0 0 0 SA101.S[0,8]"}},
  });
}

TEST(AuditEmployment, LumpSumsAndForeignEarnings) {
  audittest::ExpectCases({
      {"exemption above 30,000.00",
       kEmployed + "SA101.R[0,17] = 30,000.01 !\n",
       {"293 0 0 0 -", "0 6 0 0 SA101.R[0,17]"}},
      {"exemption of 30,000.00", kEmployed + "SA101.R[0,17] = 30,000.00 !\n", {"0 6 0 0 SA101.R[0,17]"}},
      {"foreign earnings above the earnings",
       kEmployed + "SA101.R[0,24] = 20,000.01 !\n",
       {"294 0 0 0 -", "0 6 0 0 SA101.R[0,24]"}},
      {"deduction above what the foreign earnings leave",
       kEmployed + "SA101.R[0,24] = 15,000.00 !\nSA101.R[0,29] = 5,000.01\n",
       {"296 0 0 0 -", "0 6 0 0 SA101.R[0,24]"}},
      {"unrelieved tax above what the deduction leaves",
       kEmployed + kNoTravelCosts + "SA101.R[0,28] = 15,000.00\nSA101.R[0,29] = 5,000.00\nSA101.R[0,30] = 0.01\n",
       {"297 0 0 0 -", "0 6 0 0 SA101.R[0,25]"}},
      {"deductions beyond the earnings leave nothing, not less", kEmployed + "SA101.R[0,28] = 25,000.00\n", {}},
      {"pay and a taxable lump sum",
       kEmployed + "SA101.R[0,20] = 1,000.00 !\n",
       {"919 1 0 0 -", "0 6 0 0 SA101.R[0,20]"}},
  });
}

// The 927 note comes with the tick in B[0,3] whether or not there are costs, while 295 needs the
// costs to be 0. The fees are entered in R[0,27], but 928 is reported on R[0,16], and any pay is
// enough to keep it away.
TEST(AuditEmployment, TravelAndProfessionalFees) {
  audittest::ExpectCases({
      {"travel to a workplace without costs",
       kEmployed + kNoTravelCosts + "SA101.B[0,3] = 1\n",
       {"295 0 0 0 -", "927 1 0 0 SA101.R[0,25]", "0 6 0 0 SA101.R[0,25]"}},
      {"travel to a workplace with costs",
       kEmployed + "SA101.B[0,3] = 1\nSA101.R[0,25] = 100.00 !\n",
       {"927 1 0 0 SA101.R[0,25]", "0 6 0 0 SA101.R[0,25]"}},
      {"fees without pay", Employer(0) + "SA101.R[0,27] = 100.00\n", {"928 0 0 0 SA101.R[0,16]"}},
      {"fees with pay", kEmployed + "SA101.R[0,27] = 100.00\n", {}},
  });
}

// P is the pay and benefits divided by f, the share of the year worked, and the notes appear when
// P is below 8,500.00; exactly 8,500.00 gives none. Each filled benefit box gets its own note:
// 8,000.00, 100.00, 100.00 and 299.99 make 8,499.99 and three notes. A start after the year gives
// f = 0, and P is then taken as 0 and not divided, so even pay of 50,000.00 leads to a note.
TEST(AuditEmployment, LowerPaidNotesOnAnnualisedPay) {
  audittest::ExpectCases({
      // 182 days: f = 0.4986, P = 4,500.00 / 0.4986 = 9,025.27.
      {"started 6 October 2002, pay 4,000.00",
       Employer(0) + "SA101.R[0,0] = 06/10/2002\nSA101.R[0,2] = 4,000.00\nSA101.R[0,13] = 500.00 !\n",
       {"0 6 0 0 SA101.R[0,13]"}},
      // P = 3,500.00 / 0.4986 = 7,019.66.
      {"started 6 October 2002, pay 3,000.00",
       Employer(0) + "SA101.R[0,0] = 06/10/2002\nSA101.R[0,2] = 3,000.00\nSA101.R[0,13] = 500.00 !\n",
       {"920 1 0 0 SA101.R[0,13]", "0 6 0 0 SA101.R[0,13]"}},
      // 4,238.20 / 0.4986 = 8,500.20; over the unrounded share it would be 8,499.69.
      {"the share of the year held to four decimals",
       Employer(0) + "SA101.R[0,0] = 06/10/2002\nSA101.R[0,2] = 3,738.20\nSA101.R[0,12] = 500.00\n",
       {}},
      {"one day's pay beyond the amount range once annualised",
       Employer(0) + "SA101.R[0,0] = 05/04/2003\nSA101.R[0,2] = 100,000,000,000,000.00\nSA101.R[0,12] = 500.00\n",
       {}},
      // Annualised over 366 days, 8,500.00 would fall to 8,477.11.
      {"started 5 April 2002: not annualised",
       Employer(0) + "SA101.R[0,0] = 05/04/2002\nSA101.R[0,2] = 8,000.00\nSA101.R[0,12] = 500.00\n",
       {}},
      {"started after the year: f = 0 makes P 0",
       Employer(0) + "SA101.R[0,0] = 06/04/2003\nSA101.R[0,2] = 50,000.00\nSA101.R[0,12] = 500.00\n",
       {"924 1 0 0 SA101.R[0,12]"}},
      {"a full year of 8,499.99",
       Employer(0) + "SA101.R[0,2] = 8,000.00\nSA101.R[0,7] = 100.00\n"
                     "SA101.R[0,9] = 100.00\nSA101.R[0,12] = 299.99\n",
       {"922 1 0 0 SA101.R[0,7]", "923 1 0 0 SA101.R[0,9]", "924 1 0 0 SA101.R[0,12]"}},
      {"a full year of 8,500.00", Employer(0) + "SA101.R[0,2] = 8,000.00\nSA101.R[0,12] = 500.00\n", {}},
  });
}

// A minister's page with its post, church and a stipend above the lower-paid limit.
const std::string kMinister = "SA101M.S[0,0] = \"Vicar\"\nSA101M.S[0,1] = \"St Mary\"\nSA101M.R[0,1] = 9,000.00\n";

// Later lines replace those in kMinister, so a case changes one thing on a complete page. In the
// case of tax on a missing stipend, the 9,000.00 in R[0,2] keeps the income above the lower-paid
// limit, so that 933 does not join 308. Foreign earnings may equal the taxable income of 9,000.00;
// a penny more gives 324.
TEST(AuditMinisters, PostChurchAndIncome) {
  audittest::ExpectCases({
      {"a page with a stipend only",
       "SA101M.R[0,1] = 100.00\n",
       {"300 0 0 0 SA101M.S[0,0]", "304 0 0 0 SA101M.S[0,1]", "933 1 0 0 -"}},
      {"a church name of 56 characters", kMinister + "SA101M.S[0,1] = \"" + std::string(56, 'a') + "\"\n", {}},
      {"a church name of 57 characters",
       kMinister + "SA101M.S[0,1] = \"" + std::string(57, 'a') + "\"\n",
       {"306 0 0 0 SA101M.S[0,1]"}},
      {"tax on a stipend not entered",
       kMinister + "SA101M.R[0,0] = 10.00\nSA101M.R[0,1] = 0\n"
                   "SA101M.R[0,2] = 9,000.00\n",
       {"308 0 0 0 -"}},
      {"tax on a clergy pension not entered", kMinister + "SA101M.R[0,39] = 10.00\n", {"320 0 0 0 -"}},
      {"foreign earnings above the taxable income", kMinister + "SA101M.R[0,48] = 9,000.01\n", {"324 0 0 0 -"}},
      {"foreign earnings of the taxable income", kMinister + "SA101M.R[0,48] = 9,000.00\n", {}},
      // Below the limit 1M.23 is 1M.15 again, so the test sees the stipend twice.
      {"1M.15 and 1M.23 of 8,499.98", kMinister + "SA101M.R[0,1] = 4,249.99\n", {"933 1 0 0 -"}},
      {"1M.15 and 1M.23 of 8,500.00", kMinister + "SA101M.R[0,1] = 4,250.00\n", {}},
      {"pay and a lump sum", kMinister + "SA101M.R[0,43] = 100.00 !\n", {"935 1 0 0 -", "0 6 0 0 SA101M.R[0,43]"}},
  });
}

// On this page the box number is also the index: 1M.15 is R[0,15] and 1M.42 is R[0,42]. 1M.15 must
// match its sum to the penny, but 1M.23 is tested in one direction only: 9,000.01 gives 315 and
// 8,999.99 passes. A total typed as its right value still leaves its override in the list.
TEST(AuditMinisters, TotalsTypedOverCompareExactly) {
  audittest::ExpectCases({
      {"1M.15 a penny off", kMinister + "SA101M.R[0,15] = 9,000.01 !\n", {"313 0 0 0 -", "0 6 0 0 SA101M.R[0,15]"}},
      {"1M.15 typed as its sum", kMinister + "SA101M.R[0,15] = 9,000.00 !\n", {"0 6 0 0 SA101M.R[0,15]"}},
      {"1M.23 above 1M.15 and 1M.22",
       kMinister + "SA101M.R[0,23] = 9,000.01 !\n",
       {"315 0 0 0 -", "0 6 0 0 SA101M.R[0,23]"}},
      {"1M.23 below 1M.15 and 1M.22", kMinister + "SA101M.R[0,23] = 8,999.99 !\n", {"0 6 0 0 SA101M.R[0,23]"}},
      {"1M.34 off 1M.23 less expenses",
       kMinister + "SA101M.R[0,34] = 1.00 !\n",
       {"317 0 0 0 -", "0 6 0 0 SA101M.R[0,34]"}},
      {"1M.42 off its boxes", kMinister + "SA101M.R[0,42] = 1.00 !\n", {"322 0 0 0 -", "0 6 0 0 SA101M.R[0,42]"}},
  });
}

// The note sits on the copy whose R[n,52] is filled, not on the last or the first one, as the
// second and third cases show.
TEST(AuditMinisters, StudentLoanNoteNeedsTwoPosts) {
  // Post, church and stipend are all given, so that the second copy brings no 300, 304 or 933 of
  // its own.
  const std::string second = "SA101M.S[1,0] = \"Vicar\"\nSA101M.S[1,1] = \"St Mary\"\nSA101M.R[1,1] = 9,000.00\n";
  audittest::ExpectCases({
      {"one post", kMinister + "SA101M.R[0,52] = 10.00\n", {}},
      {"two posts", kMinister + "SA101M.R[0,52] = 10.00\n" + second, {"934 1 0 0 -"}},
      {"two posts, on the second", kMinister + second + "SA101M.R[1,52] = 10.00\n", {"934 1 1 0 -"}},
  });
}

// The message that a page cannot be filed is given for each copy and placed on S[n,5]. Findings
// about the second copy's dates, lump sum and box 25 are reported on copy 0 instead. Box 25 on the
// first copy gives no 937.
TEST(AuditMembersPages, NotFileableAndCopyZeroFindings) {
  // In the last case only copy 1 of SA101WAM is entered, yet copy 0 is listed as well. The three
  // legislatures are listed in the reverse of the order in which they are entered here.
  audittest::ExpectCases({
      {"a second parliament copy with box 25",
       "SA101MP.R[0,2] = 100.00\nSA101MP.R[1,25] = 50.00\n",
       {"329 0 0 0 SA101MP.S[0,5]", "329 0 1 0 SA101MP.S[1,5]", "937 1 0 0 -"}},
      {"box 25 on the first copy", "SA101MP.R[0,25] = 50.00\n", {"329 0 0 0 SA101MP.S[0,5]"}},
      {"the second copy's dates and lump sums on copy 0",
       "SA101MP.R[0,2] = 100.00\nSA101MP.R[1,0] = 01/10/2002\nSA101MP.R[1,1] = 30/09/2002\n"
       "SA101MP.R[1,2] = 100.00\nSA101MP.R[1,17] = 5.00 !\n",
       {"329 0 0 0 SA101MP.S[0,5]", "329 0 1 0 SA101MP.S[1,5]", "328 0 0 0 -", "936 1 0 0 -",
        "0 6 1 0 SA101MP.R[1,17]"}},
      {"the other legislatures, every copy",
       "SA101MSP.R[0,2] = 100.00\nSA101MLA.R[0,2] = 100.00\nSA101WAM.R[1,2] = 100.00\n",
       {"332 0 0 0 SA101WAM.S[0,5]", "332 0 1 0 SA101WAM.S[1,5]", "331 0 0 0 SA101MLA.S[0,5]",
        "330 0 0 0 SA101MSP.S[0,5]"}},
  });
}

}  // namespace
