// The Lloyd's underwriters page's findings on small returns: a page with its
// membership number, each case adding its lines after it.
#include <gtest/gtest.h>

#include <string>

#include "tools/tests/audit/auditfixture.h"

namespace {

// This must stay above kLoss, kProfit and the other constants built by Result, which reads it
// while they are being initialised in the order they are written.
const std::string kMember = "SA103L.S[6] = \"12345\"\n";

// Other Lloyd's income (box 3L.58) as the incomings and stop loss premiums
// (box 3L.61) as the outgoings.
std::string Result(const std::string& incomings, const std::string& outgoings) {
  // The membership number is already included, so cases built on a result do not add kMember
  // again. Without it, amounts on the page would bring 505 into their lists.
  return kMember + "SA103L.R[52] = " + incomings + "\nSA103L.R[60] = " + outgoings + "\n";
}

// Outgoings less incomings (E) is 2,000.00, -2,000.00 and 0.
const std::string kLoss = Result("10,000.00", "12,000.00");
const std::string kProfit = Result("12,000.00", "10,000.00");
// Zero is its own case because the boxes treat it differently: 3L.82 is tested as for a loss and
// 3L.84 as for a profit.
const std::string kBreakEven = Result("10,000.00", "10,000.00");

// A profit that carries Class 4 contributions when no page before it does.
const std::string kClass4Profit = Result("30,000.00", "10,000.00");
// A business whose three-line account carries Class 4 contributions.
const std::string kBusinessWithClass4 = audittest::Business() + "SA103.R[0,183] = 20,000.00\n";

TEST(AuditLloyds, WhenThePageIsChecked) {
  // The number alone does not count as using the page, but one amount without it does and gives
  // 505.
  audittest::ExpectCases({
      {"an empty page", "", {}},
      {"a membership number alone", kMember, {}},
      {"an amount without a membership number", "SA103L.R[0] = 100.00\n", {"505 0 0 0 -"}},
  });
}

// The calculation keeps each gross box as net plus tax and works the tax
// from the net, so the cases type over the tax (and a gross) where they
// need figures out of step. The rates are the page's own, held as doubles.
TEST(AuditLloyds, TaxAtThePageRates) {
  // Both the typed tax and the rate times the gross are rounded to whole pounds, halves to even,
  // before they are compared. On 100.00 at 0.2 the target is 20, so 20.50 passes as 20 while 21.50
  // becomes 22 and fails. The gross is net plus tax: 90.00 with 9.49 makes 99.49, a tenth of which
  // rounds to 10, against 9 typed. If the gross does not match its sum, 506 replaces the rate
  // test. A passing override still leaves its category 6 line.
  audittest::ExpectCases({
      {"100.00 gross, tax 20.40", kMember + "SA103L.R[1] = 79.60\nSA103L.R[2] = 20.40 !\n", {"0 6 0 0 SA103L.R[2]"}},
      {"100.00 gross, tax 20.50: the half goes to the even 20",
       kMember + "SA103L.R[1] = 79.50\nSA103L.R[2] = 20.50 !\n",
       {"0 6 0 0 SA103L.R[2]"}},
      {"100.00 gross, tax 21.50",
       kMember + "SA103L.R[1] = 78.50\nSA103L.R[2] = 21.50 !\n",
       {"507 0 0 0 SA103L.R[2]", "0 6 0 0 SA103L.R[2]"}},
      {"102.50 at 0.2 is 20.50 to the penny, though the double 0.2 lies above it: 20.50 passes",
       kMember + "SA103L.R[1] = 82.00\nSA103L.R[2] = 20.50 !\n",
       {"0 6 0 0 SA103L.R[2]"}},
      {"the calculation's own 20.50 on 82.00 net", kMember + "SA103L.R[1] = 82.00\n", {}},
      {"the calculation's own 0.50 credit on 4.50 of dividends", kMember + "SA103L.R[19] = 4.50\n", {}},
      {"102.50 with 21.00: 20.50 goes to the even 20",
       kMember + "SA103L.R[1] = 81.50\nSA103L.R[2] = 21.00 !\n",
       {"507 0 0 0 SA103L.R[2]", "0 6 0 0 SA103L.R[2]"}},
      {"a gross typed over with another sum: no rate test",
       kMember + "SA103L.R[1] = 50.00\nSA103L.R[3] = 100.00 !\n",
       {"506 0 0 0 SA103L.R[3]", "0 6 0 0 SA103L.R[3]"}},
      {"a gross typed over with its sum: the rate test still runs",
       kMember + "SA103L.R[1] = 80.00\nSA103L.R[2] = 25.00 !\nSA103L.R[3] = 105.00 !\n",
       {"507 0 0 0 SA103L.R[2]", "0 6 0 0 SA103L.R[3]", "0 6 0 0 SA103L.R[2]"}},
      {"unit trust interest",
       kMember + "SA103L.R[7] = 80.00\nSA103L.R[8] = 21.00 !\n",
       {"509 0 0 0 SA103L.R[8]", "0 6 0 0 SA103L.R[8]"}},
      {"dividends at 0.10",
       kMember + "SA103L.R[19] = 90.00\nSA103L.R[20] = 11.00 !\n",
       {"514 0 0 0 SA103L.R[20]", "0 6 0 0 SA103L.R[20]"}},
      {"dividend distributions",
       kMember + "SA103L.R[22] = 90.00\nSA103L.R[23] = 9.49 !\n",
       {"516 0 0 0 SA103L.R[23]", "0 6 0 0 SA103L.R[23]"}},
      {"stock dividends typed over",
       kMember + "SA103L.R[27] = 90.00\nSA103L.R[29] = 95.00 !\n",
       {"518 0 0 0 SA103L.R[29]", "0 6 0 0 SA103L.R[29]"}},
      {"non-qualifying distributions of 100.00 with 10.50",
       kMember + "SA103L.R[31] = 100.00\nSA103L.R[30] = 10.50 !\n",
       {"0 6 0 0 SA103L.R[30]"}},
      {"non-qualifying distributions of 100.00 with 11.50",
       kMember + "SA103L.R[31] = 100.00\nSA103L.R[30] = 11.50 !\n",
       {"520 0 0 0 SA103L.R[30]", "0 6 0 0 SA103L.R[30]"}},
  });
}

TEST(AuditLloyds, TotalsTypedOver) {
  // The two receipts add up to 110.00, and the second is the last box of the sum, so a typed
  // 100.00 shows whether that box is included.
  const std::string receipts = kMember + "SA103L.R[50] = 100.00\nSA103L.R[57] = 10.00\n";
  // Each total is typed as something other than the sum of its entries, except the 110.00, which
  // must leave only the override. For the outgoings, 100.00 and 1.00 make 101.00, so a typed
  // 100.00 gives 532.
  audittest::ExpectCases({
      {"UK interest before the accrued income share",
       kMember + "SA103L.R[0] = 100.00\nSA103L.R[14] = 90.00 !\n",
       {"510 0 0 0 SA103L.R[14]", "0 6 0 0 SA103L.R[14]"}},
      {"the accrued income share",
       kMember + "SA103L.R[15] = 100.00\nSA103L.R[17] = 50.00 !\n",
       {"511 0 0 0 SA103L.R[17]", "0 6 0 0 SA103L.R[17]"}},
      {"income from personal funds",
       kMember + "SA103L.R[0] = 100.00\nSA103L.R[49] = 99.00 !\n",
       {"528 0 0 0 SA103L.R[49]", "0 6 0 0 SA103L.R[49]"}},
      {"other receipts typed over with their sum", receipts + "SA103L.R[58] = 110.00 !\n", {"0 6 0 0 SA103L.R[58]"}},
      {"other receipts without their last box",
       receipts + "SA103L.R[58] = 100.00 !\n",
       {"529 0 0 0 SA103L.R[58]", "0 6 0 0 SA103L.R[58]"}},
      {"outgoings without their last box",
       kMember + "SA103L.R[60] = 100.00\nSA103L.R[70] = 1.00\nSA103L.R[71] = 100.00 !\n",
       {"532 0 0 0 SA103L.R[71]", "0 6 0 0 SA103L.R[71]"}},
      {"the foreign tax pool",
       kMember + "SA103L.R[73] = 100.00\nSA103L.R[77] = 90.00 !\n",
       {"535 0 0 0 SA103L.R[77]", "0 6 0 0 SA103L.R[77]"}},
  });
}

TEST(AuditLloyds, FindingsOnTwoFields) {
  // One disagreement is listed once for each of the two fields involved, with the same code. For
  // personal funds the 10.00 is entered in R[35] but the second line names R[46]. That tax also
  // brings the note 964, as no foreign pages are in use; the syndicate tax in R[54] does not.
  audittest::ExpectCases({
      {"syndicate profit and loss",
       kMember + "SA103L.R[53] = 100.00\nSA103L.R[62] = 50.00\n",
       {"531 0 0 0 SA103L.R[62]", "531 0 0 0 SA103L.R[53]"}},
      {"foreign tax on personal funds typed over",
       kMember + "SA103L.R[35] = 10.00\nSA103L.R[72] = 5.00 !\n",
       {"533 0 0 0 SA103L.R[72]", "533 0 0 0 SA103L.R[46]", "964 1 0 0 -", "0 6 0 0 SA103L.R[72]"}},
      {"syndicate foreign tax typed over",
       kMember + "SA103L.R[54] = 10.00\nSA103L.R[75] = 5.00 !\n",
       {"534 0 0 0 SA103L.R[75]", "534 0 0 0 SA103L.R[54]", "0 6 0 0 SA103L.R[75]"}},
  });
}

TEST(AuditLloyds, LossAndProfit) {
  // The sign of E selects the rule. On a loss of 2,000.00, 3L.82 must equal it (536) and 3L.84
  // must equal 3L.82 plus 3L.83 (540); on a profit both must be absent (537, 541), and 0.01 is
  // enough to fail. With 500.00 of the loss used in R[85], 1,500.00 is left to carry forward, not
  // 2,000.00. A wrong profit in R[80] is reported only beside a loss box. Overrides are listed
  // from the higher index down, whatever the order of entry: R[88] before R[85].
  audittest::ExpectCases({
      {"a loss of 2,000.00 with 3L.82 typed as E", kLoss + "SA103L.R[79] = 2,000.00 !\n", {"0 6 0 0 SA103L.R[79]"}},
      {"a loss with 3L.82 typed otherwise",
       kLoss + "SA103L.R[79] = 1,999.00 !\n",
       {"536 0 0 0 SA103L.R[79]", "0 6 0 0 SA103L.R[79]"}},
      {"a loss with 3L.84 typed as 3L.82 plus 3L.83", kLoss + "SA103L.R[83] = 2,000.00 !\n", {"0 6 0 0 SA103L.R[83]"}},
      {"a loss with 3L.84 typed otherwise",
       kLoss + "SA103L.R[83] = 2,100.00 !\n",
       {"540 0 0 0 SA103L.R[83]", "0 6 0 0 SA103L.R[83]"}},
      {"a profit with 3L.82 and 3L.84 typed in",
       kProfit + "SA103L.R[79] = 5.00 !\nSA103L.R[83] = 0.01 !\n",
       {"537 0 0 0 SA103L.R[79]", "541 0 0 0 SA103L.R[83]", "0 6 0 0 SA103L.R[83]", "0 6 0 0 SA103L.R[79]"}},
      {"breaking even: 3L.82 must be 0 and 3L.84 absent",
       kBreakEven + "SA103L.R[79] = 1.00 !\nSA103L.R[83] = 1.00 !\n",
       {"536 0 0 0 SA103L.R[79]", "541 0 0 0 SA103L.R[83]", "0 6 0 0 SA103L.R[83]", "0 6 0 0 SA103L.R[79]"}},
      {"a loss with foreign tax, 3L.83 typed below the pool",
       kLoss + "SA103L.R[73] = 100.00\nSA103L.R[81] = 50.00 !\n",
       {"538 0 0 0 SA103L.R[81]", "0 6 0 0 SA103L.R[81]"}},
      {"a profit with 3L.83 typed in",
       kProfit + "SA103L.R[81] = 50.00 !\n",
       {"539 0 0 0 SA103L.R[81]", "0 6 0 0 SA103L.R[81]"}},
      {"a loss carried forward typed over",
       kLoss + "SA103L.R[85] = 500.00\nSA103L.R[87] = 2,000.00 !\n",
       {"542 0 0 0 SA103L.R[87]", "0 6 0 0 SA103L.R[87]"}},
      {"a profit typed over beside no loss boxes", kProfit + "SA103L.R[80] = 1,000.00 !\n", {"0 6 0 0 SA103L.R[80]"}},
      {"a profit typed over beside a loss box",
       kProfit + "SA103L.R[79] = 1.00 !\nSA103L.R[80] = 1,000.00 !\n",
       {"537 0 0 0 SA103L.R[79]", "543 0 0 0 SA103L.R[80]", "0 6 0 0 SA103L.R[80]", "0 6 0 0 SA103L.R[79]"}},
      {"losses brought forward above the profit", kProfit + "SA103L.R[82] = 2,500.00\n", {"544 0 0 0 SA103L.R[82]"}},
      {"taxable profits typed over",
       kProfit + "SA103L.R[88] = 2,500.00 !\n",
       {"545 0 0 0 SA103L.R[88]", "0 6 0 0 SA103L.R[88]"}},
      {"taxable profits beside a loss offset",
       kProfit + "SA103L.R[88] = 2,000.00 !\nSA103L.R[85] = 100.00 !\n",
       {"546 0 0 0 SA103L.R[88]", "0 6 0 0 SA103L.R[88]", "0 6 0 0 SA103L.R[85]"}},
  });
}

// Only one business page may carry Class 4 contributions; the calculation
// puts them on the first, so the Lloyd's page's are typed in after a
// business.
TEST(AuditLloyds, Class4) {
  // Finding 3 follows from an earlier business with contributions, whether this page carries its
  // own or is excepted. Finding 6 is about the page itself and comes from either side:
  // contributions typed beside the exception, or the exception cleared for someone over pension
  // age, which also gives 157.
  audittest::ExpectCases({
      {"the page alone with contributions", kClass4Profit, {}},
      {"a business with contributions, then the page with contributions",
       kBusinessWithClass4 + kClass4Profit + "SA103L.R[90] = 500.00 !\n",
       {"3 0 0 0 -", "0 6 0 0 SA103L.R[90]"}},
      {"a business with contributions, then the page excepted",
       kBusinessWithClass4 + kClass4Profit + "SA103L.B[0] = 1 !\n",
       {"3 0 0 0 -", "0 6 0 0 SA103L.B[0]"}},
      {"excepted yet with contributions",
       kClass4Profit + "SA103L.B[0] = 1 !\nSA103L.R[90] = 500.00 !\n",
       {"6 0 0 0 -", "0 6 0 0 SA103L.B[0]", "0 6 0 0 SA103L.R[90]"}},
      {"over pension age with the exception box cleared",
       kClass4Profit + "SAInfo.R[2] = 01/03/1930\nSA103L.B[0] = 0 !\n",
       {"6 0 0 0 -", "157 0 0 0 -", "0 6 0 0 SA103L.B[0]"}},
  });
}

// The Lloyd's page takes its turn between the self-employment copies and the
// partnership copies: the first business with contributions is the one set
// of Class 4 pages, whichever kind it is.
TEST(AuditLloyds, Class4AcrossTheBusinesses) {
  // This is copy 1 of the self-employment page, and its contributions are typed in because the
  // calculation gives them to the first business only. Its lines therefore carry a 1 as the copy.
  const std::string secondBusiness = audittest::Business(1) + "SA103.R[1,183] = 1,000.00\nSA103.R[1,77] = 10.00 !\n";
  const std::string partnership =
      "SA104.S[0,0] = \"1234567890\"\nSA104.S[0,1] = \"Farming\"\n"
      "SA104.R[0,2] = 06/04/2002\nSA104.R[0,3] = 05/04/2003\nSA104.R[0,4] = 20,000.00\n";
  // This is kept apart from the partnership's own lines because the override adds a category 6
  // line to each case that uses it.
  const std::string partnershipClass4 = "SA104.R[0,22] = 10.00 !\n";
  // The code tells which kind of page came too late: 2 for a further self-employment copy, 3 for
  // the Lloyd's page, 4 for a partnership. In the second case the Lloyd's page is the first with
  // contributions, so its calculated ones stand without an override and only the partnership is
  // reported.
  audittest::ExpectCases({
      {"two businesses, the page and a partnership: each after the first",
       kBusinessWithClass4 + secondBusiness + kClass4Profit + "SA103L.R[90] = 500.00 !\n" + partnership +
           partnershipClass4,
       {"3 0 0 0 -", "4 0 0 0 -", "2 0 1 0 -", "0 6 1 0 SA103.R[1,77]", "0 6 0 0 SA103L.R[90]",
        "0 6 0 0 SA104.R[0,22]"}},
      {"the page first, then a partnership",
       kClass4Profit + partnership + partnershipClass4,
       {"4 0 0 0 -", "0 6 0 0 SA104.R[0,22]"}},
  });
}

// The additional information is the calculation's join of the page's texts;
// the user's own goes in text 7.
TEST(AuditLloyds, AdditionalInformation) {
  // The text goes in S[7] but the findings name S[0], where the joined text is held.
  auto text = [](const std::string& value) { return kMember + "SA103L.S[7] = \"" + value + "\"\n"; };
  // A single text reaches the join at its own length, so 2,200 characters just pass. Finding 548
  // counts the text as typed, 549 its escaped form: 2,196 letters and an ampersand are 2,197
  // characters, but 2,196 + 5 = 2,201 escaped. The bytes C3 AB are one letter in UTF-8; a hex
  // digit written straight after them would be read as part of the escape.
  audittest::ExpectCases({
      {"2,200 characters", text(std::string(2200, 'a')), {}},
      {"2,201 characters", text(std::string(2201, 'a')), {"548 0 0 0 SA103L.S[0]"}},
      {"2,197 characters, one of them & that escapes to five",
       text(std::string(2196, 'a') + "&"),
       {"549 0 0 0 SA103L.S[0]"}},
      {"a character outside the pattern", text("Zo\xC3\xAB"), {"53 0 0 0 SA103L.S[0]"}},
  });
}

TEST(AuditLloyds, Notes) {
  // The checklist answer asks for bank interest, which the page can show in R[0] or R[1].
  const std::string bankInterestAsked = kMember + "SAChecklist.B[66] = 1\n";
  // Foreign tax on personal funds sets the page's own claim to tax credit
  // relief.
  const std::string foreignTax = kMember + "SA103L.R[35] = 10.00\n";
  // Rent from a property abroad with its address and country.
  const std::string foreignProperty =
      "SA106Page4.R[0,0] = 100.00\nSA106Page4.S[0,0] = \"1 Rue Haute\"\n"
      "SA106Page4.S[0,1] = \"Paris\"\nSA106Page4.S[0,5] = \"France\"\n";
  // These are category 1 lines. Exactly one of the two interest boxes satisfies 963, so it appears
  // both when neither is given and when both are. The relief note 964 goes away in two ways: B[1]
  // treats the foreign tax as a deduction, so no credit is claimed, or a foreign property page is
  // in use beside the claim.
  audittest::ExpectCases({
      {"bank interest asked for, neither box given", bankInterestAsked, {"963 1 0 0 -"}},
      {"bank interest asked for, both boxes given",
       bankInterestAsked + "SA103L.R[0] = 10.00\nSA103L.R[1] = 20.00\n",
       {"963 1 0 0 -"}},
      {"bank interest asked for, one box given", bankInterestAsked + "SA103L.R[0] = 10.00\n", {}},
      {"tax credit relief without the foreign pages", foreignTax, {"964 1 0 0 -"}},
      {"foreign tax as a deduction", foreignTax + "SA103L.B[1] = 1\n", {}},
      {"a foreign property page in use", foreignTax + foreignProperty, {}},
  });
}

}  // namespace
