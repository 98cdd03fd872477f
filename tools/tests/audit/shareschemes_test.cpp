// The share scheme pages' findings on small returns. The calculation fills
// page 1 from the events it recognises on pages 2 and 3, so an event it does
// not recognise leaves page 1 empty and the list asks for it (333).
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// Line Field = "Text".
std::string TextLine(const std::string& field, const std::string& text) { return field + " = \"" + text + "\"\n"; }

// The source B[0,5] is left out of both option texts, so each case must set the one it needs: 2
// for an enterprise option, 3 for an unapproved grant, 4 for savings. Without it a share option
// gives 368.
const std::string kShareOption = TextLine("SA102Page2.S[0,0]", "Acme") + TextLine("SA102Page2.S[0,1]", "Ordinary");
const std::string kEnterpriseOption = TextLine("SA102Page2.S[0,2]", "Acme") + TextLine("SA102Page2.S[0,3]", "Ordinary");
// Both page-3 texts go on copy 0, in different fields, so adding them together gives one copy
// holding two events. The kind B[0,0] is left to the case.
const std::string kPlan = TextLine("SA102Page3.S[0,0]", "Acme") + TextLine("SA102Page3.S[0,1]", "Ordinary");
const std::string kAcquired = TextLine("SA102Page3.S[0,2]", "Acme") + TextLine("SA102Page3.S[0,3]", "Ordinary");

// The limit is on the two pages' copies together: 4 + 3 = 7 gives 334, 3 + 3 = 6 does not. Setting
// an empty text at index 3 is enough to make four copies, so blank ones count. In the ticked case
// the third number of each finding is the copy, and page 2's findings come before page 3's within
// it. Copy 3 has no 399 because page 3 stops at copy 2.
TEST(AuditShareSchemes, TaxableEventCopiesAbove6) {
  audittest::ExpectCases({
      {"four page-2 and three page-3 copies, all without entries",
       "SA102Page2.S[3,0] = \"\"\nSA102Page3.S[2,0] = \"\"\n",
       {"334 0 0 0 -"}},
      {"three and three", "SA102Page2.S[2,0] = \"\"\nSA102Page3.S[2,0] = \"\"\n", {}},
      {"four and three with the source ticked: 334 once, each copy its own findings",
       "SA102Page2.B[0,5] = 1\nSA102Page2.B[1,5] = 1\nSA102Page2.B[2,5] = 1\nSA102Page2.B[3,5] = 1\n"
       "SA102Page3.B[0,0] = 1\nSA102Page3.B[1,0] = 1\nSA102Page3.B[2,0] = 1\n",
       {"334 0 0 0 -", "366 0 0 0 -", "367 0 0 0 -", "399 0 0 0 -", "366 0 1 0 -", "367 0 1 0 -", "399 0 1 0 -",
        "366 0 2 0 -", "367 0 2 0 -", "399 0 2 0 -", "366 0 3 0 -", "367 0 3 0 -"}},
  });
}

// Company names are looked at only once some amount is given, which is why most cases set one. The
// 56-character limit applies to the escaped text: "&" becomes five characters, so 1 + 52 typed are
// 5 + 52 = 57. A figure marked "!" also brings a "0 6" entry for its field. Typing over 2.41 gives
// nothing more, because 2.42 is worked out again from it, whereas 2.42 typed over itself disagrees
// and gives 364.
TEST(AuditShareSchemes, SummaryPage) {
  audittest::ExpectCases({
      {"an amount without its company", "SA102Page1.R[0] = 100.00\n", {"339 0 0 0 SA102Page1.S[2]"}},
      {"a tick calls for its company once any amount is given",
       "SA102Page1.R[0] = 100.00\nSA102Page1.S[2] = \"Acme\"\nSA102Page1.B[6] = 1\n",
       {"351 0 0 0 SA102Page1.S[8]"}},
      {"a tick alone: the names are not checked", "SA102Page1.B[0] = 1\n", {}},
      {"57 characters where 56 are allowed",
       "SA102Page1.R[4] = 100.00\n" + TextLine("SA102Page1.S[6]", std::string(57, 'a')),
       {"342 0 0 0 SA102Page1.S[6]"}},
      {"53 characters that escape to 57",
       "SA102Page1.R[5] = 100.00\n" + TextLine("SA102Page1.S[7]", "&" + std::string(52, 'a')),
       {"350 0 0 0 SA102Page1.S[7]"}},
      {"a character outside the pattern",
       "SA102Page1.R[9] = 100.00\n" + TextLine("SA102Page1.S[11]", "Ac#me"),
       {"356 0 0 0 SA102Page1.S[11]"}},
      {"2.40 typed over",
       "SA102Page1.R[0] = 100.00\nSA102Page1.S[2] = \"Acme\"\nSA102Page1.R[13] = 50.00 !\n",
       {"363 0 0 0 -", "0 6 0 0 SA102Page1.R[13]"}},
      {"2.42 typed over",
       "SA102Page1.R[0] = 100.00\nSA102Page1.S[2] = \"Acme\"\nSA102Page1.R[15] = 50.00 !\n",
       {"364 0 0 0 -", "0 6 0 0 SA102Page1.R[15]"}},
      {"2.41 typed over: 2.42 follows it",
       "SA102Page1.R[0] = 100.00\nSA102Page1.S[2] = \"Acme\"\nSA102Page1.R[14] = 30.00 !\n",
       {"0 6 0 0 SA102Page1.R[14]"}},
  });
}

// Two events on one copy give 365 and 369 in place of their column findings: neither 383 nor 396
// appears, though no column is filled. An empty copy is passed over but keeps its number, so the
// second copy's findings still carry 1.
TEST(AuditShareSchemes, OptionPageEvents) {
  audittest::ExpectCases({
      {"an empty first copy is skipped; the second has only its source",
       "SA102Page2.B[1,5] = 1\n",
       {"333 0 0 0 -", "366 0 1 0 -", "367 0 1 0 -"}},
      {"both events on one copy: nothing from either event's checks",
       "SA102Page2.B[0,5] = 3\n" + kShareOption + kEnterpriseOption,
       {"333 0 0 0 -", "365 0 0 0 -", "369 0 0 0 -"}},
      {"a share option without its source", kShareOption, {"333 0 0 0 -", "368 0 0 0 -", "383 0 0 0 -"}},
      {"an unapproved grant with its shares", kShareOption + "SA102Page2.B[0,5] = 3\nSA102Page2.R[0,4] = 1000\n", {}},
  });
}

// Any entry in a column makes the rest of that column required. A missing number of shares is
// reported on its field (335), a missing grant date on the copy (378). With exercise and
// cancellation both filled, 378 still appears but the 335 for R[0,5] does not.
TEST(AuditShareSchemes, ShareOptionColumns) {
  const std::string savings = kShareOption + "SA102Page2.B[0,5] = 4\n";
  audittest::ExpectCases({
      {"a grant without its number of shares",
       kShareOption + "SA102Page2.B[0,5] = 3\nSA102Page2.R[0,6] = 500.00\n",
       {"335 0 0 0 SA102Page2.R[0,4]"}},
      {"an exercise without its grant date or number of shares",
       savings + "SA102Page2.R[0,3] = 01/06/2002\n",
       {"335 0 0 0 SA102Page2.R[0,5]", "378 0 0 0 -"}},
      {"exercised and cancelled on one copy",
       savings + "SA102Page2.R[0,3] = 01/06/2002\nSA102Page2.R[0,13] = 10.00\n",
       {"378 0 0 0 -", "382 0 0 0 -", "384 0 0 0 -"}},
      {"a complete exercise",
       savings + "SA102Page2.R[0,25] = 01/06/2000\nSA102Page2.R[0,3] = 01/06/2002\nSA102Page2.R[0,5] = 100\n"
                 "SA102Page2.R[0,7] = 1.00\nSA102Page2.R[0,12] = 2.00\n",
       {}},
  });
}

// These follow the share option's rules with their own fields: R[0,34] is the grant date, R[0,16]
// and R[0,17] the exercise, R[0,24] the cancellation. They differ when both columns are filled:
// 397 stands alone, without the grant date findings 393 and 394. Faulty texts do not end the
// checks, so 396 still follows 387 and 389.
TEST(AuditShareSchemes, EnterpriseOptionColumns) {
  const std::string enterprise = kEnterpriseOption + "SA102Page2.B[0,5] = 2\n";
  audittest::ExpectCases({
      {"no column", enterprise, {"333 0 0 0 -", "396 0 0 0 -"}},
      {"exercised without grant date or shares",
       enterprise + "SA102Page2.R[0,16] = 01/06/2002\n",
       {"335 0 0 0 SA102Page2.R[0,17]", "393 0 0 0 -"}},
      {"cancelled without grant date", enterprise + "SA102Page2.R[0,24] = 5.00\n", {"394 0 0 0 -"}},
      {"both columns", enterprise + "SA102Page2.R[0,16] = 01/06/2002\nSA102Page2.R[0,24] = 5.00\n", {"397 0 0 0 -"}},
      {"a complete exercise",
       enterprise + "SA102Page2.R[0,34] = 01/06/2000\nSA102Page2.R[0,16] = 01/06/2002\nSA102Page2.R[0,17] = 100\n",
       {}},
      {"texts: 57 characters, class missing",
       TextLine("SA102Page2.S[0,2]", std::string(57, 'a')) + "SA102Page2.B[0,5] = 2\n",
       {"387 0 0 0 SA102Page2.S[0,2]", "389 0 0 0 SA102Page2.S[0,3]", "333 0 0 0 -", "396 0 0 0 -"}},
  });
}

// The kind in B[0,0] has to agree with the event whose texts are filled: a plan under kind 1 gives
// 406, and details with no kind give 405. With both events the copy's checks stop early, so the
// "#" in S[0,5] does not give the 53 it gives elsewhere.
TEST(AuditShareSchemes, AcquisitionPageEvents) {
  // Box 2.76 may be filled once in the whole return. Copy 0 keeps its 50.00 without a finding and
  // the 60.00 on copy 1 is the one reported.
  const std::string manyIncomeTaxPaid = "SA102Page3.R[0,10] = 50.00\nSA102Page3.R[1,10] = 60.00\n";
  audittest::ExpectCases({
      {"a kind without details", "SA102Page3.B[0,0] = 1\nSA102Page3.R[0,7] = 5.00\n", {"399 0 0 0 -", "404 0 0 0 -"}},
      {"details without a kind",
       kAcquired + "SA102Page3.R[0,3] = 01/06/2002\nSA102Page3.R[0,5] = 10\n",
       {"333 0 0 0 -", "405 0 0 0 -"}},
      {"a plan under an acquisition kind", kPlan + "SA102Page3.B[0,0] = 1\n", {"406 0 0 0 -", "412 0 0 0 -"}},
      {"both events end the copy before its additional information",
       kPlan + kAcquired + TextLine("SA102Page3.S[0,5]", "#"),
       {"398 0 0 0 -", "405 0 0 0 -"}},
      {"box 2.76 on two copies: only the second", manyIncomeTaxPaid, {"427 0 1 0 SA102Page3.R[1,10]", "333 0 0 0 -"}},
  });
}

// A charge in R[0,9] reaches beyond its own copy: it wants the company on page 1 (411) as well as
// its nature in S[0,4] (421). The last case gives the nature, so 421 goes and 413 asks for the
// missing company instead. Date and charge on one copy count as two columns, hence 426.
TEST(AuditShareSchemes, AcquisitionColumns) {
  audittest::ExpectCases({
      {"a plan with its value but not its shares",
       kPlan + "SA102Page3.R[0,1] = 100.00\n",
       {"335 0 0 0 SA102Page3.R[0,2]"}},
      {"a plan without values", kPlan, {"412 0 0 0 -"}},
      {"an acquisition without its number of shares",
       kAcquired + "SA102Page3.B[0,0] = 1\nSA102Page3.R[0,3] = 01/06/2002\n",
       {"335 0 0 0 SA102Page3.R[0,5]"}},
      {"acquired and charged: both columns, page 1's company and the nature wanted",
       kAcquired + "SA102Page3.B[0,0] = 1\nSA102Page3.R[0,3] = 01/06/2002\nSA102Page3.R[0,5] = 10\n"
                   "SA102Page3.R[0,9] = 500.00\n",
       {"411 0 0 0 SA102Page1.S[14]", "421 0 0 0 SA102Page3.S[0,4]", "426 0 0 0 -"}},
      {"a charge without the company",
       "SA102Page3.S[0,3] = \"Ordinary\"\nSA102Page3.B[0,0] = 3\n"
       "SA102Page3.R[0,6] = 10\nSA102Page3.R[0,9] = 500.00\n" +
           TextLine("SA102Page3.S[0,4]", "Restrictions lifted"),
       {"411 0 0 0 SA102Page1.S[14]", "413 0 0 0 SA102Page3.S[0,2]"}},
  });
}

// The two pages' texts share one limit of 1,100, tested as typed (428) and again after escaping
// (429). 600 + 500 just fits; "&" and 1,099 letters are 1,100 typed but 5 + 1,099 = 1,104 escaped,
// so only 429 appears. A text that fails the pattern adds nothing to the sum: 601 + 600 would be
// too long, yet only 53 and 333 are expected.
TEST(AuditShareSchemes, JoinedAdditionalInformation) {
  const std::string page3 = "SA102Page3.S[0,5]";
  const std::string page4 = "SA102Page4.S[0,1]";  // the calculation carries it into box 0
  audittest::ExpectCases({
      {"600 and 600",
       TextLine(page3, std::string(600, 'a')) + TextLine(page4, std::string(600, 'a')),
       {"333 0 0 0 -", "428 0 0 0 -"}},
      {"600 and 500", TextLine(page3, std::string(600, 'a')) + TextLine(page4, std::string(500, 'a')), {"333 0 0 0 -"}},
      {"1,100 that escape to 1,104", TextLine(page3, "&" + std::string(1099, 'a')), {"333 0 0 0 -", "429 0 0 0 -"}},
      {"a text outside the pattern is left out of the length",
       TextLine(page3, "#" + std::string(600, 'a')) + TextLine(page4, std::string(600, 'a')),
       {"53 0 0 0 SA102Page3.S[0,5]", "333 0 0 0 -"}},
      {"page 4 alone", TextLine(page4, "#"), {"53 0 0 0 SA102Page4.S[0,0]"}},
  });
}

}  // namespace
