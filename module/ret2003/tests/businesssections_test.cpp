// The self-employment, Lloyd's and partnership sections of the filing
// document, read back from the written document.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/daycount.h"
#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "framework/testing/pounds.h"
#include "framework/xml/xmlparser.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingdocument.h"
#include "module/ret2003/tests/filingtree.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

using ret2003test::AppendOutline;

// Builds a return in memory, has PrepareFilingDocument write it, parses the result and compares
// the sections beside MainReturn with what the pages hold. Document does the writing and parsing;
// Sections, Find and Outline go through it anew at each call, so they reflect the fields as they
// then stand. The first tests cover when a section or element appears. BusinessFieldsTest then
// fills whole pages with values made from the field index, to show which box feeds which element.
// No calculation step runs, so totals and layout choices are whatever a test sets.
constexpr std::int32_t kSelfEmploymentQuestion = 6;
// A different choice of SA100 from the question above: set to 1, this box lets the SA103 copies be
// written, while the question decides about the Lloyd's section.
constexpr std::int32_t kSelfEmploymentPages = 7;

// Passed to PrepareFilingDocument as its mark function. ReturnIRMark raises an exception, which
// would end the test before there was a document to read.
Amount NoMark(const TRet2003Forms&, const T2003TaxConstants&) { return 0; }

class BusinessSectionsTest : public ::testing::Test {
 protected:
  const TRet2003Forms& Forms() { return fixture.client->Forms(); }
  TSingleGroup& Return() { return *Forms().SA100; }
  TSingleGroup& Lloyds() { return *Forms().SA103L; }
  static TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }
  // Ticks the pages box and appends a copy, because a section needs both. A further call leaves
  // the box ticked and adds another copy.
  TSingleGroup& NewSelfEmployment() {
    Return().SetChoice(kSelfEmploymentPages, 1);
    return NewCopy(*Forms().SA103);
  }
  // The partnership pages have a box of their own, and here too the box and a copy are both
  // needed.
  TSingleGroup& NewPartnership() {
    Return().SetChoice(fields::SA100::kPartnershipPagesChoice, 1);
    return NewCopy(*Forms().SA104);
  }

  // The SA100 element of the written document.
  TXmlNode& Document() {
    TXMLDocumentParameters parameters;
    std::unique_ptr<TMemoryStream> stream = PrepareFilingDocument({Forms(), ModuleTaxConstants(), NoMark}, parameters);
    // Parsing has to start at the first byte, wherever writing left the stream's position.
    stream->SetPosition(0);
    // The parser is a member so that the nodes handed out outlive this call. The next call loads
    // another document into it, so a node should not be kept across calls.
    parser.LoadFromStream(*stream);
    TXmlNode* main = parser.DocumentElement()->FindNode("MainReturn", false);
    EXPECT_NE(main, nullptr);
    // The sections are siblings of MainReturn, so its parent is the element whose children the
    // helpers below go through.
    return *main->Parent();
  }

  // The outline of every section after MainReturn.
  std::string Sections() {
    TXmlNode& sa100 = Document();
    std::string out;
    for (int i = 0; i < sa100.ChildCount(); ++i) {
      const TXmlNode& section = *sa100.Children().Items(i);
      // MainReturn is left out, so a return without business pages gives an empty outline. Each
      // level of depth indents by two spaces, and a value follows its element's name after a
      // colon.
      if (section.Name() != "MainReturn") AppendOutline(section, 0, out);
    }
    return out;
  }

  // The first element of the name in the sections after MainReturn.
  TXmlNode* Find(std::string_view name) {
    // Writes and parses the document again, so a node from an earlier call should not be used
    // after this one.
    TXmlNode& sa100 = Document();
    for (int i = 0; i < sa100.ChildCount(); ++i) {
      TXmlNode& section = *sa100.Children().Items(i);
      if (section.Name() == "MainReturn") continue;
      // The match may be the section itself, such as Lloyds, or an element deep inside it, such as
      // Subcontractors. With several copies the first in document order is returned.
      if (TXmlNode* node = section.FindNode(name, true)) return node;
    }
    return nullptr;
  }

  // The outline of that element ("" for none).
  std::string Outline(std::string_view name) {
    std::string out;
    // The element found is put at depth 0, so the indentation in expected texts counts from it and
    // not from the section it stands in.
    if (const TXmlNode* node = Find(name)) AppendOutline(*node, 0, out);
    return out;
  }

  ret2003test::ReturnClient fixture;
  TXmlParser parser;
};

// The six self-employment containers and flags that every copy writes,
// between the given blocks.
std::string EmptySelfEmployment(const std::string& class4 = {}) {
  // The class4 text is put in as given, between the profit adjustments and Subcontractors, so it
  // has to bring its own four-space indentation and closing line break.
  return "  SelfEmployment\n"
         "    BusinessDetails\n"
         "      Address\n"
         "      DetailsChanged: no\n"
         "      SpecialArrangements: no\n"
         "      EnteredDetailsElsewhere: no\n"
         "      DoNotCover: no\n"
         "      DateHasChanged: no\n"
         "      FurtherChange: no\n"
         "    CapitalAllowancesSummary\n"
         "      EnhancedCapitalAllowances: no\n"
         "    TurnoverBelowLimit\n"
         "    IncomeAndExpenses\n"
         "      IncludeVAT: no\n"
         "      ExcludeVAT: no\n"
         "    TaxAdjustments\n"
         "    AdjustmentsForTaxableProfitOrLoss\n"
         "      Provisional: no\n" +
         class4 +
         "    Subcontractors\n"
         "    TaxDeductedFromTradingIncome\n"
         "    SummaryOfBalanceSheet\n"
         "      Assets\n"
         "      Liabilities\n"
         "      CapitalAccount\n";
}

TEST_F(BusinessSectionsTest, NoSectionWithoutItsPages) {
  NewCopy(*Forms().SA103);  // pages box clear
  NewCopy(*Forms().SA104);
  Lloyds().SetNumber(0, Pounds(10));  // question unanswered
  EXPECT_EQ(Sections(), "");
  // The other half of the condition: both boxes are now ticked, but the copies are gone.
  Return().SetChoice(fields::SA100::kPartnershipPagesChoice, 1);
  Forms().SA104->DeleteCopy(0);
  Return().SetChoice(kSelfEmploymentPages, 1);
  Forms().SA103->DeleteCopy(0);
  EXPECT_EQ(Sections(), "") << "ticked boxes without copies";
}

TEST_F(BusinessSectionsTest, AnEmptySelfEmploymentCopyIsWrittenWhole) {
  NewSelfEmployment();
  // With no field filled in, the containers and the flags answered "no" are still written;
  // amounts, dates and texts are not.
  EXPECT_EQ(Sections(), "SelfEmployments\n" + EmptySelfEmployment());
}

// One Class4NIC per document, in the first business in document order that
// has contributions due or the exception ticked.
TEST_F(BusinessSectionsTest, OneClass4BlockUnderTheFirstBusinessThatCallsForIt) {
  TSingleGroup& first = NewSelfEmployment();
  TSingleGroup& second = NewSelfEmployment();
  // Both copies get the same contributions, and Lloyd's and the partnership get some below, so all
  // four could claim the block and only the order decides.
  for (TSingleGroup* page : {&first, &second}) {
    page->SetNumber(76, Pounds(50));
    page->SetNumber(77, Pounds(300));
  }
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  Lloyds().SetNumber(90, Pounds(200));
  NewPartnership().SetNumber(22, Pounds(100));

  const std::string block =
      "    Class4NIC\n"
      "      ExceptionOrDefermentApplies: no\n"
      "      AdjToProfitChargeableToNIC: 50.00\n"
      "      Class4NICdue: 300.00\n";
  const std::string sections = Sections();
  // The text up to the Lloyd's section is compared as a whole, which places the block in the first
  // copy and shows the second one without it.
  EXPECT_EQ(sections.substr(0, sections.find("Lloyds\n")),
            "SelfEmployments\n" + EmptySelfEmployment(block) + EmptySelfEmployment());
  // Equal first and last positions mean a single occurrence. The comparison above has already
  // shown that there is one, so this cannot pass on two failed searches.
  EXPECT_EQ(sections.find("Class4NIC\n"), sections.rfind("Class4NIC\n"));
}

TEST_F(BusinessSectionsTest, TheClass4BlockFallsToTheNextBusiness) {
  // Number 76 is the adjustment and number 77 the contributions due. With 77 at 0 and no
  // exception, this copy is passed over.
  NewSelfEmployment().SetNumber(76, Pounds(40));  // an adjustment alone calls for no block
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  // The ticked exception alone makes Lloyd's the business that carries the block, ahead of the
  // partnership with its 100 due.
  Lloyds().SetChoice(0, 1);  // exception, no contributions
  Lloyds().SetNumber(89, Pounds(25));
  Lloyds().SetNumber(90, Pounds(999));  // ignored under the exception
  TSingleGroup& partnership = NewPartnership();
  partnership.SetNumber(22, Pounds(100));

  EXPECT_EQ(Outline("SelfEmployment").find("Class4NIC"), std::string::npos);
  const std::string lloyds = Outline("Lloyds");
  const std::string block =
      "  Class4NIC\n"
      "    ExceptionOrDefermentApplies: yes\n"
      "    AdjToProfitChargeableToNIC: 25.00\n";
  // Guards the subtraction in the next line: the sizes are unsigned, so a section shorter than the
  // block would wrap round to a huge start position.
  ASSERT_GE(lloyds.size(), block.size());
  EXPECT_EQ(lloyds.substr(lloyds.size() - block.size()), block) << "the block follows the profit summary";
  // Under the exception the 999 is not written, while the adjustment of 25 still is.
  EXPECT_EQ(lloyds.find("Class4NICdue"), std::string::npos);
  EXPECT_EQ(Outline("Partnership").find("Class4NIC"), std::string::npos);

  // With neither exception nor contributions the adjustment of 25 no longer holds the block at
  // Lloyd's, and it moves on to the partnership.
  Lloyds().SetChoice(0, 0);
  Lloyds().SetNumber(90, 0);
  EXPECT_NE(Outline("Partnership").find("    Class4NICdue: 100.00\n"), std::string::npos);
}

TEST_F(BusinessSectionsTest, LloydsNeedsTheQuestionAnsweredYesAndAnAmount) {
  // A text does not count as content here: the section needs an amount other than 0 as well as the
  // answer Yes.
  Lloyds().SetText(0, "notes alone");
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  EXPECT_EQ(Outline("Lloyds"), "") << "no amount";
  Lloyds().SetNumber(90, Pounds(-1));  // a negative amount counts
  EXPECT_NE(Outline("Lloyds"), "");
  // The amount is still there, so it is the answer alone that removes the section.
  Return().SetChoice(kSelfEmploymentQuestion, 1);
  EXPECT_EQ(Outline("Lloyds"), "") << "answered No";
}

// Tax deducted from trading income travels with the deductions when it is
// above 0; its own elements stay empty or absent.
TEST_F(BusinessSectionsTest, TaxDeductedFromTradingIncomeJoinsTheDeductions) {
  struct Case {
    double deductions, fromTrading;
    // The sum as the document prints it. In the case of two zeros no amount element is expected at
    // all.
    std::string written;
  };
  // 1,000 + 250 gives 1,250. A negative 250 is ignored and does not reduce the 1,000, and 250
  // without other deductions is still written under the deductions element.
  const std::vector<Case> cases = {
      {1000.00, 250.00, "1250.00"}, {1000.00, -250.00, "1000.00"}, {0, 250.00, "250.00"}, {0, 0, ""}};
  TSingleGroup& self = NewSelfEmployment();
  TSingleGroup& partnership = NewPartnership();
  for (const Case& c : cases) {
    self.SetNumber(78, Pounds(c.deductions));
    self.SetNumber(79, Pounds(c.fromTrading));
    // The partnership page holds the same pair in numbers 26 and 27, and its sum goes to
    // ShareOfCIS25Deductions under the same rule.
    partnership.SetNumber(26, Pounds(c.deductions));
    partnership.SetNumber(27, Pounds(c.fromTrading));
    const std::string value = c.written.empty() ? "" : "  DeductionsOnAccountOfTax: " + c.written + "\n";
    // The Subcontractors container is written even without an amount in it, so the zero case
    // expects the bare name.
    EXPECT_EQ(Outline("Subcontractors"), "Subcontractors\n" + value) << c.fromTrading;
    EXPECT_EQ(Outline("TaxDeductedFromTradingIncome"), "TaxDeductedFromTradingIncome\n");
    const std::string cis = Outline("Partnership");
    EXPECT_EQ(cis.find("ShareOfTaxDeducted"), std::string::npos);
    if (c.written.empty()) {
      EXPECT_EQ(cis.find("ShareOfCIS25Deductions"), std::string::npos);
    } else {
      EXPECT_NE(cis.find("  ShareOfCIS25Deductions: " + c.written + "\n"), std::string::npos) << c.fromTrading;
    }
  }
}

TEST_F(BusinessSectionsTest, AShortPartnershipLayout) {
  // Choice 11 is left unset, which gives the short layout. No calculation runs to set it from the
  // entries, so the full-page fields filled below do not switch the layout.
  TSingleGroup& page = NewPartnership();
  page.SetText(0, "12345");
  // A loss is written with its sign.
  page.SetNumber(4, Pounds(-500));
  page.SetNumber(23, Pounds(20));
  page.SetNumber(29, Pounds(7));  // full layout only
  // The start of a basis period, also for the full layout only: neither this date nor the 7 of
  // number 29 appears in the first outline.
  page.SetNumber(71, DayCountOfDate(2002, 4, 6) * kAmountScale);
  page.SetNumber(28, Pounds(30));
  EXPECT_EQ(Sections(),
            "Partnerships\n"
            "  Partnership\n"
            "    PartnershipRefNumber: 12345\n"
            "    YourShareOfTheProfitOrLoss: -500.00\n"
            "    TaxedIncomeLiableAt20: 20.00\n"
            "    TotalOfBoxes: 30.00\n");
  // The same page in the full layout now shows both of the fields held back before, without any
  // other change to it.
  page.SetChoice(11, 1);
  EXPECT_EQ(Outline("IncomeFromForeignSavingsEtc"), "IncomeFromForeignSavingsEtc\n  AdjustmentToIncome: 7.00\n");
  EXPECT_NE(Outline("Partnership").find("  UntaxedIncomeBasisPeriodBegins: 2002-04-06\n"), std::string::npos);
}

// Each section's additional information keeps its own number of lines of
// 110 characters; a text of blanks writes none.
TEST_F(BusinessSectionsTest, AdditionalInformationLines) {
  TSingleGroup& self = NewSelfEmployment();
  TSingleGroup& partnership = NewPartnership();
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  Lloyds().SetNumber(0, Pounds(1));
  // 2,750 characters without a blank, which would fill 25 lines, more than any of the three
  // sections keeps. With no blanks to break at, each line is cut at exactly 110.
  const std::string text(110 * 25, 'x');
  self.SetText(7, text);
  Lloyds().SetText(0, text);
  partnership.SetText(2, text);
  // Counts the lines written for a section. A section without an AdditionalInformation element and
  // one with an empty element both give 0.
  const auto lines = [this](std::string_view section) {
    const TXmlNode* information = Find(section)->FindNode("AdditionalInformation", false);
    return information != nullptr ? information->ChildCount() : 0;
  };
  EXPECT_EQ(lines("SelfEmployment"), 10);
  EXPECT_EQ(lines("Lloyds"), 20);
  EXPECT_EQ(lines("Partnership"), 20);
  // No address is filled in, so the first Line in the sections belongs to the additional
  // information and not to an address.
  EXPECT_EQ(Outline("Line"), "Line: " + std::string(110, 'x') + "\n");
  self.SetText(7, "   ");
  EXPECT_EQ(lines("SelfEmployment"), 0);
}

// Every amount, date and text of a page holds a value of its own; each
// element written must carry the box the paper return puts under it, named
// by its label in moduledata (fields::SA103::kBox3_24 is box 3.24), not by
// the writer's own field numbers. A field read from a neighbouring box shows
// as a wrong value, an element the table lacks as an unexpected one.
class BusinessFieldsTest : public BusinessSectionsTest {
 protected:
  using Rows = ret2003test::FilingRows;

  // One more than the index, so that field 0 also gets an amount other than 0 and is written.
  // Field 79, for example, is expected as 80.00.
  static std::string N(std::int32_t field) { return std::to_string(field + 1) + ".00"; }
  static std::string S(std::int32_t field) { return "T" + std::to_string(field); }
  // A date field of its own for every index: 1960, month 1 + field / 28,
  // day 1 + field % 28.
  static std::string D(std::int32_t field) {
    char text[20];  // room for any int32 field, not just the dates used
    // The day never passes 28, so it exists in each month. Index 97 gives 97 / 28 = 3 and 97 % 28
    // = 13, which is 1960-04-14. The month stays valid for indexes below 336.
    std::snprintf(text, sizeof text, "1960-%02d-%02d", 1 + field / 28, 1 + field % 28);
    return text;
  }

  // Gives each number and text of the page a value made from its own index; choices are left as
  // they are. A caller has to name the date fields, as the page does not tell them apart from
  // amounts here.
  static void Fill(TSingleGroup& page, std::initializer_list<std::int32_t> dates) {
    // Amounts go in first, and the date fields are then overwritten. In the other order the small
    // amounts would replace the dates.
    for (std::int32_t field = 0; field < page.GetNumberCount(); ++field) page.SetNumber(field, Pounds(field + 1));
    for (std::int32_t field : dates) {
      // The same month and day formula as in D, stored as a scaled day count. The two must change
      // together, or each date row fails.
      page.SetNumber(field, DayCountOfDate(1960, 1 + field / 28, 1 + field % 28) * kAmountScale);
    }
    for (std::int32_t field = 0; field < page.GetTextCount(); ++field) page.SetText(field, S(field));
  }

  // Rows are paths below the section, which is itself not part of them. Where an element repeats,
  // "#2" names the second one, as with the address lines.
  void ExpectEveryValue(std::string_view section, const Rows& rows) {
    const TXmlNode* node = Find(section);
    // ASSERT leaves this function at once, so a missing section is reported and the null node is
    // not read.
    ASSERT_NE(node, nullptr) << section;
    ret2003test::ExpectValues(*node, rows);
  }

  // (element, field) pairs of amounts under one path.
  static void AddAmounts(Rows& rows, const std::string& path,
                         std::initializer_list<std::pair<std::string_view, std::int32_t>> amounts) {
    // The path is joined on without a separator, so it must be empty or end with a slash. A name
    // may itself hold further steps, as "UKbanksEtcNet/Net" does.
    for (const auto& [name, field] : amounts) rows.emplace_back(path + std::string(name), N(field));
  }
};

TEST_F(BusinessFieldsTest, SelfEmployment) {
  // The boxes listed here as dates must be expected below with D. Leaving one out of this list
  // would store an amount where the writer takes a day count.
  Fill(NewSelfEmployment(), {fields::SA103::kBox3_4, fields::SA103::kBox3_5, fields::SA103::kBox3_7,
                             fields::SA103::kBox3_8, fields::SA103::kBox3_74, fields::SA103::kBox3_75});
  const std::string se = "SelfEmployment/";
  const std::string details = se + "BusinessDetails/";
  // The Class 4 block is expected because Fill also puts an amount into the contributions box. The
  // deductions row is a sum of two fields, so it is written out instead of using N.
  Rows rows = {
      {details + "NameOfBusiness", S(fields::SA103::kBox3_1Text)},
      {details + "Description", S(fields::SA103::kBox3_2Text)},
      {details + "Address/Line", S(fields::SA103::kBox3_3Text)},
      {details + "Address/Line#2", S(fields::SA103::kBusinessAddressSecondLineText)},
      {details + "Address/Line#3", S(fields::SA103::kBusinessAddressThirdLineText)},
      {details + "Address/ShortLine", S(fields::SA103::kBusinessAddressFourthLineText)},
      {details + "Address/PostCode", S(fields::SA103::kBusinessPostcodeText)},
      {details + "AccountingPeriodStart", D(fields::SA103::kBox3_4)},
      {details + "AccountingPeriodEnd", D(fields::SA103::kBox3_5)},
      {details + "DateOfCommencement", D(fields::SA103::kBox3_7)},
      {details + "DateOfCessation", D(fields::SA103::kBox3_8)},
      {se + "AdjustmentsForTaxableProfitOrLoss/BasisPeriodBegins", D(fields::SA103::kBox3_74)},
      {se + "AdjustmentsForTaxableProfitOrLoss/BasisPeriodEnds", D(fields::SA103::kBox3_75)},
      {se + "Class4NIC/AdjToProfitChargeableToNIC", N(fields::SA103::kBox3_95)},
      {se + "Class4NIC/Class4NICdue", N(fields::SA103::kBox3_96)},
      {se + "Subcontractors/DeductionsOnAccountOfTax", "159.00"},  // 79.00 + 80.00
      {se + "AdditionalInformation/Line", S(fields::SA103::kAdditionalInformationAboutThisBusinessAsText)},
  };
  // Allowances and balancing charges alternate, even boxes for the first and odd for the second,
  // down to their totals in 3.22 and 3.23.
  AddAmounts(rows, se + "CapitalAllowancesSummary/",
             {{"Cars", fields::SA103::kBox3_14},
              {"BalancingChargesForCars", fields::SA103::kBox3_15},
              {"PlantAndMachinery", fields::SA103::kBox3_16},
              {"BalancingChargesForPlantAndMachinery", fields::SA103::kBox3_17},
              {"BuildingsAllowance", fields::SA103::kBox3_18},
              {"BalancingChargesForBuildingsAllowance", fields::SA103::kBox3_19},
              {"OtherCapitalAllowances", fields::SA103::kBox3_20},
              {"BalancingChargesForOtherCapitalAllowances", fields::SA103::kBox3_21},
              {"TotalAllowances", fields::SA103::kBox3_22},
              {"TotalBalancingCharges", fields::SA103::kBox3_23}});
  // The three-line accounts are written beside the full ones when both are filled in.
  // NetProfitOrLoss occurs in each block from a different box, 3.26 here and 3.65 below, and only
  // the path tells them apart.
  AddAmounts(rows, se + "TurnoverBelowLimit/",
             {{"Turnover", fields::SA103::kBox3_24},
              {"Expenses", fields::SA103::kBox3_25},
              {"NetProfitOrLoss", fields::SA103::kBox3_26}});
  // The disallowable boxes come first, then the expenses they belong to. The distance is 16 up to
  // direct costs (3.32 and 3.48) and 18 from employee costs on (3.33 and 3.51), because gross
  // profit and other income, 3.49 and 3.50, have no disallowable part.
  AddAmounts(rows, se + "IncomeAndExpenses/",
             {{"SalesBusinessIncome", fields::SA103::kBox3_29},
              {"DisallowableCostOfSales", fields::SA103::kBox3_30},
              {"DisallowableSubContractorCosts", fields::SA103::kBox3_31},
              {"DisallowableDirectCosts", fields::SA103::kBox3_32},
              {"DisallowableEmployeeCosts", fields::SA103::kBox3_33},
              {"DisallowablePremisesCosts", fields::SA103::kBox3_34},
              {"DisallowableRepairs", fields::SA103::kBox3_35},
              {"DisallowableAdministrative", fields::SA103::kBox3_36},
              {"DisallowableMotorExpenses", fields::SA103::kBox3_37},
              {"DisallowableTravel", fields::SA103::kBox3_38},
              {"DisallowableAdvertising", fields::SA103::kBox3_39},
              {"DisallowableLegal", fields::SA103::kBox3_40},
              {"DisallowableBadDebts", fields::SA103::kBox3_41},
              {"DisallowableInterest", fields::SA103::kBox3_42},
              {"DisallowableFinanceCharges", fields::SA103::kBox3_43},
              {"DisallowableDepreciation", fields::SA103::kBox3_44},
              {"DisallowableExpenses", fields::SA103::kBox3_45},
              {"CostOfSales", fields::SA103::kBox3_46},
              {"SubcontractorCosts", fields::SA103::kBox3_47},
              {"DirectCosts", fields::SA103::kBox3_48},
              {"GrossProfitLoss", fields::SA103::kBox3_49},
              {"OtherIncomeProfits", fields::SA103::kBox3_50},
              {"EmployeeCosts", fields::SA103::kBox3_51},
              {"PremisesCosts", fields::SA103::kBox3_52},
              {"Repairs", fields::SA103::kBox3_53},
              {"GeneralAdministrativeExpenses", fields::SA103::kBox3_54},
              {"MotorExpenses", fields::SA103::kBox3_55},
              {"Travel", fields::SA103::kBox3_56},
              {"AdvertisingEtc", fields::SA103::kBox3_57},
              {"LegalCosts", fields::SA103::kBox3_58},
              {"BadDebts", fields::SA103::kBox3_59},
              {"Interest", fields::SA103::kBox3_60},
              {"FinanceCharges", fields::SA103::kBox3_61},
              {"DepreciationEtc", fields::SA103::kBox3_62},
              {"OtherExpenses", fields::SA103::kBox3_63},
              {"TotalExpenses", fields::SA103::kBox3_64},
              {"NetProfitOrLoss", fields::SA103::kBox3_65}});
  // DisallowableExpenses is box 3.66 here, while the element of that name under IncomeAndExpenses
  // is box 3.45.
  AddAmounts(rows, se + "TaxAdjustments/",
             {{"DisallowableExpenses", fields::SA103::kBox3_66},
              {"PersonalUse", fields::SA103::kBox3_67},
              {"BalancingCharge", fields::SA103::kBox3_68},
              {"TotalAdditionsToNetProfit", fields::SA103::kBox3_69},
              {"CapitalAllowances", fields::SA103::kBox3_70},
              {"Deductions", fields::SA103::kBox3_71},
              {"DeductionsFromNetProfit", fields::SA103::kBox3_72},
              {"NetProfitLoss", fields::SA103::kBox3_73}});
  // The two dates of this block, boxes 3.74 and 3.75, are among the rows above, so the amounts
  // start at 3.76.
  AddAmounts(rows, se + "AdjustmentsForTaxableProfitOrLoss/",
             {{"ProfitFromOtherBoxes", fields::SA103::kBox3_76},
              {"Adjustment", fields::SA103::kBox3_77},
              {"OverlapProfitBroughtForward", fields::SA103::kBox3_78},
              {"ReliefUsedThisYear", fields::SA103::kBox3_79},
              {"OverlapProfitCarriedForward", fields::SA103::kBox3_80},
              {"FarmersAveraging", fields::SA103::kBox3_81},
              {"ChangeOfBasis", fields::SA103::kBox3_82},
              {"NetProfit", fields::SA103::kBox3_83},
              {"AllowableLoss", fields::SA103::kBox3_84},
              {"LossOffsetAgainstOtherIncome", fields::SA103::kBox3_85},
              {"LossToCarryBack", fields::SA103::kBox3_86},
              {"LossToCarryForward", fields::SA103::kBox3_87},
              {"LossesBroughtForward", fields::SA103::kBox3_88},
              {"LossesUsed", fields::SA103::kBox3_89},
              {"TaxableProfitAfterBroughtForward", fields::SA103::kBox3_90},
              {"AnyOtherBusinessIncome", fields::SA103::kBox3_91},
              {"TotalTaxableProfits", fields::SA103::kBox3_92}});
  const std::string sheet = se + "SummaryOfBalanceSheet/";
  AddAmounts(rows, sheet + "Assets/",
             {{"PlantMachineryAndMotorVehicles", fields::SA103::kBox3_99},
              {"OtherFixedAssets", fields::SA103::kBox3_100},
              {"StockAndWorkInProgress", fields::SA103::kBox3_101},
              {"DebtorsPrepaymentsEtc", fields::SA103::kBox3_102},
              {"BankEtcBalances", fields::SA103::kBox3_103},
              {"CashInHand", fields::SA103::kBox3_104},
              {"TotalAssets", fields::SA103::kBox3_105}});
  AddAmounts(rows, sheet + "Liabilities/",
             {{"TradeCreditorsAndAccruals", fields::SA103::kBox3_106},
              {"LoansAndOverdrawnBankAccounts", fields::SA103::kBox3_107},
              {"OtherLiabilities", fields::SA103::kBox3_108},
              {"TotalLiabilities", fields::SA103::kBox3_109}});
  // Box 3.110 stands directly under the balance sheet, outside the three containers around it.
  AddAmounts(rows, sheet, {{"NetBusinessAssets", fields::SA103::kBox3_110}});
  // NetProfitLoss is box 3.112 in this container and box 3.73 under TaxAdjustments.
  AddAmounts(rows, sheet + "CapitalAccount/",
             {{"BalanceAtStartOfPeriod", fields::SA103::kBox3_111},
              {"NetProfitLoss", fields::SA103::kBox3_112},
              {"CapitalIntroduced", fields::SA103::kBox3_113},
              {"Drawings", fields::SA103::kBox3_114},
              {"CapitalAccountBalanceAtEndOfPeriod", fields::SA103::kBox3_115}});
  ExpectEveryValue("SelfEmployments", rows);
}

TEST_F(BusinessFieldsTest, Lloyds) {
  // No field of this page is expected as a date, so the list is empty and each number gets an
  // amount.
  Fill(Lloyds(), {});
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  const std::string funds = "IncomeFromPersonalFunds/";
  const std::string interest = funds + "UKinterest/";
  const std::string dividends = funds + "UKdividendsLastYear/";
  const std::string stock = funds + "StockDividendsEtc/";
  const std::string foreign = funds + "ForeignSourceIncome/";
  // Lloyds is the section itself, without a container of copies around it, so these paths start
  // directly below it.
  Rows rows = {
      {"Class4NIC/AdjToProfitChargeableToNIC", N(fields::SA103L::kBox3L_93)},
      {"Class4NIC/Class4NICdue", N(fields::SA103L::kBox3L_94)},
      {"AdditionalInformation/Line", S(fields::SA103L::kAdditionalInformationAboutYourLloydsUnderwritingText)}};
  // National savings keep net and tax in boxes 3L.5A and 3L.5B and the gross in 3L.5; the other
  // groups run through three consecutive numbers.
  AddAmounts(rows, interest,
             {{"UKbanksEtcGross", fields::SA103L::kBox3L_1},
              {"UKbanksEtcNet/Net", fields::SA103L::kBox3L_2},
              {"UKbanksEtcNet/Tax", fields::SA103L::kBox3L_3},
              {"UKbanksEtcNet/Gross", fields::SA103L::kBox3L_4},
              {"NationalSavings/Net", fields::SA103L::kBox3L_5A},
              {"NationalSavings/Tax", fields::SA103L::kBox3L_5B},
              {"NationalSavings/Gross", fields::SA103L::kBox3L_5},
              {"UKauthorisedUnitTrusts/Net", fields::SA103L::kBox3L_6},
              {"UKauthorisedUnitTrusts/Tax", fields::SA103L::kBox3L_7},
              {"UKauthorisedUnitTrusts/Gross", fields::SA103L::kBox3L_8},
              {"OtherIncomeFromUKsavingsEtc/Net", fields::SA103L::kBox3L_9},
              {"OtherIncomeFromUKsavingsEtc/Tax", fields::SA103L::kBox3L_10},
              {"OtherIncomeFromUKsavingsEtc/Gross", fields::SA103L::kBox3L_11},
              {"TotalUKtax", fields::SA103L::kBox3L_12},
              {"TotalUKinterestBeforeAccruedIncomeShare", fields::SA103L::kBox3L_13},
              {"AccruedIncomeScheme/Positive", fields::SA103L::kBox3L_14},
              {"AccruedIncomeScheme/Negative", fields::SA103L::kBox3L_15},
              {"AccruedIncomeScheme/Aggregate", fields::SA103L::kBox3L_16},
              {"TotalUKinterest", fields::SA103L::kBox3L_17}});
  AddAmounts(rows, dividends,
             {{"DividendsDistributionsFromUKcompanies/Net", fields::SA103L::kBox3L_18},
              {"DividendsDistributionsFromUKcompanies/Tax", fields::SA103L::kBox3L_19},
              {"DividendsDistributionsFromUKcompanies/Gross", fields::SA103L::kBox3L_20},
              {"DividendsDistributionsFromUKauthorisedUnitTrusts/Net", fields::SA103L::kBox3L_21},
              {"DividendsDistributionsFromUKauthorisedUnitTrusts/Tax", fields::SA103L::kBox3L_22},
              {"DividendsDistributionsFromUKauthorisedUnitTrusts/Gross", fields::SA103L::kBox3L_23},
              {"TotalTaxCredit", fields::SA103L::kBox3L_24},
              {"TotalDividendsDistributionsPlusCredit", fields::SA103L::kBox3L_25}});
  // The non-qualifying distributions have a tax and a gross but no net, so the boxes go from 3L.28
  // straight to 3L.36.
  AddAmounts(rows, stock,
             {{"UKcompanies/Net", fields::SA103L::kBox3L_26},
              {"UKcompanies/Tax", fields::SA103L::kBox3L_27},
              {"UKcompanies/Gross", fields::SA103L::kBox3L_28},
              {"NonQualifyingDistributions/Tax", fields::SA103L::kBox3L_36},
              {"NonQualifyingDistributions/Gross", fields::SA103L::kBox3L_37},
              {"TotalNotionalIncomeTax", fields::SA103L::kBox3L_38},
              {"TotalDividendsPlusNotionalIncomeTax", fields::SA103L::kBox3L_39}});
  // TotalUKtax is box 3L.53 here and box 3L.12 under the UK interest, so a mix-up of the two
  // totals shows as a wrong value.
  AddAmounts(rows, foreign,
             {{"NonUKinterest/Net", fields::SA103L::kBox3L_40},
              {"NonUKinterest/ForeignTax", fields::SA103L::kBox3L_41},
              {"NonUKinterest/UKtax", fields::SA103L::kBox3L_42},
              {"NonUKinterest/Gross", fields::SA103L::kBox3L_43},
              {"OtherForeignIncome/Net", fields::SA103L::kBox3L_44},
              {"OtherForeignIncome/ForeignTax", fields::SA103L::kBox3L_45},
              {"OtherForeignIncome/UKtax", fields::SA103L::kBox3L_46},
              {"OtherForeignIncome/Gross", fields::SA103L::kBox3L_47},
              {"DividendsFromOverseas/Net", fields::SA103L::kBox3L_48},
              {"DividendsFromOverseas/ForeignTax", fields::SA103L::kBox3L_49},
              {"DividendsFromOverseas/UKtax", fields::SA103L::kBox3L_50},
              {"DividendsFromOverseas/Gross", fields::SA103L::kBox3L_51},
              {"TotalForeignTax", fields::SA103L::kBox3L_52},
              {"TotalUKtax", fields::SA103L::kBox3L_53},
              {"TotalNonUKincomeGross", fields::SA103L::kBox3L_54},
              {"TotalIncomeFromPersonalFunds", fields::SA103L::kBox3L_55}});
  // SyndicateForeignTax is box 3L.58B among the receipts and box 3L.76 in the foreign tax block.
  AddAmounts(rows, "OtherReceipts/",
             {{"RefundsOfSpecialContributions", fields::SA103L::kBox3L_56},
              {"CompensationReceipts", fields::SA103L::kBox3L_57},
              {"OtherLloydsNonSyndicateIncome", fields::SA103L::kBox3L_58},
              {"SyndicateProfit", fields::SA103L::kBox3L_58A},
              {"SyndicateForeignTax", fields::SA103L::kBox3L_58B},
              {"NetWithdrawalReleaseFromSRF", fields::SA103L::kBox3L_58C},
              {"StopLossRecoveries", fields::SA103L::kBox3L_58D},
              {"PaymentOfForeignTaxEtc", fields::SA103L::kBox3L_58E},
              {"TotalOtherLloydsReceipts", fields::SA103L::kBox3L_59},
              {"TotalLloydsIncoming", fields::SA103L::kBox3L_60}});
  AddAmounts(rows, "OutgoingsAndSyndicateLosses/",
             {{"StopLossPremiums", fields::SA103L::kBox3L_61},
              {"BankGuaranteeLetterOfCreditFees", fields::SA103L::kBox3L_62},
              {"AggregateSyndicateLoss", fields::SA103L::kBox3L_63},
              {"LloydsMembersExpenses", fields::SA103L::kBox3L_64},
              {"PersonalQuotaShare", fields::SA103L::kBox3L_66},
              {"EstateProtectionPlan", fields::SA103L::kBox3L_67},
              {"InterestOnLoansToFundUnderwriting", fields::SA103L::kBox3L_68},
              {"NetTransferToSRF", fields::SA103L::kBox3L_68A},
              {"MembersAgentSalaryEtcCommission", fields::SA103L::kBox3L_69},
              {"AccountancyFees", fields::SA103L::kBox3L_70},
              {"OtherLloydsExpenses", fields::SA103L::kBox3L_71},
              {"TotalNonSyndicateExpenses", fields::SA103L::kBox3L_72}});
  AddAmounts(rows, "LloydsForeignTax/",
             {{"ForeignTaxOnPersonalIncome", fields::SA103L::kBox3L_73},
              {"USfederalIncomeTax", fields::SA103L::kBox3L_74},
              {"CanadaFederalIncomeTax", fields::SA103L::kBox3L_75},
              {"SyndicateForeignTax", fields::SA103L::kBox3L_76},
              {"AdditionalForeignTax", fields::SA103L::kBox3L_77},
              {"LloydsForeignTaxPool", fields::SA103L::kBox3L_78},
              {"RefundOfForeignTax", fields::SA103L::kBox3L_79}});
  // The box order differs from the field order on this part of the page; the next test fixes the
  // order in which the elements are written.
  AddAmounts(rows, "SummaryOfLloydsProfitAndLosses/",
             {{"NetLossBeforeForeignTax", fields::SA103L::kBox3L_82},
              {"LossIfForeignTaxClaimedAsADeduction", fields::SA103L::kBox3L_83},
              {"Loss", fields::SA103L::kBox3L_84},
              {"LossOffsetAgainstOtherIncome", fields::SA103L::kBox3L_85},
              {"LossToCarryBack", fields::SA103L::kBox3L_86},
              {"LossToCarryForward", fields::SA103L::kBox3L_87},
              {"NetProfit", fields::SA103L::kBox3L_88},
              {"UnusedTradingLossesBroughtForward", fields::SA103L::kBox3L_89},
              {"ProfitIfForeignTaxClaimedAsADeduction", fields::SA103L::kBox3L_90},
              {"TotalTaxableProfitsFromMembership", fields::SA103L::kBox3L_91}});
  ExpectEveryValue("Lloyds", rows);
}

// The profit summary follows the boxes of the page, not its fields.
TEST_F(BusinessFieldsTest, LloydsProfitSummaryInPageOrder) {
  Fill(Lloyds(), {});
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  // Each value is the field index plus one, so 80, 82, 84 come from fields 79, 81 and 83. Losses
  // come before the profit, although field 80, the net profit, lies between the first two.
  // Comparing the whole outline fixes the order of the elements as well as their values.
  EXPECT_EQ(Outline("SummaryOfLloydsProfitAndLosses"),
            "SummaryOfLloydsProfitAndLosses\n"
            "  NetLossBeforeForeignTax: 80.00\n"
            "  LossIfForeignTaxClaimedAsADeduction: 82.00\n"
            "  Loss: 84.00\n"
            "  LossOffsetAgainstOtherIncome: 86.00\n"
            "  LossToCarryBack: 87.00\n"
            "  LossToCarryForward: 88.00\n"
            "  NetProfit: 81.00\n"
            "  UnusedTradingLossesBroughtForward: 83.00\n"
            "  ProfitIfForeignTaxClaimedAsADeduction: 85.00\n"
            "  TotalTaxableProfitsFromMembership: 89.00\n");
}

TEST_F(BusinessFieldsTest, FullPartnership) {
  TSingleGroup& page = NewPartnership();
  Fill(page, {fields::SA104::kBox4_3, fields::SA104::kBox4_4, fields::SA104::kBox4_5, fields::SA104::kBox4_6,
              fields::SA104::kBox4_26, fields::SA104::kBox4_27});
  // Fill leaves choices alone, so the full layout has to be asked for here; the short one would
  // leave out elements expected below.
  page.SetChoice(11, 1);
  const std::string p = "Partnership/";
  // Ref number, trade and dates stand directly under the copy. The CIS25 row is the sum of fields
  // 26 and 27 and is given as a literal, since N knows only one field.
  Rows rows = {
      {p + "PartnershipRefNumber", S(fields::SA104::kBox4_1Text)},
      {p + "Trade", S(fields::SA104::kBox4_2Text)},
      {p + "DateStartedAsPartner", D(fields::SA104::kBox4_3)},
      {p + "DateStoppedAsPartner", D(fields::SA104::kBox4_4)},
      {p + "PeriodBegins", D(fields::SA104::kBox4_5)},
      {p + "PeriodEnds", D(fields::SA104::kBox4_6)},
      {p + "Class4NIC/AdjToProfitChargeableToNIC", N(fields::SA104::kBox4_24)},
      {p + "Class4NIC/Class4NICdue", N(fields::SA104::kBox4_25)},
      {p + "UntaxedIncomeBasisPeriodBegins", D(fields::SA104::kBox4_26)},
      {p + "UntaxedIncomeBasisPeriodEnds", D(fields::SA104::kBox4_27)},
      {p + "ShareOfCIS25Deductions", "55.00"},  // 27.00 + 28.00
      {p + "AdditionalInformation/Line", S(fields::SA104::kAdditionalInformationAboutThisPartnershipAsText)},
  };
  // The taxed income at 10 and at 20 per cent has the same three steps, share, foreign tax and
  // result, in boxes 4.68A to 4.70A and 4.68 to 4.70. Their fields are separate, so a swapped rate
  // shows.
  AddAmounts(rows, p,
             {{"YourShareOfTheProfitOrLoss", fields::SA104::kBox4_7},
              {"AdjustmentToArriveAtProfitOrLoss", fields::SA104::kBox4_8},
              {"OverlapBroughtForward", fields::SA104::kBox4_9},
              {"OverlapUsed", fields::SA104::kBox4_10},
              {"OverlapCarriedForward", fields::SA104::kBox4_11},
              {"FarmersAveraging", fields::SA104::kBox4_12},
              {"ChangeOfBasisAdjustment", fields::SA104::kBox4_12A},
              {"NetProfit", fields::SA104::kBox4_13},
              {"AllowableLoss", fields::SA104::kBox4_14},
              {"LossOffsetAgainstOtherIncome", fields::SA104::kBox4_15},
              {"LossToCarryBack", fields::SA104::kBox4_16},
              {"LossToCarryForward", fields::SA104::kBox4_17},
              {"LossesBroughtForward", fields::SA104::kBox4_18},
              {"LossesBroughtForwardUsedThisYear", fields::SA104::kBox4_19},
              {"TaxableProfit", fields::SA104::kBox4_20},
              {"AddAmountsNotIncludedInThePartnershipAccounts", fields::SA104::kBox4_21},
              {"TotalTaxableProfits", fields::SA104::kBox4_22},
              {"ShareOfTaxedIncomeLiableAt10", fields::SA104::kBox4_68A},
              {"ForeignTax", fields::SA104::kBox4_69A},
              {"TaxedIncomeLiableAt10", fields::SA104::kBox4_70A},
              {"ShareOfTaxedIncomeLiableAt20", fields::SA104::kBox4_68},
              {"ForeignTaxDeductedOnIncomeAbove", fields::SA104::kBox4_69},
              {"TaxedIncomeLiableAt20", fields::SA104::kBox4_70},
              {"ShareOfOtherTaxedIncome", fields::SA104::kBox4_71},
              {"ForeignTaxDeductedOnIncomeWithinPreviousBox", fields::SA104::kBox4_72},
              {"ShareOfOtherTaxedAndUntaxedIncome", fields::SA104::kBox4_73},
              {"ShareOfIncomeTax", fields::SA104::kBox4_74},
              {"ShareOfTaxCredits", fields::SA104::kBox4_76},
              {"TotalOfBoxes", fields::SA104::kBox4_77},
              {"ShareOfNotionalIncomeTax", fields::SA104::kBox4_78}});
  AddAmounts(rows, p + "IncomeFromUKsavings/",
             {{"AllocatedShareOfIncome", fields::SA104::kBox4_28},
              {"AdjustmentToIncome", fields::SA104::kBox4_29},
              {"AdjustedIncomeForBasisPeriod", fields::SA104::kBox4_30}});
  // AdjustmentToIncome occurs in five of the containers below the copy, each time from another
  // box: 4.29, 4.32, 4.39, 4.46 and 4.52.
  AddAmounts(rows, p + "IncomeFromForeignSavingsEtc/",
             {{"AllocatedIncome", fields::SA104::kBox4_31},
              {"AdjustmentToIncome", fields::SA104::kBox4_32},
              {"TotalForeignTax", fields::SA104::kBox4_33},
              {"AdjustedIncomeForBasisPeriod", fields::SA104::kBox4_34},
              {"UntaxedIncomeLiableAt20", fields::SA104::kBox4_35}});
  AddAmounts(rows, p + "OtherUntaxedUKincome/",
             {{"AllocatedLoss", fields::SA104::kBox4_36},
              {"AllocatedIncome", fields::SA104::kBox4_37},
              {"AdjustmentToLoss", fields::SA104::kBox4_38},
              {"AdjustmentToIncome", fields::SA104::kBox4_39},
              {"LossBroughtForward", fields::SA104::kBox4_40},
              {"LossCarriedForward", fields::SA104::kBox4_41},
              {"TaxableProfit", fields::SA104::kBox4_42}});
  // The names match the UK block above, with TotalForeignTax added as box 4.48. That moves the
  // loss carried forward to six boxes after the allocated loss (4.43 to 4.49), against five in the
  // UK block (4.36 to 4.41).
  AddAmounts(rows, p + "OtherUntaxedForeignIncome/",
             {{"AllocatedLoss", fields::SA104::kBox4_43},
              {"AllocatedIncome", fields::SA104::kBox4_44},
              {"AdjustmentToLoss", fields::SA104::kBox4_45},
              {"AdjustmentToIncome", fields::SA104::kBox4_46},
              {"LossBroughtForward", fields::SA104::kBox4_47},
              {"TotalForeignTax", fields::SA104::kBox4_48},
              {"LossCarriedForward", fields::SA104::kBox4_49},
              {"TaxableProfit", fields::SA104::kBox4_50}});
  AddAmounts(rows, p + "IncomeFromOffshoreFunds/",
             {{"AllocatedIncome", fields::SA104::kBox4_51},
              {"AdjustmentToIncome", fields::SA104::kBox4_52},
              {"TotalForeignTax", fields::SA104::kBox4_53},
              {"TaxableProfit", fields::SA104::kBox4_54}});
  // TaxableProfit is box 4.59 here; the same name stands directly under the copy for box 4.20 and
  // in three other containers.
  AddAmounts(rows, p + "IncomeFromUKlandProperty/",
             {{"AllocatedProfitOrLoss", fields::SA104::kBox4_55},
              {"AdjustmentToProfitLoss", fields::SA104::kBox4_56},
              {"LossBroughtForward", fields::SA104::kBox4_57A},
              {"LossOffset", fields::SA104::kBox4_57B},
              {"LossCarriedForward", fields::SA104::kBox4_58},
              {"TaxableProfit", fields::SA104::kBox4_59},
              {"AllocatedLossFurnishedHolidayLet", fields::SA104::kBox4_60},
              {"LossToSetAgainstOtherIncome", fields::SA104::kBox4_61},
              {"LossToCarryBack", fields::SA104::kBox4_62},
              {"LossToSetOffAgainstOtherProperty", fields::SA104::kBox4_63},
              {"OverlapReliefBF", fields::SA104::kBox4_64},
              {"OverlapReliefUsed", fields::SA104::kBox4_65},
              {"OverlapProfitCF", fields::SA104::kBox4_66},
              {"UntaxedIncomeFromThisBusiness", fields::SA104::kBox4_67}});
  ExpectEveryValue("Partnerships", rows);
}

}  // namespace
