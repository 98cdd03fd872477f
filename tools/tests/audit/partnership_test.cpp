// The partnership pages' findings on small returns: one partnership per
// copy, complete enough that the audit has nothing to say about it, with
// each case adding its lines after it.
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// SA104 field Index of Copy in the calculator's grammar: "SA104.R[0,4] = ".
std::string Field(const char* kind, int index, int copy = 0) {
  // The arguments run index then copy, but the brackets hold copy then index: Field("R", 4, 1)
  // gives "SA104.R[1,4] = ". The result stops after the equals sign, so the caller adds the value,
  // any quotes and the line end. The explicit std::string is needed because two plain character
  // pointers cannot be added.
  return std::string("SA104.") + kind + "[" + std::to_string(copy) + "," + std::to_string(index) + "] = ";
}
// The value is passed as text, so amounts keep their thousands comma and dates use the same
// helper.
std::string Box(int index, const std::string& value, int copy = 0) { return Field("R", index, copy) + value + "\n"; }
// Use this for a box the calculation would otherwise fill. The override is itself a finding, so
// TypedOver(12, "50.00") must be matched by "0 6 0 0 SA104.R[0,12]" in the expected list.
std::string TypedOver(int index, const std::string& value, int copy = 0) {
  return Field("R", index, copy) + value + " !\n";
}

// A partnership with its reference, description and a basis period for the
// tax year (none when Start is empty), on copy Copy.
std::string Partnership(int copy = 0, const std::string& start = "06/04/2002") {
  // The end date is written even when the start is left out, which is what makes Partnership(0,
  // "") draw 559. Cases rely on their own lines coming later and replacing these.
  std::string lines =
      Field("S", 0, copy) + "\"1234567890\"\n" + Field("S", 1, copy) + "\"Farming\"\n" + Box(3, "05/04/2003", copy);
  if (!start.empty()) lines += Box(2, start, copy);
  return lines;
}

// The full statement with its income tax basis period the tax year.
const std::string kFullTaxYear = Box(71, "06/04/2002") + Box(74, "05/04/2003");

// Each case spoils one thing on a quiet page. An empty reference draws 551 alone, without the
// length finding 552 that nine characters draw. The basis period starts on 06/04/2002, so an end
// of 05/04/2002 is one day too early. In the last case the copy shows twice, as the third number
// and inside S[1,0].
TEST(AuditPartnership, ReferenceDescriptionAndDates) {
  audittest::ExpectCases({
      {"a complete partnership", Partnership(), {}},
      {"a reference of nine characters", Partnership() + Field("S", 0) + "\"123456789\"\n", {"552 0 0 0 SA104.S[0,0]"}},
      {"an empty reference", Partnership() + Field("S", 0) + "\"\"\n", {"551 0 0 0 SA104.S[0,0]"}},
      {"no description", Partnership() + Field("S", 1) + "\"\"\n", {"553 0 0 0 SA104.S[0,1]"}},
      {"a description with bad characters",
       Partnership() + Field("S", 1) + "\"Farming; fishing\"\n",
       {"554 0 0 0 SA104.S[0,1]"}},
      {"stopped before starting",
       Partnership() + Box(0, "01/06/2002") + Box(1, "01/05/2002"),
       {"557 0 0 0 SA104.R[0,1]"}},
      {"a basis period ending without a start", Partnership(0, ""), {"559 0 0 0 SA104.R[0,3]"}},
      {"a basis period ending before it starts", Partnership() + Box(3, "05/04/2002"), {"560 0 0 0 SA104.R[0,3]"}},
      {"a second copy's findings on that copy",
       Partnership() + Partnership(1) + Field("S", 0, 1) + "\"\"\n",
       {"551 0 1 0 SA104.S[1,0]"}},
  });
}

// P is the share of profit 4.7 plus 4.8 less overlap relief 4.10.
TEST(AuditPartnership, ProfitAndLoss) {
  // Only the loss is entered and 4.14 is left to the calculation, so the string is quiet by itself
  // and what a case lists comes from its added lines.
  const std::string loss = Partnership() + Box(4, "-300.00");
  // The typed values are chosen to miss by a clear amount. Overlap carried forward should be 500 -
  // 100 = 400, so 300.00 draws 561; 400.00 of losses used is more than the loss of 300.00; 300.00
  // set against a profit of 200.00 draws 569. Box 4.13 has three codes, chosen by what lies behind
  // it: 562 for a profit, 563 for a loss alone, 564 for a loss with an adjustment.
  audittest::ExpectCases({
      {"a loss of 300.00 with 4.14 as calculated", loss, {}},
      {"a profit of 200.00 with 4.14 typed as 50.00",
       Partnership() + Box(4, "200.00") + TypedOver(12, "50.00"),
       {"565 0 0 0 SA104.R[0,12]", "0 6 0 0 SA104.R[0,12]"}},
      {"overlap carried forward typed below 4.9 less 4.10",
       Partnership() + Box(6, "500.00") + Box(7, "100.00") + TypedOver(8, "300.00"),
       {"561 0 0 0 SA104.R[0,8]", "0 6 0 0 SA104.R[0,8]"}},
      {"a negative adjustment on change of basis", loss + Box(10, "-50.00"), {"566 0 0 0 SA104.R[0,10]"}},
      {"a profit with 4.13 typed over",
       Partnership() + Box(4, "200.00") + TypedOver(11, "150.00"),
       {"562 0 0 0 SA104.R[0,11]", "0 6 0 0 SA104.R[0,11]"}},
      {"a loss alone with 4.13 typed over",
       loss + TypedOver(11, "10.00"),
       {"563 0 0 0 SA104.R[0,11]", "0 6 0 0 SA104.R[0,11]"}},
      {"a loss and an adjustment with 4.13 typed over",
       loss + Box(10, "40.00") + TypedOver(11, "10.00"),
       {"564 0 0 0 SA104.R[0,11]", "0 6 0 0 SA104.R[0,11]"}},
      {"losses used beyond the loss",
       loss + Box(14, "400.00") + Box(15, "100.00"),
       {"567 0 0 0 SA104.R[0,14]", "568 0 0 0 SA104.R[0,15]"}},
      {"losses brought forward beyond the profit",
       Partnership() + Box(4, "200.00") + Box(16, "500.00") + TypedOver(17, "300.00"),
       {"569 0 0 0 SA104.R[0,17]", "0 6 0 0 SA104.R[0,17]"}},
      {"4.20 and 4.22 typed over",
       Partnership() + Box(4, "200.00") + TypedOver(18, "100.00") + TypedOver(20, "150.00"),
       {"570 0 0 0 SA104.R[0,18]", "571 0 0 0 SA104.R[0,20]", "0 6 0 0 SA104.R[0,20]", "0 6 0 0 SA104.R[0,18]"}},
  });
}

// One set of Class 4 pages across the businesses, in the audit's order:
// self-employment copies, then partnership copies. The calculation puts
// the contributions on the first business not excepted, so a later page's
// are typed in.
TEST(AuditPartnership, Class4) {
  const std::string profit = Box(4, "20,000.00");
  // The box SA103.B[0,18] is ticked before the amount is entered and cleared after it, so the
  // audit sees the amount with the box clear. Keep the three lines in this order.
  const std::string business =
      audittest::Business() + "SA103.B[0,18] = 1\nSA103.R[0,183] = 20,000.00\n" + "SA103.B[0,18] = 0\n";
  // The code tells the kind of page and the third number its copy: in the last case 2 is the
  // second business, copy 1, and 4 is the partnership, copy 0. An excepted page without
  // contributions does not count as the first, so the partnership after it may carry them. Someone
  // born on 01/03/1930 is 72 when the tax year starts, and clearing the exception box by hand then
  // draws 157 beside 7.
  audittest::ExpectCases({
      {"one partnership with contributions", Partnership() + profit, {}},
      {"a second partnership with contributions",
       Partnership() + profit + Partnership(1) + Box(4, "1,000.00", 1) + TypedOver(22, "10.00", 1),
       {"4 0 1 0 -", "0 6 1 0 SA104.R[1,22]"}},
      {"excepted yet with contributions",
       Partnership() + profit + Field("B", 0) + "1 !\n" + TypedOver(22, "10.00"),
       {"7 0 0 0 -", "0 6 0 0 SA104.B[0,0]", "0 6 0 0 SA104.R[0,22]"}},
      {"an excepted partnership without contributions leaves the rule open",
       Partnership() + profit + Field("B", 0) + "1 !\n" + Partnership(1) + Box(4, "20,000.00", 1),
       {"0 6 0 0 SA104.B[0,0]"}},
      {"over pension age with the exception box cleared",
       Partnership() + profit + "SAInfo.R[2] = 01/03/1930\n" + Field("B", 0) + "0 !\n",
       {"7 0 0 0 -", "157 0 0 0 -", "0 6 0 0 SA104.B[0,0]"}},
      {"two businesses and a partnership: the second business and the partnership",
       business + audittest::Business(1) + "SA103.R[1,183] = 1,000.00\nSA103.R[1,77] = 10.00 !\n" + Partnership() +
           profit + TypedOver(22, "10.00"),
       {"4 0 0 0 -", "2 0 1 0 -", "0 6 1 0 SA103.R[1,77]", "0 6 0 0 SA104.R[0,22]"}},
  });
}

// The full statement is chosen by the calculation once any of its entries
// is made; typing over the choice gives the short one.
TEST(AuditPartnership, FullStatement) {
  const std::string full = Partnership() + kFullTaxYear;
  // The second start date replaces the one in kFullTaxYear. One day's difference is enough for the
  // period to stop being the tax year, which silences 588 for the same adjustments.
  const std::string outside = full + Box(71, "07/04/2002");
  // One code, 588, is reported once for each adjustment box filled. A missing end date is 572 on
  // R[0,74], but with neither date the finding is 591 on the start. For 4.41 the sum decides the
  // code: 100 - 30 = 70 against a typed 60.00 is 577, while a sum of -30 is 578. For 4.49, 100 -
  // 30 = 70 typed as 70.00 leaves just the override, and 100.00 adds 581.
  audittest::ExpectCases({
      {"the tax year as basis period with 4.32 of 10.00", full + Box(29, "10.00"), {"588 0 0 0 SA104.R[0,29]"}},
      {"the same adjustments outside the tax year", outside + Box(29, "10.00") + Box(35, "5.00"), {}},
      {"each adjustment in the tax year",
       full + Box(29, "10.00") + Box(35, "5.00") + Box(36, "5.00"),
       {"588 0 0 0 SA104.R[0,36]", "588 0 0 0 SA104.R[0,35]", "588 0 0 0 SA104.R[0,29]"}},
      {"a basis period without its end",
       Partnership() + Box(71, "06/04/2002") + Box(75, "100.00"),
       {"572 0 0 0 SA104.R[0,74]"}},
      {"untaxed income without a basis period", Partnership() + Box(75, "100.00"), {"591 0 0 0 SA104.R[0,71]"}},
      {"4.30 and 4.35 typed over",
       full + Box(75, "100.00") + TypedOver(77, "90.00") + TypedOver(32, "50.00"),
       {"574 0 0 0 SA104.R[0,32]", "575 0 0 0 SA104.R[0,77]", "0 6 0 0 SA104.R[0,77]", "0 6 0 0 SA104.R[0,32]"}},
      {"4.41 typed over beside a positive sum",
       full + Box(33, "100.00") + Box(34, "30.00") + TypedOver(38, "60.00"),
       {"577 0 0 0 SA104.R[0,38]", "0 6 0 0 SA104.R[0,38]"}},
      {"4.41 typed over while the sum is a loss",
       full + Box(34, "30.00") + TypedOver(38, "10.00"),
       {"578 0 0 0 SA104.R[0,38]", "0 6 0 0 SA104.R[0,38]"}},
      // 4.49 is 4.43, 4.45 and 4.47 less 4.44 and 4.56, plus 4.48.
      {"4.49 typed over as 4.43 less 4.56",
       outside + Box(40, "100.00") + Box(53, "30.00") + TypedOver(46, "70.00"),
       {"0 6 0 0 SA104.R[0,46]"}},
      {"4.49 typed over as 4.43 alone",
       outside + Box(40, "100.00") + Box(53, "30.00") + TypedOver(46, "100.00"),
       {"581 0 0 0 SA104.R[0,46]", "0 6 0 0 SA104.R[0,46]"}},
      {"4.54 and the offshore adjustment above its income",
       outside + Box(48, "10.00") + Box(49, "20.00") + TypedOver(51, "5.00"),
       {"585 0 0 0 SA104.R[0,49]", "586 0 0 0 SA104.R[0,51]", "0 6 0 0 SA104.R[0,51]"}},
      {"overlap relief beyond the overlap profit",
       full + Box(75, "10.00") + Box(6, "100.00") + Box(7, "150.00"),
       {"945 0 0 0 SA104.R[0,7]"}},
      {"tax credits beyond 4.70A and notional tax beyond the income",
       Partnership() + Box(66, "100.00") + Box(78, "150.00"),
       {"597 0 0 0 SA104.R[0,78]", "599 0 0 0 SA104.R[0,80]"}},
  });
}

// Tax credits on dividends are a ninth of them, as a four-decimal amount.
TEST(AuditPartnership, DividendCreditNote) {
  // The credits are left out here, so each case supplies its own figure in R[0,78].
  const std::string dividends = Partnership() + Field("B", 10) + "1\n" + Box(26, "100.00") + Box(66, "20.00");
  // A ninth of 100.00 is 11.1111 to four decimals. Rounded to pence, 11.11 no longer agrees and
  // brings the notice, which is reported on R[0,27] and not on the box typed.
  audittest::ExpectCases({
      {"100.00 of dividends with 11.1111 of credits", dividends + Box(78, "11.1111"), {}},
      {"100.00 of dividends with 11.11 of credits", dividends + Box(78, "11.11"), {"946 1 0 0 SA104.R[0,27]"}},
  });
}

TEST(AuditPartnership, ShortStatement) {
  // The choice box is typed over, so each case built on this string also lists "0 6 0 0
  // SA104.B[0,11]".
  const std::string shortStatement = Partnership() + Field("B", 11) + "2 !\n";
  // The code 550 names no box and gives copy 0 even when copy 1 holds the short statement; only
  // the override line shows the real copy. The last case has no 550, so its three boxes may be
  // filled on a short statement, and just the two typed-over ones are reported.
  audittest::ExpectCases({
      {"a short statement with a value in 4.69",
       shortStatement + Box(70, "100.00"),
       {"550 0 0 0 -", "0 6 0 0 SA104.B[0,11]"}},
      {"a second copy's short statement reports on copy 0",
       Partnership() + Partnership(1) + Field("B", 11, 1) + "2 !\n" + Box(29, "10.00", 1),
       {"550 0 0 0 -", "0 6 1 0 SA104.B[1,11]"}},
      {"4.73 and 4.77 typed over",
       shortStatement + Box(25, "10.00") + TypedOver(24, "5.00") + TypedOver(28, "5.00"),
       {"595 0 0 0 SA104.R[0,24]", "598 0 0 0 SA104.R[0,28]", "0 6 0 0 SA104.B[0,11]", "0 6 0 0 SA104.R[0,28]",
        "0 6 0 0 SA104.R[0,24]"}},
  });
}

// The additional information the return carries is limited to 2,200
// characters, whatever the messages' texts say.
TEST(AuditPartnership, AdditionalInformation) {
  // The text is typed into S[0,7] but the finding is on S[0,2]. The two lengths sit on either side
  // of the limit, so a change of one character in the rule fails one of the cases.
  audittest::ExpectCases({
      {"2,200 characters", Partnership() + Field("S", 7) + "\"" + std::string(2200, 'a') + "\"\n", {}},
      {"2,201 characters",
       Partnership() + Field("S", 7) + "\"" + std::string(2201, 'a') + "\"\n",
       {"600 0 0 0 SA104.S[0,2]"}},
  });
}

}  // namespace
