// The MainReturn element of the filing document: the return's questions and
// boxes, the personal details and the declaration, read back from the
// written document.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/daycount.h"
#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "framework/testing/pounds.h"
#include "framework/xml/xmlparser.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/sa100common.h"
#include "module/calc/sa100indicators.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/filingdocument.h"
#include "module/ret2003/tests/filingtree.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Differs from 0, which stands for a question not answered at all. A few choices use 1 for Yes
// instead, such as the pages in use and the name question, so this constant does not fit every
// choice field.
constexpr std::uint8_t kNo = 1;

// The fourteen page flags of a return whose questions are all answered No.
const std::string kPageFlagsNo =
    "Employment: no\n"
    "ShareSchemes: no\n"
    "SelfEmployment: no\n"
    "Partnership: no\n"
    "LandProperty: no\n"
    "TaxableIncomeFromOverseas: no\n"
    "TransferOfAssets: no\n"
    "TaxCreditReliefClaim: no\n"
    "TrustsEtc: no\n"
    "DisposalOfOnlyMainResidence: no\n"
    "DisposalOfAssetsOverLimit: no\n"
    "ChargeableGainsExemption: no\n"
    "NotOrdinarilyResident: no\n"
    "Step2: no\n";

// Passed to PrepareFilingDocument in place of a real mark computation, so that the tests of
// MainReturn don't depend on the mark's figures or on its overflow failure.
Amount NoMark(const TRet2003Forms&, const T2003TaxConstants&) { return 0; }

// Dates are kept in number fields as a day count at the amount scale. Without the factor,
// SetNumber would store a small fraction of a day count instead of the date.
Amount DateField(int year, int month, int day) { return DayCountOfDate(year, month, day) * kAmountScale; }

using ret2003test::AppendOutline;

// Tests fill the groups of a client, have the filing document written and parsed again, and
// compare the outline of what was read back. They therefore check the written elements with their
// order and nesting, not the writer's internal state.
class MainReturnTest : public ::testing::Test {
 protected:
  TSingleGroup& Return() { return *fixture.client->Forms().SA100; }
  TSingleGroup& Info() { return *fixture.client->Forms().SAInfo; }
  TSingleGroup& Calc() { return *fixture.client->Forms().SACalc; }

  // MainReturn as the written document holds it.
  TXmlNode& Main() {
    // Writes and parses the document anew on each call, so the result reflects the fields as they
    // are at that moment. The node returned belongs to the member parser; fetch it again after a
    // later call instead of keeping the reference.
    TXMLDocumentParameters parameters;
    std::unique_ptr<TMemoryStream> stream =
        PrepareFilingDocument({fixture.client->Forms(), ModuleTaxConstants(), NoMark}, parameters);
    // The stream has just been written to, so it is set back to its start before the parser reads
    // it.
    stream->SetPosition(0);
    parser.LoadFromStream(*stream);
    TXmlNode* main = parser.DocumentElement()->FindNode("MainReturn", false);
    EXPECT_NE(main, nullptr);
    // FindNode looks for the name alone. Checking the parent as well pins the place of MainReturn
    // directly under SA100.
    EXPECT_EQ(main->Parent()->Name(), "SA100");
    return *main;
  }

  // The outline of MainReturn's children, or of the first element of the
  // name below it ("" when there is none).
  std::string Outline(std::string_view name = {}) {
    // Each call of Outline writes a new document, which is why a test may change a field between
    // two calls and compare the results. Where several checks concern the same state, the tests
    // keep the returned string.
    TXmlNode& main = Main();
    std::string out;
    if (name.empty()) {
      // Without a name, MainReturn's own line is left out and its children start at depth 0. With
      // a name, the found element itself is the first line at depth 0, so expected texts are
      // indented relative to that element and not to the document.
      for (int i = 0; i < main.ChildCount(); ++i) AppendOutline(*main.Children().Items(i), 0, out);
    } else if (const TXmlNode* node = main.FindNode(name, false)) {
      AppendOutline(*node, 0, out);
    }
    return out;
  }

  // Gives the page 2 questions and the later section questions an explicit No. The choices for
  // supplementary pages in use, such as 3, 5 and 7, are not touched: they hold 1 when in use, and
  // kNo is also 1, so setting them here would turn the pages on.
  void AnswerEveryQuestionNo() {
    for (std::int32_t question : {12, 13, 14, 18, 19, 20, 25, 26, 27, 28, 29, 30, 31, 48, 51, 56, 73}) {
      Return().SetChoice(question, kNo);
    }
  }

  ret2003test::ReturnClient fixture;
  // Kept as a member so that the parsed nodes stay alive after Main() has returned.
  TXmlParser parser;
};

// Shows the smallest document. The sections for savings, pensions, gains, reliefs and allowances
// vanish with a No, while the tax, repayment, personal details and further information sections
// remain, even when empty. TotalTaxDue and FirstPaymentOnAccount are written as 0.00, whereas
// other amounts without a value, such as UnpaidTaxIncludedInPAYEcode, are left out.
TEST_F(MainReturnTest, EveryQuestionAnsweredNo) {
  AnswerEveryQuestionNo();
  // The full name in the document comes from the calculation group, not from the return's own text
  // fields.
  Calc().SetText(0, "JOHN SMITH");
  EXPECT_EQ(Outline(), "FullName: JOHN SMITH\n" + kPageFlagsNo +
                           "StudentLoanLiable: no\n"
                           "IRToCalculateYourTax\n"
                           "  CalculateOwnTax: yes\n"
                           "  TotalTaxDue: 0.00\n"
                           "  ClaimToReduceYourPaymentsOnAccount: no\n"
                           "  FirstPaymentOnAccount: 0.00\n"
                           "ClaimRepayment\n"
                           "  Claim: no\n"
                           "OtherPersonalDetails\n"
                           "FurtherInformation\n"
                           "  DoNotWantToPayThroughTaxCoding: no\n"
                           "  TaxReturnContainsProvisionalFigures: no\n"
                           "  ReliefClaimedNowForCertainLosses: no\n"
                           "  PostCessationReceiptsEtc: no\n");
}

// The page flags answer "yes" only for their own value: the supplementary
// pages in use hold 1, the questions of page 2 hold 2 for Yes.
TEST_F(MainReturnTest, PageFlagsFollowTheirChoices) {
  // These eight choices and the six questions on the next line make up the fourteen flags. The two
  // loops use different values on purpose: a writer that tested every flag against the same value
  // would get one of the groups wrong.
  for (std::int32_t pages : {3, 5, 7, 9, 11, 17, 23, 24}) Return().SetChoice(pages, 1);
  for (std::int32_t question : {12, 13, 14, 18, 19, 20}) Return().SetChoice(question, kYes);
  const std::string outline = Outline();
  // Cuts the outline after the last page flag, since the sections that follow do not matter here.
  // If StudentLoanLiable were missing, find would return npos, substr would take the whole outline
  // and the comparison would fail.
  EXPECT_EQ(outline.substr(0, outline.find("StudentLoanLiable")),
            "Employment: yes\nShareSchemes: yes\nSelfEmployment: yes\nPartnership: yes\nLandProperty: yes\n"
            "TaxableIncomeFromOverseas: yes\nTransferOfAssets: yes\nTaxCreditReliefClaim: yes\nTrustsEtc: yes\n"
            "DisposalOfOnlyMainResidence: yes\nDisposalOfAssetsOverLimit: yes\nChargeableGainsExemption: yes\n"
            "NotOrdinarilyResident: yes\nStep2: yes\n");
}

// The name question of the personal information holds 1 for Yes: the
// calculation's "name or address wrong" box and the filed element read it
// alike; the address question holds 2 for Yes and reaches the box only.
TEST_F(MainReturnTest, TheNameWrongAnswerMeansTheSameToTheCalculationAndTheDocument) {
  // boxYes is the expected state of the calculation's box, element whether the document holds
  // AreYourDetailsWrong. The case with name 2 proves that the usual Yes value does not count for
  // this question, and the last case that a wrong address sets the box without writing the
  // element.
  struct Case {
    std::uint8_t name, address;
    bool boxYes, element;
  };
  for (const Case& c :
       {Case{1, kNo, true, true}, Case{0, kNo, false, false}, Case{2, kNo, false, false}, Case{0, kYes, true, false}}) {
    // The casts matter: a std::uint8_t would be streamed as a character, and the values 0 to 2
    // would be unreadable in a failure message.
    SCOPED_TRACE(testing::Message() << int(c.name) << "/" << int(c.address));
    Info().SetChoice(fields::SAInfo::kYourNameOnTheFrontOfChoice, c.name);
    Info().SetChoice(fields::SAInfo::kYourAddressOnTheFrontOfChoice, c.address);
    TRet2003Client& client = *fixture.client;
    client.BeginCalculation();
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    // Runs just the indicator step on a calculation built here, so the box can be compared
    // directly with the two answers set above.
    UpdateSA100Indicators(calculation);
    // When neither answer says Yes the box is expected to be 0, not kNo: the step leaves it
    // unanswered.
    EXPECT_EQ(Return().GetChoice(fields::SA100::kAreYourNameOrAddressOnChoice), c.boxYes ? kYes : 0);
    // The answer lies in the presence of the element. There is no "AreYourDetailsWrong: no"; a No
    // is expressed by leaving it out.
    EXPECT_EQ(Main().FindNode("AreYourDetailsWrong", false) != nullptr, c.element);
  }
}

// With no other interest amount the whole Interest element is missing, although box 10.2 holds 80.
// Dividends is written in full: the three kinds without amounts still appear as empty elements,
// which the expected text has to list.
TEST_F(MainReturnTest, DividendsWithoutInterest) {
  Return().SetChoice(25, kYes);
  Return().SetNumber(3, Pounds(80));  // a net amount alone does not make interest
  Return().SetNumber(16, Pounds(900));
  Return().SetNumber(17, Pounds(100));
  Return().SetNumber(18, Pounds(1000));
  EXPECT_EQ(Outline("IncomeFromUKSavingsAndInvestments"),
            "IncomeFromUKSavingsAndInvestments\n"
            "  Received: yes\n"
            "  Dividends\n"
            "    DividendsandQualifyingDistributions\n"
            "      Net: 900.00\n"
            "      Tax: 100.00\n"
            "      Gross: 1000.00\n"
            "    DividendDistributionsFromUKunitTrustEtc\n"
            "    ScripDividends\n"
            "    NonQualifyingDistributionsEtcWrittenOff\n");
}

TEST_F(MainReturnTest, Question10AnsweredNoWritesNoSavingsWhateverTheBoxes) {
  Return().SetChoice(25, kNo);
  // The amount stays in its field while the question is No, so the same box shows up as soon as
  // the answer changes to Yes below. That proves the answer, and not a missing amount, kept the
  // section out.
  Return().SetNumber(2, Pounds(100));
  EXPECT_EQ(Outline("IncomeFromUKSavingsAndInvestments"), "");
  Return().SetChoice(25, kYes);
  // One amount is enough to bring in Interest with all of its groups, of which those without
  // figures are written empty.
  EXPECT_EQ(Outline("Interest"),
            "Interest\n"
            "  BanksEtcReceivedGross: 100.00\n"
            "  BanksEtcReceivedNet\n"
            "  InterestFromUKAuthorisedUnitTrustsEtc\n"
            "  NationalSavings\n"
            "  FirstOption\n"
            "  OtherIncome\n");
}

// With the question answered Yes and nothing else filled in, every group of the section is still
// written and its flags all say "no". The couple's allowance takes the form MCAwoman, because that
// form is used when no wife's name is given.
TEST_F(MainReturnTest, Question16Alone) {
  Return().SetChoice(31, kYes);
  EXPECT_EQ(Outline("ClaimFollowingAllowances"),
            "ClaimFollowingAllowances\n"
            "  Claim: yes\n"
            "  BlindPersonsAllowance\n"
            "  MarriedCouplesAllowance\n"
            "    MCAwoman\n"
            "      SharedMCA: no\n"
            "      MCAallocatedToWife: no\n"
            "  ChildTaxCredit\n"
            "    OwnChildOrOwnExpense: no\n"
            "    ChildLivedWithYouThroughoutYear: no\n"
            "    HigherIncome: no\n"
            "    PartnerHigherIncome: no\n"
            "    HigherRateTax: no\n"
            "    IclaimAllCTC: no\n"
            "    SeparateClaimsForHalfCTC: no\n"
            "    PartnerClaimsAllCTC: no\n"
            "  TransferOfSurplusAllowances\n"
            "    SpouseToHaveUnusedAllowances: no\n"
            "    WantToHaveYourSpousesUnusedAllowances: no\n"
            "    WantToHavePartnersUnusedCTC: no\n"
            "    SurplusCTCtransferedToPartner: no\n");
}

TEST_F(MainReturnTest, TheHusbandsClaimNamesTheWife) {
  Return().SetChoice(31, kYes);
  // This text decides between the two forms: a name here gives MCAman, an empty or blank one
  // MCAwoman. Fields that belong to the other form are ignored even when filled.
  Return().SetText(13, "Mary Smith");
  Return().SetChoice(32, 2);
  Return().SetText(16, "ignored without the wife's claim");
  // The husband's claim takes its date of marriage from field 124, the wife's from field 126. That
  // is why the second outline below has no date, although this one is still set.
  Return().SetNumber(124, DateField(1990, 6, 30));
  EXPECT_EQ(Outline("MCAman"),
            "MCAman\n"
            "  WifesFullName: Mary Smith\n"
            "  DateOfMarriage: 1990-06-30\n"
            "  SharedMCA: no\n"
            "  MCAtoWife: yes\n");
  Return().SetText(13, "  ");  // a name of blanks names no one
  // The text set in field 16 at the start now appears as the husband's name. The outline shows it
  // as the document escapes it, so the apostrophe stands there in its escaped form.
  EXPECT_EQ(Outline("MCAwoman"),
            "MCAwoman\n"
            "  SharedMCA: no\n"
            "  MCAallocatedToWife: no\n"
            "  HusbandsFullName: ignored without the wife&apos;s claim\n");
}

// Only the total tax due and the tax on other pensions keep their minus
// sign; other negative boxes are written as 0.00.
TEST_F(MainReturnTest, NegativeTotalTaxDueAndPensionTax) {
  // The answer to this question opens the pension section; without it the elements checked first
  // would not exist.
  Return().SetChoice(26, kYes);
  Return().SetNumber(37, Pounds(-5));
  Return().SetNumber(38, Pounds(-12.5));
  // The third decimal is exactly a half and rounds away from zero, so -1234.565 becomes -1234.57
  // and not -1234.56.
  Return().SetNumber(90, Pounds(-1234.565));
  Return().SetNumber(93, Pounds(-10));
  // A negative net amount is written as 0.00 but not left out, while the gross amount, which holds
  // nothing, has no element. A box is thus judged empty by its stored value, before the minus sign
  // is dealt with.
  EXPECT_EQ(Outline("TotalOtherNonStatePensions"),
            "TotalOtherNonStatePensions\n"
            "  Net: 0.00\n"
            "  Tax: -12.50\n");
  // The expected pieces below include the indentation and the line end, so that a longer number or
  // an element at another depth does not match by accident.
  const std::string calculation = Outline("IRToCalculateYourTax");
  EXPECT_NE(calculation.find("  TotalTaxDue: -1234.57\n"), std::string::npos) << calculation;
  EXPECT_NE(calculation.find("  FirstPaymentOnAccount: 0.00\n"), std::string::npos) << calculation;
}

TEST_F(MainReturnTest, StudentLoanRepaymentInWholePoundsOnlyWhenLiable) {
  struct Case {
    std::uint8_t question17;
    Amount box18_2A;
    const char* written;  // null: no element
  };
  // Pence are cut off, not rounded: 123.99 gives 123.00. For a liable taxpayer even 0 is written,
  // whereas an unanswered question counts like a No and suppresses the element whatever the box
  // holds.
  const Case cases[] = {
      {kYes, Pounds(250.75), "250.00"}, {kYes, Pounds(123.99), "123.00"}, {kYes, 0, "0.00"},
      {kNo, Pounds(250.75), nullptr},   {0, Pounds(250.75), nullptr},
  };
  for (const Case& c : cases) {
    Return().SetChoice(48, c.question17);
    Return().SetNumber(89, c.box18_2A);
    const std::string calculation = Outline("IRToCalculateYourTax");
    // Looks for the bare element name, so that the cases without an element fail on any value, not
    // just on the one in the box.
    const std::size_t at = calculation.find("StudentLoanRepaymentDue");
    if (c.written == nullptr) {
      EXPECT_EQ(at, std::string::npos) << calculation;
    } else {
      EXPECT_NE(calculation.find(std::string("  StudentLoanRepaymentDue: ") + c.written + "\n"), std::string::npos)
          << calculation;
    }
  }
}

// All the bank and nominee texts are filled in once and stay the same for every case. Differences
// in the written block therefore come from choice 52 alone, and texts that do not belong to the
// chosen way of payment must not leak into it.
TEST_F(MainReturnTest, RepaymentBlocksByWhereTheMoneyGoes) {
  Return().SetChoice(51, kYes);
  Return().SetText(21, "Northern Bank");
  // Entered in small letters to show that the reference is written in capitals.
  Return().SetText(25, "roll ab-12");
  Return().SetText(27, "A Nominee");
  const std::string bank =
      "    NameOfBankOrBuildingSociety: Northern Bank\n"
      "    BuildingSocietyReference: ROLL AB-12\n";
  // Indented by six spaces because PayToNominee sits two levels below ClaimRepayment in both
  // blocks that use it. The same string can therefore serve for the account and for the cheque.
  const std::string nominee =
      "      NomineeIsAgent: no\n"
      "      NameOfNominee: A Nominee\n";
  // written is what follows the line "Claim: yes". For 0, nothing chosen, and 5, a value beyond
  // the known ones, the claim stands alone. For 2 the nominee's particulars come before those of
  // the bank.
  struct Case {
    std::uint8_t to;
    std::string written;
  };
  const Case cases[] = {
      {0, ""},
      {1, "  PayToBankOrBuildingSociety\n    YourBankOrBuildingSociety: yes\n" + bank},
      {2, "  PayToBankOrBuildingSociety\n    NomineesBankOrBuildingSociety: yes\n    PayToNominee\n" + nominee + bank},
      {3, "  PayByCheque\n    RepaymentSentToYou: yes\n"},
      {4, "  PayByCheque\n    RepaymentToNominee: yes\n    PayToNominee\n" + nominee},
      {5, ""},
  };
  for (const Case& c : cases) {
    Return().SetChoice(52, c.to);
    EXPECT_EQ(Outline("ClaimRepayment"), "ClaimRepayment\n  Claim: yes\n" + c.written) << int(c.to);
  }
  // Without the claim no block is written.
  Return().SetChoice(51, kNo);
  // Sets a destination that wrote a full block above, so its absence here can only come from the
  // claim answered No.
  Return().SetChoice(52, 1);
  EXPECT_EQ(Outline("ClaimRepayment"), "ClaimRepayment\n  Claim: no\n");
}

TEST_F(MainReturnTest, NomineeAddressOnlyWithALine) {
  Return().SetChoice(51, kYes);
  // Choice 4 is a cheque to a nominee, which writes PayToNominee without any bank details around
  // it.
  Return().SetChoice(52, 4);
  Return().SetChoice(74, 1);
  // A line of blanks counts as empty, so no NomineeAddress is opened for it.
  Return().SetText(30, " ");
  EXPECT_EQ(Outline("PayToNominee"), "PayToNominee\n  NomineeIsAgent: yes\n");
  // The postcode alone is enough for the address to be written. It keeps the small letters it was
  // entered in, unlike the building society reference and the NINO.
  Return().SetText(31, "ab1 2cd");
  EXPECT_EQ(Outline("NomineeAddress"), "NomineeAddress\n  PostCode: ab1 2cd\n");
}

TEST_F(MainReturnTest, MaritalStatusCodes) {
  // The values 0 and 6 lie on either side of the known range 1 to 5. For them the element is left
  // out altogether and not written empty.
  const std::map<std::uint8_t, std::string> codes = {{0, ""},  {1, "S"}, {2, "M"}, {3, "SE"},
                                                     {4, "D"}, {5, "W"}, {6, ""}};
  for (const auto& [status, code] : codes) {
    Return().SetChoice(80, status);
    EXPECT_EQ(Outline("MaritalStatus"), code.empty() ? "" : "MaritalStatus: " + code + "\n") << int(status);
  }
}

// Several life-policy gains: their total from the top-slicing sheet in
// place of each kind's number of years.
TEST_F(MainReturnTest, SeveralPolicyGainsGiveTheYearsTotal) {
  Return().SetChoice(27, kYes);
  // A number of years is stored as an amount like any other number field, here 3 at the amount
  // scale, but the document shows it as a plain 3 without pence.
  Return().SetNumber(41, Pounds(3));
  Return().SetNumber(42, Pounds(500));
  // Filled in before the first outline although it must not be used there: with the annuities
  // table still empty, the figure on the sheet has no effect on the document.
  fixture.client->Forms().SA150TopSlicing->SetNumber(34, Pounds(1500));
  const std::string onePolicy = Outline();
  EXPECT_EQ(onePolicy.find("CEGyearsTotal"), std::string::npos);
  EXPECT_NE(onePolicy.find("    NumberOfYears: 3\n    Gain: 500.00\n"), std::string::npos) << onePolicy;

  TExpandingGroup& annuities = *fixture.client->Forms().SA100WSGainsAnnuitiesTable;
  // AddRow is called first and its result names the row to fill, so each pass fills the row it has
  // just added. Two rows make several policies.
  for (int policy = 0; policy < 2; ++policy) annuities.SetCellNumber(annuities.AddRow(), 1, Pounds(250));
  const std::string several = Outline();
  // The total stands at the top level just before the section, hence no indentation. Its value
  // 1500.00 is the one from the sheet; adding up the two rows of 250 would give 500.
  EXPECT_NE(several.find("CEGyearsTotal: 1500.00\nReceiptOfGainsOrRefunds\n"), std::string::npos) << several;
  // Field 41 still holds 3, so this shows that the years of a single kind are suppressed, and not
  // merely absent.
  EXPECT_EQ(several.find("NumberOfYears"), std::string::npos);
}

// Compares the complete outline of a filled main page, so an element that is missing, added or out
// of order fails the test. The inputs are chosen to pass through the formatting rules: rounding,
// capitals, escaping, skipped blank lines, split names and long text.
TEST_F(MainReturnTest, AMainPageOnlyReturnElementByElement) {
  // Has to come first, because the answers set to kYes further down overwrite some of these.
  AnswerEveryQuestionNo();
  Calc().SetText(0, "MR JOHN PAUL SMITH");
  Return().SetChoice(25, kYes);
  Return().SetNumber(2, Pounds(100));
  Return().SetNumber(3, Pounds(80));
  Return().SetNumber(4, Pounds(20));
  Return().SetNumber(5, Pounds(100));
  Return().SetChoice(30, kYes);
  Return().SetNumber(70, Pounds(45.5));
  Return().SetNumber(120, DateField(1948, 2, 29));
  // Rounds to 12.35, the half going up.
  Return().SetNumber(87, Pounds(12.345));
  Return().SetNumber(90, Pounds(-40));
  Return().SetNumber(93, Pounds(300));
  Return().SetChoice(51, kYes);
  Return().SetChoice(52, 1);
  Return().SetText(21, "Bank & Co");
  Return().SetText(22, "12-34-56");
  Return().SetText(23, "12345678");
  Return().SetText(24, "J P Smith");
  // The value 1 means Yes here and writes the AreYourDetailsWrong element.
  Info().SetChoice(4, 1);
  for (std::int32_t line = 3; line <= 7; ++line) Info().SetText(line, line == 6 ? "" : "Line " + std::to_string(line));
  // The two parts of the adviser's name are joined with a space into the single element
  // AgentsName.
  Info().SetText(24, "Anne");
  Info().SetText(25, "Agent");
  Return().SetText(32, "01234 567890");
  Return().SetText(35, "Agents House");
  // Split at the spaces into one Forename element each, of which the document takes two: George is
  // not expected below.
  Return().SetText(38, "John Paul George");
  Return().SetChoice(80, 2);
  Return().SetNumber(128, DateField(1948, 2, 29));
  // Small letters again, as the NINO is written in capitals.
  Return().SetText(41, "ab123456c");
  Return().SetChoice(59, 1);
  // This text and the next one are joined without a separator and then broken after 110
  // characters. The first line thus holds the 100 letters a and 10 letters b, the second the
  // remaining 10 letters b.
  Return().SetText(0, std::string(100, 'a'));
  Return().SetText(9, std::string(20, 'b'));
  Return().SetText(46, "Attorney");
  Return().SetText(48, "Anne Agent");
  // Not expected anywhere below: with no first line the signer's address is left out, and the
  // signer's name stands alone.
  Return().SetText(50, "Second line only");
  EXPECT_EQ(Outline(), "FullName: MR JOHN PAUL SMITH\n" + kPageFlagsNo +
                           "IncomeFromUKSavingsAndInvestments\n"
                           "  Received: yes\n"
                           "  Interest\n"
                           "    BanksEtcReceivedGross: 100.00\n"
                           "    BanksEtcReceivedNet\n"
                           "      Net: 80.00\n"
                           "      Tax: 20.00\n"
                           "      Gross: 100.00\n"
                           "    InterestFromUKAuthorisedUnitTrustsEtc\n"
                           "    NationalSavings\n"
                           "    FirstOption\n"
                           "    OtherIncome\n"
                           "ClaimFollowingReliefs\n"
                           "  Claim: yes\n"
                           "  InterestOnQualifyingLoans: 45.50\n"
                           "  FormerSpouseBirthDate: 1948-02-29\n"
                           "StudentLoanLiable: no\n"
                           "IRToCalculateYourTax\n"
                           "  CalculateOwnTax: yes\n"
                           "  UnpaidTaxIncludedInPAYEcode: 12.35\n"
                           "  TotalTaxDue: -40.00\n"
                           "  ClaimToReduceYourPaymentsOnAccount: no\n"
                           "  FirstPaymentOnAccount: 300.00\n"
                           "ClaimRepayment\n"
                           "  Claim: yes\n"
                           "  PayToBankOrBuildingSociety\n"
                           "    YourBankOrBuildingSociety: yes\n"
                           "    NameOfBankOrBuildingSociety: Bank &amp; Co\n"
                           "    SortCode: 12-34-56\n"
                           "    AccountNumber: 12345678\n"
                           "    NameOfAccountHolder: J P Smith\n"
                           "AreYourDetailsWrong: yes\n"
                           "OtherPersonalDetails\n"
                           "  TaxPayerAddress\n"
                           "    Line: Line 3\n"
                           "    Line: Line 4\n"
                           "    Line: Line 5\n"
                           "    PostCode: Line 7\n"
                           "  TaxPayerTelephone: 01234 567890\n"
                           "  AgentsName: Anne Agent\n"
                           "  AgentsAddress\n"
                           "    Line: Agents House\n"
                           "  Forename: John\n"
                           "  Forename: Paul\n"
                           "  MaritalStatus: M\n"
                           "  DateOfBirth: 1948-02-29\n"
                           "  NINO: AB123456C\n"
                           "FurtherInformation\n"
                           "  DoNotWantToPayThroughTaxCoding: no\n"
                           "  TaxReturnContainsProvisionalFigures: yes\n"
                           "  ReliefClaimedNowForCertainLosses: no\n"
                           "  PostCessationReceiptsEtc: no\n"
                           "  AdditionalInformation\n"
                           "    Line: " +
                           std::string(100, 'a') + std::string(10, 'b') +
                           "\n"
                           "    Line: " +
                           std::string(10, 'b') +
                           "\n"
                           "Declaration\n"
                           "  Capacity: Attorney\n"
                           "  NameAndAddressOfThirdPartySigner\n"
                           "    NameOfThirdPartySigner: Anne Agent\n");
}

// Every amount and text of the pages holds a value of its own; each element
// written must carry the box the paper return puts under it, named by its
// moduledata label (fields::SA100::kBox10_1 is box 10.1), not by the
// writer's own field numbers. A field read from a neighbouring box shows as
// a wrong value, an element the table lacks as an unexpected one. Yes/no flags are left out (their choices are
// covered above).
class MainReturnFieldsTest : public MainReturnTest {
 protected:
  using Rows = ret2003test::FilingRows;

  // These nine fields hold day counts. Filled like plain amounts they would not give the dates
  // that D() expects.
  static bool IsDate(std::int32_t field) { return field >= 120 && field <= 128; }
  // These three are written as whole numbers without pence, so they need small values and their
  // own text form, Y().
  static bool IsYears(std::int32_t field) { return field == 41 || field == 43 || field == 46; }

  // The values the fill gives, as the document writes them.
  static std::string N(std::int32_t field) { return std::to_string(1000 + field) + ".00"; }
  // Subtracting 110 maps the fields 120 to 128 onto the days 10 to 18. Each date is different and
  // its day has two digits, so no padding is needed: field 124 gives 1960-03-14.
  static std::string D(std::int32_t field) { return "1960-03-" + std::to_string(field - 110); }
  static std::string Y(std::int32_t field) { return std::to_string(field); }
  static std::string S(std::int32_t field) { return "T" + std::to_string(field); }
  static std::string I(std::int32_t field) { return "I" + std::to_string(field); }

  // Puts a recognisable value in every number and text field, including fields that no element
  // shows, so that a wrong field number can't read an empty box unnoticed. The annuities table
  // stays empty; with several policies the years expected in CommonRows() would be replaced by
  // their total.
  void FillEveryField() {
    for (std::int32_t field = 0; field < Return().GetNumberCount(); ++field) {
      // The order of the tests does not matter, as the date and year fields do not overlap. All
      // other fields get 1000 plus their number, so box field 2 is written as 1002.00.
      Return().SetNumber(field, IsDate(field)    ? DateField(1960, 3, field - 110)
                                : IsYears(field) ? Pounds(field)
                                                 : Pounds(1000 + field));
    }
    for (std::int32_t field = 0; field < Return().GetTextCount(); ++field) Return().SetText(field, S(field));
    for (std::int32_t field = 0; field < Info().GetTextCount(); ++field) Info().SetText(field, I(field));
    Calc().SetText(0, "C0");
    // A section is written when its question says Yes, so these answers open all the sections that
    // CommonRows() lists.
    for (std::int32_t question : {25, 26, 27, 28, 29, 30, 31, 48, 51, 56, 73}) Return().SetChoice(question, kYes);
    // Expected as "M" under MaritalStatus.
    Return().SetChoice(80, 2);
  }

  // Lists the rows that both tests share. The couple's allowance form and the repayment block
  // depend on text 13 and choice 52, so each test adds its own rows for those. A path ending in
  // "#2" or "#3" means the second or third element of that name under the same parent.
  static Rows CommonRows() {
    const std::string savings = "IncomeFromUKSavingsAndInvestments/";
    const std::string interest = savings + "Interest/";
    const std::string dividends = savings + "Dividends/";
    const std::string pensions = "ReceiptOfUKpensionEtc/";
    const std::string state = pensions + "StatePensionsAndBenefits/";
    const std::string gains = "ReceiptOfGainsOrRefunds/";
    const std::string other = "ReceiptOfAnyOtherIncomeEtc/";
    const std::string contributions = "ReliefForPensionContributions/";
    const std::string reliefs = "ClaimFollowingReliefs/";
    const std::string gifts = "GiftsToCharity/";
    const std::string allowances = "ClaimFollowingAllowances/";
    const std::string married = allowances + "MarriedCouplesAllowance/";
    const std::string credit = allowances + "ChildTaxCredit/";
    const std::string surplus = allowances + "TransferOfSurplusAllowances/";
    const std::string tax = "IRToCalculateYourTax/";
    const std::string details = "OtherPersonalDetails/";
    const std::string declaration = "Declaration/";
    const std::string signer = declaration + "NameAndAddressOfThirdPartySigner/";
    return {
        {"FullName", "C0"},
        {interest + "BanksEtcReceivedGross", N(fields::SA100::kBox10_1)},
        {interest + "BanksEtcReceivedNet/Net", N(fields::SA100::kBox10_2)},
        {interest + "BanksEtcReceivedNet/Tax", N(fields::SA100::kBox10_3)},
        {interest + "BanksEtcReceivedNet/Gross", N(fields::SA100::kBox10_4)},
        {interest + "InterestFromUKAuthorisedUnitTrustsEtc/Net", N(fields::SA100::kBox10_5)},
        {interest + "InterestFromUKAuthorisedUnitTrustsEtc/Tax", N(fields::SA100::kBox10_6)},
        {interest + "InterestFromUKAuthorisedUnitTrustsEtc/Gross", N(fields::SA100::kBox10_7)},
        {interest + "NationalSavings/TaxableAmount", N(fields::SA100::kBox10_8)},
        {interest + "FirstOption/Net", N(fields::SA100::kBox10_9)},
        {interest + "FirstOption/Tax", N(fields::SA100::kBox10_10)},
        {interest + "FirstOption/Gross", N(fields::SA100::kBox10_11)},
        {interest + "OtherIncome/Net", N(fields::SA100::kBox10_12)},
        {interest + "OtherIncome/Tax", N(fields::SA100::kBox10_13)},
        {interest + "OtherIncome/Gross", N(fields::SA100::kBox10_14)},
        {dividends + "DividendsandQualifyingDistributions/Net", N(fields::SA100::kBox10_15)},
        {dividends + "DividendsandQualifyingDistributions/Tax", N(fields::SA100::kBox10_16)},
        {dividends + "DividendsandQualifyingDistributions/Gross", N(fields::SA100::kBox10_17)},
        {dividends + "DividendDistributionsFromUKunitTrustEtc/Net", N(fields::SA100::kBox10_18)},
        {dividends + "DividendDistributionsFromUKunitTrustEtc/Tax", N(fields::SA100::kBox10_19)},
        {dividends + "DividendDistributionsFromUKunitTrustEtc/Gross", N(fields::SA100::kBox10_20)},
        {dividends + "ScripDividends/Net", N(fields::SA100::kBox10_21)},
        {dividends + "ScripDividends/Tax", N(fields::SA100::kBox10_22)},
        {dividends + "ScripDividends/Gross", N(fields::SA100::kBox10_23)},
        {dividends + "NonQualifyingDistributionsEtcWrittenOff/Net", N(fields::SA100::kBox10_24)},
        {dividends + "NonQualifyingDistributionsEtcWrittenOff/Tax", N(fields::SA100::kBox10_25)},
        {dividends + "NonQualifyingDistributionsEtcWrittenOff/Gross", N(fields::SA100::kBox10_26)},
        {state + "Retirement", N(fields::SA100::kBox11_1)},
        {state + "Widows", N(fields::SA100::kBox11_2)},
        {state + "WidowedMother", N(fields::SA100::kBox11_3)},
        {state + "IndustrialDeath", N(fields::SA100::kBox11_4)},
        {state + "Jobseekers", N(fields::SA100::kBox11_5)},
        {state + "InvalidCare", N(fields::SA100::kBox11_6)},
        {state + "StatutorySickMaternityPaternityPay", N(fields::SA100::kBox11_7)},
        {pensions + "TaxableIncapacity/Tax", N(fields::SA100::kBox11_8)},
        {pensions + "TaxableIncapacity/Gross", N(fields::SA100::kBox11_9)},
        {pensions + "TotalOtherNonStatePensions/Net", N(fields::SA100::kBox11_10)},
        {pensions + "TotalOtherNonStatePensions/Tax", N(fields::SA100::kBox11_11)},
        {pensions + "TotalOtherNonStatePensions/Gross", N(fields::SA100::kBox11_12)},
        {pensions + "AmountOfDeduction", N(fields::SA100::kBox11_13)},
        {pensions + "MoreThanOnePensionDetails", S(fields::SA100::kBox11_14Text)},
        {gains + "GainsOnUKlifeInsuranceNoTaxTreatedAsPaid/NumberOfYears", Y(fields::SA100::kBox12_1)},
        {gains + "GainsOnUKlifeInsuranceNoTaxTreatedAsPaid/Gain", N(fields::SA100::kBox12_2)},
        {gains + "GainsOnUKlifeInsuranceTaxTreatedAsPaid/NumberOfYears", Y(fields::SA100::kBox12_3)},
        {gains + "GainsOnUKlifeInsuranceTaxTreatedAsPaid/Tax", N(fields::SA100::kBox12_4)},
        {gains + "GainsOnUKlifeInsuranceTaxTreatedAsPaid/Gain", N(fields::SA100::kBox12_5)},
        {gains + "GainsOnVoidIsas/NumberOfYears", Y(fields::SA100::kBox12_6)},
        {gains + "GainsOnVoidIsas/Tax", N(fields::SA100::kBox12_7)},
        {gains + "GainsOnVoidIsas/Gain", N(fields::SA100::kBox12_8)},
        {gains + "CorrespondingDeficiencyRelief", N(fields::SA100::kBox12_9)},
        {gains + "SurplusAVCRefunds/Net", N(fields::SA100::kBox12_10)},
        {gains + "SurplusAVCRefunds/Tax", N(fields::SA100::kBox12_11)},
        {gains + "SurplusAVCRefunds/Gross", N(fields::SA100::kBox12_12)},
        {other + "OtherIncome/Net", N(fields::SA100::kBox13_1)},
        {other + "OtherIncome/Tax", N(fields::SA100::kBox13_2)},
        {other + "OtherIncome/Gross", N(fields::SA100::kBox13_3)},
        {other + "LossesBroughtForward", N(fields::SA100::kBox13_4)},
        {other + "LossesUsedThisYear", N(fields::SA100::kBox13_5)},
        {other + "LossesCarriedForward", N(fields::SA100::kBox13_6)},
        {contributions + "RetirementAnnuityContracts/PaymentsMade", N(fields::SA100::kBox14_1)},
        {contributions + "RetirementAnnuityContracts/PaymentsUsedInEarlierYears", N(fields::SA100::kBox14_2)},
        {contributions + "RetirementAnnuityContracts/PaymentsToBeCarriedBack", N(fields::SA100::kBox14_3)},
        {contributions + "RetirementAnnuityContracts/PaymentsBroughtBack", N(fields::SA100::kBox14_4)},
        {contributions + "RetirementAnnuityContracts/ReliefClaimed", N(fields::SA100::kBox14_5)},
        {contributions + "PaymentsToPersonalPension/PaymentsMade", N(fields::SA100::kBox14_6)},
        {contributions + "PaymentsToPersonalPension/PaymentsCarriedBack", N(fields::SA100::kBox14_7)},
        {contributions + "PaymentsToPersonalPension/PaymentsBroughtBack", N(fields::SA100::kBox14_8)},
        {contributions + "PaymentsToPersonalPension/ReliefClaimed", N(fields::SA100::kBox14_9)},
        {contributions + "ContributionsToOtherPension/ContributionsNotDeducted", N(fields::SA100::kBox14_10)},
        {contributions + "ContributionsToOtherPension/GrossPaymentsMade", N(fields::SA100::kBox14_11)},
        {reliefs + "InterestOnQualifyingLoans", N(fields::SA100::kBox15_1)},
        {reliefs + "AlimonyPayments", N(fields::SA100::kBox15_2)},
        {reliefs + "FormerSpouseBirthDate", D(fields::SA100::kBox15_2A)},
        {reliefs + "VentureCapitalTrusts", N(fields::SA100::kBox15_3)},
        {reliefs + "EnterpriseInvestmentSchemes", N(fields::SA100::kBox15_4)},
        {reliefs + "CommunityInvestmentPreviousYears", N(fields::SA100::kBox15_5)},
        {reliefs + "CommunityInvestmentCurrentYear", N(fields::SA100::kBox15_6)},
        {reliefs + "TotalCommunityInvestment", N(fields::SA100::kBox15_7)},
        {reliefs + "PostCessationExpensesEtc", N(fields::SA100::kBox15_8)},
        {reliefs + "Annuities", N(fields::SA100::kBox15_9)},
        {reliefs + "PaymentsToATradeUnion", N(fields::SA100::kBox15_10)},
        {reliefs + "WidowsAndOrphans", N(fields::SA100::kBox15_11)},
        {reliefs + "ReliefOnRedemptionOfBonusSharesEtc", N(fields::SA100::kBox15_12)},
        {gifts + "GiftAid", N(fields::SA100::kBox15A_1)},
        {gifts + "OneOffPayments", N(fields::SA100::kBox15A_2)},
        {gifts + "PaymentsTreatedAsPreviousYear", N(fields::SA100::kBox15A_3)},
        {gifts + "GiftsOfShares", N(fields::SA100::kBox15A_4)},
        {gifts + "GiftsOfProperty", N(fields::SA100::kBox15A_5)},
        {allowances + "BlindPersonsAllowance/DateOfRegistration", D(fields::SA100::kBox16_1)},
        {allowances + "BlindPersonsAllowance/LocalAuthority", S(fields::SA100::kBox16_2Text)},
        {married + "DateOfBirth", D(fields::SA100::kBox16_3)},
        {married + "SpousesDateOfBirth", D(fields::SA100::kBox16_4)},
        {credit + "BirthDateOfChildUnder16", D(fields::SA100::kBox16_14)},
        {credit + "AgreedShareOfCTC", N(fields::SA100::kBox16_17)},
        {credit + "PartnersSurname", S(fields::SA100::kBox16_18Text)},
        {credit + "PartnersNINO", S(fields::SA100::kBox16_19Text)},
        {credit + "ClaimingShareOfCTC", N(fields::SA100::kBox16_26)},
        {surplus + "BlindPersonsSurplus", N(fields::SA100::kBox16_31)},
        {surplus + "MarriedCouplesSurplus", N(fields::SA100::kBox16_32)},
        {surplus + "SurplusCTC", N(fields::SA100::kBox16_33)},
        {tax + "UnpaidTaxIncludedInPAYEcode", N(fields::SA100::kBox18_1)},
        {tax + "TaxIncludedInLaterYearsCode", N(fields::SA100::kBox18_2)},
        {tax + "StudentLoanRepaymentDue", N(fields::SA100::kBox18_2A)},
        {tax + "TotalTaxDue", N(fields::SA100::kBox18_3)},
        {tax + "TaxDueForEarlierYears", N(fields::SA100::kBox18_4)},
        {tax + "OverpaidTaxForEarlierYears", N(fields::SA100::kBox18_5)},
        {tax + "FirstPaymentOnAccount", N(fields::SA100::kBox18_7)},
        {tax + "ReclaimingTaxNow", N(fields::SA100::kBox18_8)},
        {"TaxRefunded/Amount", N(fields::SA100::kBox20_1)},
        {details + "TaxPayerAddress/Line", I(fields::SAInfo::kHouseNameOrNumberText)},
        {details + "TaxPayerAddress/Line#2", I(fields::SAInfo::kStreetText)},
        {details + "TaxPayerAddress/Line#3", I(fields::SAInfo::kTownOrCityText)},
        {details + "TaxPayerAddress/ShortLine", I(fields::SAInfo::kCountyText)},
        {details + "TaxPayerAddress/PostCode", I(fields::SAInfo::kYourHomeAddressPostcodeText)},
        {details + "TaxPayerTelephone", S(fields::SA100::kBox22_1Text)},
        {details + "AgentTelephone", S(fields::SA100::kBox22_2Text)},
        {details + "AgentsName",
         I(fields::SAInfo::kYourTaxAdviserFirstNamesText) + " " + I(fields::SAInfo::kYourTaxAdviserLastNameText)},
        {details + "AgentsAddress/Line", S(fields::SA100::kBox22_3Text)},
        {details + "AgentsAddress/Line#2", S(fields::SA100::kYourTaxAdvisersAddressFirstLineText)},
        {details + "AgentsAddress/Line#3", S(fields::SA100::kYourTaxAdvisersAddressSecondLineText)},
        {details + "AgentsAddress/ShortLine", S(fields::SA100::kYourTaxAdvisersAddressTownOrText)},
        {details + "AgentsAddress/PostCode", S(fields::SA100::kYourTaxAdvisersPostcodeText)},
        {details + "Forename", S(fields::SA100::kBox22_4Text)},
        {details + "MaritalStatus", "M"},
        {details + "DateOfBirth", D(fields::SA100::kBox22_6)},
        {details + "NINO", S(fields::SA100::kBox22_7Text)},
        {"FurtherInformation/AdditionalInformation/Line",
         S(fields::SA100::kBox23_5Text) + S(fields::SA100::kAdditionalInformationThatDoesNotFitText)},
        {declaration + "Capacity", S(fields::SA100::kBox24_2Text)},
        {declaration + "NameOfPersonYouAreSigningFor", S(fields::SA100::kBox24_3Text)},
        {signer + "NameOfThirdPartySigner", S(fields::SA100::kBox24_4Text)},
        {signer + "AddressOfThirdPartySigner/Line",
         S(fields::SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouFirstLineText)},
        {signer + "AddressOfThirdPartySigner/Line#2",
         S(fields::SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouSecondLineText)},
        {signer + "AddressOfThirdPartySigner/Line#3",
         S(fields::SA100::kQuestion24DeclarationAddressOfThePersonSigningForYouThirdLineText)},
        {signer + "AddressOfThirdPartySigner/PostCode", S(fields::SA100::kPostcodeOfThePersonSigningForText)},
    };
  }

  // The nominee's particulars come from the same fields whether the money goes to an account or by
  // cheque; the parent path alone differs. The caller passes it with its closing slash, since the
  // names are appended directly.
  static Rows NomineeRows(const std::string& block) {
    const std::string nominee = block + "PayToNominee/";
    return {
        {nominee + "AgentsReferenceForYou", S(fields::SA100::kBox19_9Text)},
        {nominee + "NameOfNominee", S(fields::SA100::kBox19_10Text)},
        {nominee + "NomineeAddress/Line", S(fields::SA100::kBox19_11Text)},
        {nominee + "NomineeAddress/Line#2", S(fields::SA100::kNomineesAddressSecondLineText)},
        {nominee + "NomineeAddress/Line#3", S(fields::SA100::kNomineesAddressThirdLineText)},
        {nominee + "NomineeAddress/PostCode", S(fields::SA100::kNomineesPostcodeText)},
    };
  }

  // Main() writes the document at this point, so all changes to the fields have to be made before
  // the call.
  void ExpectEveryValue(const Rows& rows) { ret2003test::ExpectValues(Main(), rows); }
};

TEST_F(MainReturnFieldsTest, TheHusbandsClaimAndANomineesAccount) {
  FillEveryField();
  // Sends the repayment to a nominee's account, the one choice that writes the bank's and the
  // nominee's particulars together.
  Return().SetChoice(52, 2);
  Rows rows = CommonRows();
  const std::string married = "ClaimFollowingAllowances/MarriedCouplesAllowance/MCAman/";
  const std::string bank = "ClaimRepayment/PayToBankOrBuildingSociety/";
  // FillEveryField() has put T13 in the wife's name, so the husband's form is expected. Text 16
  // and date 126 are filled too, but belong to the wife's form and are absent from these rows, so
  // they would show up as unexpected.
  const Rows more = {
      {married + "WifesFullName", S(13)},
      {married + "DateOfMarriage", D(124)},
      {married + "DateOfBirthOfFormerWife", D(125)},
      {bank + "NameOfBankOrBuildingSociety", S(21)},
      {bank + "SortCode", S(22)},
      {bank + "AccountNumber", S(23)},
      {bank + "NameOfAccountHolder", S(24)},
      {bank + "BuildingSocietyReference", S(25)},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  // The nominee block lies inside the bank block here, so it is built on the bank path.
  const Rows nominee = NomineeRows(bank);
  rows.insert(rows.end(), nominee.begin(), nominee.end());
  ExpectEveryValue(rows);
}

TEST_F(MainReturnFieldsTest, TheWifesClaimAndAChequeToANominee) {
  FillEveryField();
  // Must follow FillEveryField(), which would give the wife's name a value again and bring back
  // the husband's form.
  Return().SetText(13, "");
  // The bank fields 21 to 25 are still filled, yet no rows are added for them: a cheque must not
  // carry account details.
  Return().SetChoice(52, 4);
  Rows rows = CommonRows();
  const std::string married = "ClaimFollowingAllowances/MarriedCouplesAllowance/MCAwoman/";
  rows.emplace_back(married + "HusbandsFullName", S(16));
  // Field 126 and not 124, which holds a different day; a mix-up of the two marriage dates would
  // read 1960-03-14 in place of 1960-03-16.
  rows.emplace_back(married + "DateOfMarriage", D(126));
  const Rows nominee = NomineeRows("ClaimRepayment/PayByCheque/");
  rows.insert(rows.end(), nominee.begin(), nominee.end());
  ExpectEveryValue(rows);
}

}  // namespace
