// The Employments, Ministers and ShareSchemes sections of the filing
// document, read back from the written document.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/daycount.h"
#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "framework/testing/pounds.h"
#include "framework/xml/xmlparser.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingdocument.h"
#include "module/filing/filingvalues.h"
#include "module/ret2003/tests/filingtree.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

using Rows = ret2003test::FilingRows;

// Takes the place of the function that works out the mark, so the sections can be written and read
// back without one being calculated.
Amount NoMark(const TRet2003Forms&, const T2003TaxConstants&) { return 0; }

// The distinct fill: amount i holds i + 1.00, text i holds "T" and i.
std::string N(std::int32_t field) { return std::to_string(field + 1) + ".00"; }
// The text's index is kept as it is, while amounts are one higher than theirs: field 4 gives "T4"
// but 5.00.
std::string S(std::int32_t field) { return "T" + std::to_string(field); }
// The expected form of a date field: the filled amount, field + 1, read as a day count. DateValue
// has to yield a value here, since the result is dereferenced at once.
std::string D(std::int32_t field) { return *DateValue(Pounds(field + 1)); }
// A count, such as a number of shares, is written without decimals: field 4 gives "5" where N
// gives "5.00".
std::string W(std::int32_t field) { return std::to_string(field + 1); }

// Amounts start at 1.00 because a zero would leave its element, or a whole group, out of the
// document. The values differ within a page, so an element fed from the wrong field shows up. Two
// pages filled this way hold the same values, and choices are left as they are.
void FillDistinct(TSingleGroup& page) {
  for (std::int32_t field = 0; field < page.GetNumberCount(); ++field) page.SetNumber(field, Pounds(field + 1));
  for (std::int32_t field = 0; field < page.GetTextCount(); ++field) page.SetText(field, S(field));
}

// Each test enters values on the forms, has the whole filing document written and parses it again.
// Expectations are therefore about the document as it would be read and not about calls made while
// writing it. No calculation is run, so the pages hold just what a test puts there.
class EmploymentSectionsTest : public ::testing::Test {
 protected:
  const TRet2003Forms& F() { return fixture.client->Forms(); }
  TSingleGroup& Return() { return *F().SA100; }
  // Appends without filling anything in. A new copy is enough to make a section appear for some
  // forms, such as SA101M, and not for others.
  TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }

  // The section element of the written document, null when absent.
  TXmlNode* Section(std::string_view name) {
    // The document is written anew on each call, so changes to the forms since the last call are
    // included. The parser holds the nodes and is loaded again each time; a node from an earlier
    // call must not be used after the next one.
    TXMLDocumentParameters parameters;
    std::unique_ptr<TMemoryStream> stream = PrepareFilingDocument({F(), ModuleTaxConstants(), NoMark}, parameters);
    // Parsing has to start at the beginning of the stream that has just been written.
    stream->SetPosition(0);
    parser.LoadFromStream(*stream);
    TXmlNode* sa100 = parser.DocumentElement()->FindNode("SA100", false);
    EXPECT_NE(sa100, nullptr);
    // Looks at the direct children of SA100 only, so an element of the same name deeper in another
    // section is not taken for the section.
    for (int i = 0; i < sa100->ChildCount(); ++i) {
      if (sa100->Children().Items(i)->Name() == name) return sa100->Children().Items(i);
    }
    return nullptr;
  }

  // The section's outline ("" when it is absent).
  std::string Outline(std::string_view name) {
    // AppendOutline adds to the text it is given, so it starts empty; depth 0 puts the section's
    // own name at the left margin with its children two spaces further in per level.
    std::string out;
    if (const TXmlNode* section = Section(name)) ret2003test::AppendOutline(*section, 0, out);
    return out;
  }

  // The names of the SA100 element's children, in order.
  std::string SectionNames() {
    // Called only to write and load the document; the node it returns is not needed.
    Section("");
    const TXmlNode* sa100 = parser.DocumentElement()->FindNode("SA100", false);
    std::string names;
    // Each name is followed by a space, the last one included, so an expected list ends with a
    // space.
    for (int i = 0; i < sa100->ChildCount(); ++i) names += sa100->Children().Items(i)->Name() + " ";
    return names;
  }

  // The paths in rows start below the section element. A repeated element is told apart by its
  // position, as in Line#2 for the second Line, while the first has no suffix. The assertion on
  // the node leaves this helper only, not the test that called it.
  void ExpectEveryValue(std::string_view section, const Rows& rows) {
    const TXmlNode* node = Section(section);
    ASSERT_NE(node, nullptr) << section;
    ret2003test::ExpectValues(*node, rows);
  }

  ret2003test::ReturnClient fixture;
  // Keeps the parsed document alive between Section and the checks made on the node it returned.
  TXmlParser parser;
};

// --- Employments --------------------------------------------------------------

TEST_F(EmploymentSectionsTest, SectionsFollowMainReturnInDocumentOrder) {
  // On the return, choice 3 opens the employment pages and choice 5 the share schemes. Ministers
  // has no such box, so the bare copy added below is enough for its section.
  Return().SetChoice(3, 1);
  Return().SetChoice(5, 1);
  NewCopy(*F().SA101).SetText(1, "Employer");
  NewCopy(*F().SA101M);
  F().SA102Page1->SetText(2, "Company");
  EXPECT_EQ(SectionNames(), "MainReturn Employments Ministers ShareSchemes ");
}

TEST_F(EmploymentSectionsTest, CopiesWithANoPaymentBoxAreLeftOut) {
  Return().SetChoice(3, 1);
  for (std::int32_t box : {8, 9, 10}) {
    TSingleGroup& copy = NewCopy(*F().SA101);
    copy.SetText(1, "Ticked " + std::to_string(box));
    // One tick in any of these three boxes is enough to leave the copy out, even though it has an
    // employer's name. With all three copies left out, the section itself goes too, and no empty
    // Employments element remains.
    copy.SetChoice(box, 1);
  }
  EXPECT_EQ(Outline("Employments"), "");

  // Added after the three copies that are left out, which shows that they are skipped one by one
  // and do not end the list.
  NewCopy(*F().SA101).SetText(1, "Paid");
  EXPECT_EQ(Outline("Employments"),
            "Employments\n"
            "  Employment\n"
            "    DetailsOfEmployer\n"
            "      EmployersName: Paid\n"
            "      Director: no\n"
            "      CloseCompany: no\n"
            "    TeachersLoan: no\n");

  Return().SetChoice(3, 0);  // the pages box unticked: no section whatever the copies
  EXPECT_EQ(Outline("Employments"), "");
}

TEST_F(EmploymentSectionsTest, IncomeHoldsOnlyTheGroupsThatApply) {
  Return().SetChoice(3, 1);
  TSingleGroup& foreignOnly = NewCopy(*F().SA101);
  // Foreign earnings belong directly to Income, so this copy needs no Money, benefits or lump sums
  // group around them.
  foreignOnly.SetNumber(24, Pounds(500));
  TSingleGroup& benefits = NewCopy(*F().SA101);
  benefits.SetNumber(13, Pounds(3000));
  // Fields 17, 21 and 23 land in two subgroups of the lump sums: the exemption under Reliefs, the
  // taxable amount and its tax under TaxableLumpSums.
  benefits.SetNumber(17, Pounds(30000));
  benefits.SetNumber(21, Pounds(2000));
  benefits.SetNumber(23, Pounds(400));
  const std::string outline = Outline("Employments");
  // Both copies have no employer's name, so only the two yes/no answers remain. Those are written
  // even when the answer is no, whereas an empty text has no element.
  const std::string details =
      "    DetailsOfEmployer\n"
      "      Director: no\n"
      "      CloseCompany: no\n";
  EXPECT_EQ(outline,
            "Employments\n"
            "  Employment\n" +
                details +
                "    Income\n"
                "      ForeignEarningsNotTaxableInTheUK: 500.00\n"
                "    TeachersLoan: no\n"
                "  Employment\n" +
                details +
                "    Income\n"
                "      BenefitsAndExpenses\n"
                "        CompanyCars: 3000.00\n"
                "      LumpSumsAndCompensationPayments\n"
                "        Reliefs\n"
                "          Exemption: 30000.00\n"
                "        TaxableLumpSums\n"
                "          FromBoxK: 2000.00\n"
                "          Tax: 400.00\n"
                "    TeachersLoan: no\n");
}

// Money's sum decides the group; its tax alone keeps a minus sign.
TEST_F(EmploymentSectionsTest, MoneyWithARefundOfTax) {
  Return().SetChoice(3, 1);
  TSingleGroup& copy = NewCopy(*F().SA101);
  // Field 2 is the pay from the P60 and field 5 the tax taken from it. The tax is entered as a
  // refund, and its minus sign has to survive into the document.
  copy.SetNumber(2, Pounds(100));
  copy.SetNumber(5, Pounds(-40));
  copy.SetNumber(25, Pounds(-10));  // expenses summing below 0 write nothing
  copy.SetChoice(3, 1);
  TXmlNode* employments = Section("Employments");
  ASSERT_NE(employments, nullptr);
  std::string income;
  // Income sits inside Employment, one level below the section's children, so this search has to
  // reach deeper than the direct children.
  ret2003test::AppendOutline(*employments->FindNode("Income", false), 0, income);
  EXPECT_EQ(income,
            "Income\n"
            "  Money\n"
            "    P60: 100.00\n"
            "    Tax: -40.00\n");
}

TEST_F(EmploymentSectionsTest, EmploymentEveryField) {
  Return().SetChoice(3, 1);
  TSingleGroup& copy = NewCopy(*F().SA101);
  // Fills amounts and texts but ticks nothing, so none of the no-payment boxes keeps the copy out
  // of the document.
  FillDistinct(copy);
  // 111 characters, one more than a line holds, so the text must be cut after the 110th and the
  // "b" must land on a second line.
  copy.SetText(8, std::string(110, 'a') + "b");
  const std::string employer = "Employment/DetailsOfEmployer/";
  const std::string income = "Employment/Income/";
  const std::string lumpSums = income + "LumpSumsAndCompensationPayments/";
  const std::string benefits = income + "BenefitsAndExpenses/";
  const std::string expenses = income + "ExpensesIncurred/";
  // The yes/no answers of the page are not in this list; the outlines in the tests above cover
  // them. The address uses three Line elements and a ShortLine for its fourth line, all under the
  // same parent.
  ExpectEveryValue("Employments",
                   {
                       {employer + "PAYEreference", S(fields::SA101::kBox1_1Text)},
                       {employer + "EmployersName", S(fields::SA101::kBox1_2Text)},
                       {employer + "DateEmploymentStarted", D(fields::SA101::kBox1_3)},
                       {employer + "DateEmploymentFinished", D(fields::SA101::kBox1_4)},
                       {employer + "EmployersAddress/Line", S(fields::SA101::kBox1_5Text)},
                       {employer + "EmployersAddress/Line#2", S(fields::SA101::kEmployersAddressSecondLineText)},
                       {employer + "EmployersAddress/Line#3", S(fields::SA101::kEmployersAddressThirdLineText)},
                       {employer + "EmployersAddress/ShortLine", S(fields::SA101::kEmployersAddressFourthLineText)},
                       {employer + "EmployersAddress/PostCode", S(fields::SA101::kEmployersPostcodeText)},
                       {income + "Money/P60", N(fields::SA101::kBox1_8)},
                       {income + "Money/Tips", N(fields::SA101::kBox1_9)},
                       {income + "Money/OtherPayments", N(fields::SA101::kBox1_10)},
                       {income + "Money/Tax", N(fields::SA101::kBox1_11)},
                       {benefits + "AssetsTransferred", N(fields::SA101::kBox1_12)},
                       {benefits + "VouchersEtc", N(fields::SA101::kBox1_13)},
                       {benefits + "Accommodation", N(fields::SA101::kBox1_14)},
                       {benefits + "ExcessMileage", N(fields::SA101::kBox1_15)},
                       {benefits + "CompanyCars", N(fields::SA101::kBox1_16)},
                       {benefits + "FuelForCompanyCars", N(fields::SA101::kBox1_17)},
                       {benefits + "Vans", N(fields::SA101::kBox1_18)},
                       {benefits + "InterestFreeAndLowInterestLoans", N(fields::SA101::kBox1_19)},
                       {benefits + "PrivateMedicalInsurance", N(fields::SA101::kBox1_21)},
                       {benefits + "OtherBenefits", N(fields::SA101::kBox1_22)},
                       {benefits + "ExpensesEtcReceived", N(fields::SA101::kBox1_23)},
                       {lumpSums + "Reliefs/Exemption", N(fields::SA101::kBox1_24)},
                       {lumpSums + "Reliefs/ForeignServiceAndDisability", N(fields::SA101::kBox1_25)},
                       {lumpSums + "Reliefs/RetirementAndDeathLumpSums", N(fields::SA101::kBox1_26)},
                       {lumpSums + "TaxableLumpSums/FromBoxB", N(fields::SA101::kBox1_27)},
                       {lumpSums + "TaxableLumpSums/FromBoxK", N(fields::SA101::kBox1_28)},
                       {lumpSums + "TaxableLumpSums/FromBoxL", N(fields::SA101::kBox1_29)},
                       {lumpSums + "TaxableLumpSums/Tax", N(fields::SA101::kBox1_30)},
                       {income + "ForeignEarningsNotTaxableInTheUK", N(fields::SA101::kBox1_31)},
                       {expenses + "TravelAndSubsistenceCosts", N(fields::SA101::kBox1_32)},
                       {expenses + "FixedDeductionsForExpenses", N(fields::SA101::kBox1_33)},
                       {expenses + "ProfessionalFees", N(fields::SA101::kBox1_34)},
                       {expenses + "OtherExpenses", N(fields::SA101::kBox1_35)},
                       {income + "ForeignEarningsDeduction", N(fields::SA101::kBox1_37)},
                       {income + "ForeignTaxForWhichTaxCreditReliefNotClaimed", N(fields::SA101::kBox1_38)},
                       {"Employment/StudentLoanRepaid", N(fields::SA101::kBox1_39)},
                       {"Employment/AdditionalInformation/Line", std::string(110, 'a')},
                       {"Employment/AdditionalInformation/Line#2", "b"},
                   });
}

// --- Ministers ----------------------------------------------------------------

TEST_F(EmploymentSectionsTest, MinistersWithoutTheEmploymentBox) {
  // Without a copy of SA101M there is no section. Adding one brings it in although choice 3 of the
  // return is not ticked, unlike the employment pages.
  EXPECT_EQ(Outline("Ministers"), "");
  TSingleGroup& copy = NewCopy(*F().SA101M);
  // The outline shows text in its escaped form, so the apostrophe entered here is expected as an
  // entity below.
  copy.SetText(1, "St Anne's");
  copy.SetNumber(1, Pounds(9000));
  // Groups such as GiftsAndGrants and ClergyPension are written even when they hold nothing. The
  // employment section behaves differently and leaves its empty groups out.
  EXPECT_EQ(Outline("Ministers"),
            "Ministers\n"
            "  Minister\n"
            "    PersonalDetails\n"
            "      NameOfChurch: St Anne&apos;s\n"
            "    BenefitsAndExpensesReceived\n"
            "      Income\n"
            "        SalaryOrStipend\n"
            "          Gross: 9000.00\n"
            "        GiftsAndGrants\n"
            "        RoundSumExpenses\n"
            "        OtherIncome\n"
            "      BenefitsAndExpensesPayments\n"
            "    ExpensesPaidOut\n"
            "    OtherIncome\n"
            "      ChaplaincyIncome\n"
            "      AnyOtherIncome\n"
            "      ClergyPension\n"
            "      LumpSumsAndCompPayments\n");
}

TEST_F(EmploymentSectionsTest, MinisterEveryField) {
  TSingleGroup& copy = NewCopy(*F().SA101M);
  FillDistinct(copy);
  // 550 characters make five full lines.
  copy.SetText(2, std::string(5 * 110, 'x'));  // four lines kept, the fifth dropped
  const std::string received = "Minister/BenefitsAndExpensesReceived/";
  const std::string income = received + "Income/";
  const std::string payments = received + "BenefitsAndExpensesPayments/";
  const std::string paidOut = "Minister/ExpensesPaidOut/";
  const std::string other = "Minister/OtherIncome/";
  const std::string lumpSums = other + "LumpSumsAndCompPayments/";
  // The text is a single repeated character, so the four lines that are kept are equal and one
  // string serves for them all.
  const std::string line(110, 'x');
  // Boxes 1M_1 to 1M_52 have one row each. In the pairs of tax and gross the tax box has the lower
  // number, so swapping the two constants of a pair would exchange the amounts in the document.
  ExpectEveryValue("Ministers",
                   {
                       {"Minister/PersonalDetails/NatureOfPost", S(fields::SA101M::kNatureOfThePostText)},
                       {"Minister/PersonalDetails/NameOfChurch", S(fields::SA101M::kNameOfTheChurchOrCongregationText)},
                       {income + "SalaryOrStipend/Tax", N(fields::SA101M::kBox1M_1)},
                       {income + "SalaryOrStipend/Gross", N(fields::SA101M::kBox1M_2)},
                       {income + "Fees", N(fields::SA101M::kBox1M_3)},
                       {income + "Offerings", N(fields::SA101M::kBox1M_4)},
                       {income + "GiftsAndGrants/Tax", N(fields::SA101M::kBox1M_5)},
                       {income + "GiftsAndGrants/Gross", N(fields::SA101M::kBox1M_6)},
                       {income + "PersonalAndVicarageExpenses", N(fields::SA101M::kBox1M_7)},
                       {income + "LivingAccommodationEtc", N(fields::SA101M::kBox1M_8)},
                       {income + "RoundSumExpenses/Tax", N(fields::SA101M::kBox1M_9)},
                       {income + "RoundSumExpenses/Gross", N(fields::SA101M::kBox1M_10)},
                       {income + "ExcessMileageAllowance", N(fields::SA101M::kBox1M_11)},
                       {income + "OtherIncome/Tax", N(fields::SA101M::kBox1M_12)},
                       {income + "OtherIncome/Gross", N(fields::SA101M::kBox1M_13)},
                       {income + "TotalTaxPaid", N(fields::SA101M::kBox1M_14)},
                       {income + "TotalIncome", N(fields::SA101M::kBox1M_15)},
                       {payments + "CarProvidedForYou", N(fields::SA101M::kBox1M_16)},
                       {payments + "FuelForCar", N(fields::SA101M::kBox1M_17)},
                       {payments + "VicarageServicesAndBenefits", N(fields::SA101M::kBox1M_18)},
                       {payments + "InterestFreeAndLowInterestLoans", N(fields::SA101M::kBox1M_19)},
                       {payments + "OtherBenefits", N(fields::SA101M::kBox1M_20)},
                       {payments + "ExpensesPaymentsReceived", N(fields::SA101M::kBox1M_21)},
                       {payments + "TotalBenefitsAndExpenses", N(fields::SA101M::kBox1M_22)},
                       {received + "TaxableIncomeBenefits", N(fields::SA101M::kBox1M_23)},
                       {paidOut + "Rent", N(fields::SA101M::kBox1M_24)},
                       {paidOut + "MaintenanceOfVicarage", N(fields::SA101M::kBox1M_25)},
                       {paidOut + "TravellingCapitalAllowances", N(fields::SA101M::kBox1M_26)},
                       {paidOut + "Books", N(fields::SA101M::kBox1M_27)},
                       {paidOut + "StationeryPostageAndTelephone", N(fields::SA101M::kBox1M_28)},
                       {paidOut + "RobesAndExpenses", N(fields::SA101M::kBox1M_29)},
                       {paidOut + "Secretarial", N(fields::SA101M::kBox1M_30)},
                       {paidOut + "OtherExpenses", N(fields::SA101M::kBox1M_31)},
                       {paidOut + "TotalExpensesPaidOut", N(fields::SA101M::kBox1M_32)},
                       {paidOut + "ServiceBenefitCap", N(fields::SA101M::kBox1M_33)},
                       {paidOut + "TaxableIncomeLessExpenses", N(fields::SA101M::kBox1M_34)},
                       {other + "ChaplaincyIncome/Tax", N(fields::SA101M::kBox1M_35)},
                       {other + "ChaplaincyIncome/Gross", N(fields::SA101M::kBox1M_36)},
                       {other + "AnyOtherIncome/Tax", N(fields::SA101M::kBox1M_37)},
                       {other + "AnyOtherIncome/Gross", N(fields::SA101M::kBox1M_38)},
                       {other + "ClergyPension/Tax", N(fields::SA101M::kBox1M_39)},
                       {other + "ClergyPension/Gross", N(fields::SA101M::kBox1M_40)},
                       {other + "TotalTax", N(fields::SA101M::kBox1M_41)},
                       {other + "TotalIncome", N(fields::SA101M::kBox1M_42)},
                       {lumpSums + "FromBoxB", N(fields::SA101M::kBox1M_43)},
                       {lumpSums + "FromBoxK", N(fields::SA101M::kBox1M_44)},
                       {lumpSums + "FromBoxL", N(fields::SA101M::kBox1M_45)},
                       {lumpSums + "UKtax", N(fields::SA101M::kBox1M_46)},
                       {lumpSums + "Total", N(fields::SA101M::kBox1M_47)},
                       {other + "ForeignEarnings", N(fields::SA101M::kBox1M_48)},
                       {other + "ForeignTaxForWhichTaxCreditReliefNotClaimed", N(fields::SA101M::kBox1M_49)},
                       {other + "TotalUKtaxPaid", N(fields::SA101M::kBox1M_50)},
                       {other + "TotalTaxableIncome", N(fields::SA101M::kBox1M_51)},
                       {"Minister/StudentLoanRepaid", N(fields::SA101M::kBox1M_52)},
                       {"Minister/AdditionalInformation/Line", line},
                       {"Minister/AdditionalInformation/Line#2", line},
                       {"Minister/AdditionalInformation/Line#3", line},
                       {"Minister/AdditionalInformation/Line#4", line},
                   });
}

// --- ShareSchemes -------------------------------------------------------------

TEST_F(EmploymentSectionsTest, ShareSchemesNeedTheBoxAndPageOne) {
  // Copies of pages 2 and 3 hold company names here, but nothing is entered on page 1, and the
  // section depends on that page being used.
  TSingleGroup& p2 = NewCopy(*F().SA102Page2);
  p2.SetText(0, "Company");
  NewCopy(*F().SA102Page3).SetText(0, "Plan company");
  Return().SetChoice(5, 1);
  EXPECT_EQ(Outline("ShareSchemes"), "");  // pages 2 and 3 without page 1

  // One amount is enough for page 1 to count as used. With the box unticked again, the section
  // still has to stay out, so both conditions are needed.
  F().SA102Page1->SetNumber(15, Pounds(1));
  Return().SetChoice(5, 0);
  EXPECT_EQ(Outline("ShareSchemes"), "");  // page 1 without the box
}

// A company line with no amount has no Gross; both option dates zero make
// a cancellation; the EMI event follows whether or not the first is given.
TEST_F(EmploymentSectionsTest, CompanyLinesAndTheEventBranches) {
  Return().SetChoice(5, 1);
  TSingleGroup& p1 = *F().SA102Page1;
  // Text 9 is the company on the line for exercising unapproved options and choice 7 its unlisted
  // mark. The amount of that line is left at 0, hence no Gross below.
  p1.SetText(9, "Unapproved Ltd");
  p1.SetChoice(7, 1);
  TSingleGroup& p2 = NewCopy(*F().SA102Page2);
  p2.SetText(0, "Options Ltd");
  // Field 2 is the grant date used for a cancelled option. The dates in fields 0 and 1, which
  // would make the event a grant or an exercise, stay at zero.
  p2.SetNumber(2, DayCountOfDate(2001, 4, 18) * kAmountScale);
  p2.SetNumber(10, Pounds(5));
  // Field 11 belongs to the granted form of the event. As this one is written as a cancellation,
  // the 500.00 must not appear.
  p2.SetNumber(11, Pounds(500));  // a market value without the grant date
  // This copy gives nothing for the share option event, so only its EMI event is written. The copy
  // before it is the reverse case and has no EMI event, which leaves one TaxableEvent for each
  // copy.
  TSingleGroup& emiOnly = NewCopy(*F().SA102Page2);
  emiOnly.SetText(2, "EMI Ltd");
  // No EMI date is given either, so the event is a cancellation, and field 24 is the amount
  // received for it.
  emiOnly.SetNumber(24, Pounds(80));
  EXPECT_EQ(Outline("ShareSchemes"),
            "ShareSchemes\n"
            "  ShareOptions\n"
            "    UnapprovedShareOptions\n"
            "      Exercise\n"
            "        CompanyName: Unapproved Ltd\n"
            "        Unlisted: yes\n"
            "  TaxableEvent\n"
            "    ShareOptionEvent\n"
            "      NameOfCompany: Options Ltd\n"
            "      Cancelled\n"
            "        DateOfOptionGrant: 2001-04-18\n"
            "        AmountPaidForOption: 5.00\n"
            "  TaxableEvent\n"
            "    EMIevent\n"
            "      NameOfCompany: EMI Ltd\n"
            "      Cancelled\n"
            "        AmountReceivedAtCancellation: 80.00\n");
}

TEST_F(EmploymentSectionsTest, AdditionalTextsJoinedWithoutSeparator) {
  Return().SetChoice(5, 1);
  F().SA102Page1->SetNumber(15, Pounds(1));
  // The texts of all copies are put together first and cut into lines afterwards, which is why two
  // short texts share a single Line.
  NewCopy(*F().SA102Page4).SetText(0, "abc");
  NewCopy(*F().SA102Page4).SetText(0, "def");
  EXPECT_EQ(Outline("ShareSchemes"),
            "ShareSchemes\n"
            "  AdditionalInformation\n"
            "    Line: abcdef\n");
}

// Each section keeps its own number of additional-information lines of 110
// characters and drops the rest of a longer text.
TEST_F(EmploymentSectionsTest, AdditionalInformationLineLimits) {
  Return().SetChoice(3, 1);
  Return().SetChoice(5, 1);
  F().SA102Page1->SetNumber(15, Pounds(1));
  // Long enough for 25 lines, more than the highest limit of 20, so the text is cut in all three
  // sections.
  const std::string text(25 * 110, 'x');
  // The three texts sit in different fields: text 8 of the employment page, text 2 of the
  // minister's page and text 5 of share schemes page 3.
  NewCopy(*F().SA101).SetText(8, text);
  NewCopy(*F().SA101M).SetText(2, text);
  NewCopy(*F().SA102Page3).SetText(5, text);
  struct Case {
    std::string_view section;
    std::string_view owner;
    int lines;
  };
  for (const Case& c : {Case{"Employments", "Employment", 20}, Case{"Ministers", "Minister", 4},
                        Case{"ShareSchemes", "ShareSchemes", 10}}) {
    // Loads the document again for each case, so the nodes used below all come from the same load.
    TXmlNode* section = Section(c.section);
    ASSERT_NE(section, nullptr) << c.section;
    // Employments and Ministers keep the information inside the element of the single copy, while
    // ShareSchemes has it directly below the section.
    TXmlNode* owner = c.owner == c.section ? section : section->FindNode(c.owner, false);
    ASSERT_NE(owner, nullptr) << c.section;
    const TXmlNode* information = owner->FindNode("AdditionalInformation", false);
    ASSERT_NE(information, nullptr) << c.section;
    // The element has one child for each line, so the child count is the number of lines kept.
    EXPECT_EQ(information->ChildCount(), c.lines) << c.section;
  }
}

// Checks where each share scheme field goes, with one filled copy of each page. A taxable event
// can be written in several forms depending on its dates; the tests set those dates and then list
// the fields of the form chosen.
class ShareSchemeFieldsTest : public EmploymentSectionsTest {
 protected:
  // Once all pages are filled, no date is zero, so each event takes the form that is tried first.
  // A test that wants another form clears the deciding date afterwards.
  void FillPages() {
    Return().SetChoice(5, 1);
    FillDistinct(*F().SA102Page1);
    FillDistinct(NewCopy(*F().SA102Page2));
    FillDistinct(NewCopy(*F().SA102Page3));
    FillDistinct(NewCopy(*F().SA102Page4));
  }

  // The first copy of the page, the one FillPages has filled; it must exist before this is called.
  TSingleGroup& P2() { return PageCopy(*F().SA102Page2, 0); }
  TSingleGroup& P3() { return PageCopy(*F().SA102Page3, 0); }

  // Page 1, the events' names and the income tax paid.
  static Rows PageOneRows() {
    // Holds the rows that do not depend on which form an event takes, so both tests below can
    // share them. Page 2 gives the first two events, options and EMI, and page 3 the other two,
    // the share plan and the shares acquired.
    const std::string options = "ShareOptions/";
    // A company line is a name and an amount. On this page the text index is two above the amount
    // index throughout: the first line has text 2 and amount 0, the last text 14 and amount 12.
    const auto line = [](const std::string& path, std::int32_t text, std::int32_t amount) {
      return Rows{{path + "/CompanyName", S(text)}, {path + "/Gross", N(amount)}};
    };
    Rows rows;
    // The index means a different page as the list goes on: S(0) is a company name from page 2 in
    // the first event and from page 3 in the third. The information line joins text 5 of page 3
    // and text 0 of page 4, in that order.
    for (const Rows& more : {
             line(options + "ApprovedSavingsRelatedOptions/Exercise", 2, 0),
             line(options + "ApprovedSavingsRelatedOptions/Cancellation", 3, 1),
             line(options + "ApprovedDiscretionaryOptions/Exercise", 4, 2),
             line(options + "ApprovedDiscretionaryOptions/Cancellation", 5, 3),
             line(options + "EnterpriseManagementIncentives/Exercise", 6, 4),
             line(options + "EnterpriseManagementIncentives/Cancellation", 7, 5),
             line(options + "UnapprovedShareOptions/Grant", 8, 6),
             line(options + "UnapprovedShareOptions/Exercise", 9, 7),
             line(options + "UnapprovedShareOptions/Cancellation", 10, 8),
             line("ApprovedAllEmployeeSharePlan", 11, 9),
             line("SharesAcquired/FromYourEmployment", 12, 10),
             line("SharesAcquired/AsBenefits", 13, 11),
             line("SharesAcquired/PostAcquisitionCharges", 14, 12),
             Rows{{"SharesAcquired/TaxableAmount", N(13)},
                  {"SharesAcquired/AlreadyIncluded", N(14)},
                  {"SharesAcquired/TotalTaxableAmount", N(15)},
                  {"TaxableEvent/ShareOptionEvent/NameOfCompany", S(0)},
                  {"TaxableEvent/ShareOptionEvent/ClassOfShare", S(1)},
                  {"TaxableEvent#2/EMIevent/NameOfCompany", S(2)},
                  {"TaxableEvent#2/EMIevent/ClassOfShare", S(3)},
                  {"TaxableEvent#3/ApprovedAllEmployeeSharePlanEvent/NameOfCompany", S(0)},
                  {"TaxableEvent#3/ApprovedAllEmployeeSharePlanEvent/ClassOfShare", S(1)},
                  {"TaxableEvent#3/ApprovedAllEmployeeSharePlanEvent/DateSharesCeased", D(0)},
                  {"TaxableEvent#3/ApprovedAllEmployeeSharePlanEvent/MarketValue", N(1)},
                  {"TaxableEvent#3/ApprovedAllEmployeeSharePlanEvent/NumberOfShares", W(2)},
                  {"TaxableEvent#4/SharesAcquiredEvent/NameOfCompany", S(2)},
                  {"TaxableEvent#4/SharesAcquiredEvent/ClassOfShare", S(3)},
                  {"TaxableEvent#4/SharesAcquiredEvent/NatureOfPostAcquisitionEvent", S(4)},
                  {"IncomeTaxPaid", N(10)},
                  {"AdditionalInformation/Line", S(5) + S(0)}},
         }) {
      rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
  }

  // Takes the common rows by value and extends that copy, so the rows of one form of the events
  // are added without changing the caller's list.
  static Rows With(Rows rows, const Rows& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
  }
};

TEST_F(ShareSchemeFieldsTest, GrantedEMIExercisedAndAcquired) {
  FillPages();
  // Chosen because the date in field 0 is filled. Field 1, the grant date of an exercised option,
  // is filled as well but gives way, and with it go the amounts of the exercised form, such as
  // fields 5, 7 and 9.
  const std::string granted = "TaxableEvent/ShareOptionEvent/Granted/";
  // The grant date in field 14 decides here. The cancellation's own fields 15, 20 and 24 are also
  // filled, and none of them is expected in the document.
  const std::string emi = "TaxableEvent#2/EMIevent/Exercised/";
  // Field 3 is the acquisition date and selects this form ahead of the post-acquisition charge,
  // whose date is in field 4.
  const std::string acquired = "TaxableEvent#4/SharesAcquiredEvent/Acquired/";
  ExpectEveryValue("ShareSchemes", With(PageOneRows(), {
                                                           {granted + "DateOfOptionGrant", D(0)},
                                                           {granted + "NumberOfShares", W(4)},
                                                           {granted + "OptionPricePerShare", N(6)},
                                                           {granted + "AmountPaidForOption", N(8)},
                                                           {granted + "MarketValue", N(11)},
                                                           {emi + "DateOfOptionGrant", D(14)},
                                                           {emi + "DateOfDisqualifyingEvent", D(16)},
                                                           {emi + "NumberOfShares", W(17)},
                                                           {emi + "OptionPricePerShare", N(18)},
                                                           {emi + "AmountPaidForOption", N(19)},
                                                           {emi + "MarketValueGranted", N(21)},
                                                           {emi + "MarketValueDisqualifyingEvent", N(22)},
                                                           {emi + "MarketValueExercised", N(23)},
                                                           {acquired + "DateSharesAcquired", D(3)},
                                                           {acquired + "NumberOfShares", W(5)},
                                                           {acquired + "AmountPaidPerShare", N(7)},
                                                           {acquired + "MarketValue", N(8)},
                                                       }));
}

TEST_F(ShareSchemeFieldsTest, ExercisedEMICancelledAndPostAcquisitionCharge) {
  FillPages();
  // Clearing one date turns the grant into an exercise, because field 1 still holds its date.
  // Clearing both would make it a cancellation.
  P2().SetNumber(0, 0);
  // For EMI this date alone separates the two forms: the date of the disqualifying event in field
  // 16 stays filled, yet the event becomes a cancellation.
  P2().SetNumber(14, 0);
  // Without the acquisition date the event turns into a post-acquisition charge, which reads its
  // neighbouring fields: 4 for the date, 6 for the number of shares and 9 for the market value.
  P3().SetNumber(3, 0);
  const std::string exercised = "TaxableEvent/ShareOptionEvent/Exercised/";
  // The nature of the event and the company names come from PageOneRows in either form, so only
  // the rows that change with the dates are listed here.
  const std::string emi = "TaxableEvent#2/EMIevent/Cancelled/";
  const std::string charge = "TaxableEvent#4/SharesAcquiredEvent/PostAcquisitionCharge/";
  ExpectEveryValue("ShareSchemes", With(PageOneRows(), {
                                                           {exercised + "DateOfOptionGrant", D(1)},
                                                           {exercised + "DateOfOptionExercise", D(3)},
                                                           {exercised + "NumberOfShares", W(5)},
                                                           {exercised + "OptionPricePerShare", N(7)},
                                                           {exercised + "AmountPaidForOption", N(9)},
                                                           {exercised + "MarketValue", N(12)},
                                                           {emi + "DateOfOptionGrant", D(15)},
                                                           {emi + "AmountPaidForOption", N(20)},
                                                           {emi + "AmountReceivedAtCancellation", N(24)},
                                                           {charge + "DateSharesAcquired", D(4)},
                                                           {charge + "NumberOfShares", W(6)},
                                                           {charge + "MarketValue", N(9)},
                                                       }));
}

// Only the first copy of page 3 gives the income tax paid.
TEST_F(ShareSchemeFieldsTest, IncomeTaxPaidFromTheFirstPageThreeOnly) {
  Return().SetChoice(5, 1);
  // This amount makes page 1 count as used, but it does not open the SharesAcquired group by
  // itself, so the section is written with nothing in it.
  F().SA102Page1->SetNumber(15, Pounds(1));
  NewCopy(*F().SA102Page3);
  // The second copy has the 70.00 while the first is empty. The document must not fall back to the
  // later copy when the first gives no amount.
  NewCopy(*F().SA102Page3).SetNumber(10, Pounds(70));
  EXPECT_EQ(Outline("ShareSchemes"), "ShareSchemes\n");
  // With 30.00 on the first copy the result is 30.00 and not 100.00, so the copies are not added
  // up either.
  P3().SetNumber(10, Pounds(30));
  EXPECT_EQ(Outline("ShareSchemes"), "ShareSchemes\n  IncomeTaxPaid: 30.00\n");
}

}  // namespace
