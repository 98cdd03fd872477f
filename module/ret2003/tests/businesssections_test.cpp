// The self-employment, Lloyd's and partnership sections of the filing
// document, read back from the written document.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/daycount.h"
#include "framework/module/xmldocumentparameters.h"
#include "framework/stream.h"
#include "framework/xml/xmlparser.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/filingdocument.h"
#include "module/ret2003/tests/filingtree.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

using ret2003test::AppendOutline;

constexpr std::uint8_t kYes = 2;
constexpr std::int32_t kSelfEmploymentQuestion = 6;
constexpr std::int32_t kSelfEmploymentPages = 7;
constexpr std::int32_t kPartnershipPages = 9;

Amount NoMark(const TRet2003Forms&, const T2003TaxConstants&) { return 0; }

constexpr Amount Pounds(double value) { return static_cast<Amount>(value * kAmountScale + (value < 0 ? -0.5 : 0.5)); }

class BusinessSectionsTest : public ::testing::Test {
 protected:
  const TRet2003Forms& Forms() { return fixture.client->Forms(); }
  TSingleGroup& Return() { return *Forms().SA100; }
  TSingleGroup& Lloyds() { return *Forms().SA103L; }
  static TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }
  TSingleGroup& NewSelfEmployment() {
    Return().SetChoice(kSelfEmploymentPages, 1);
    return NewCopy(*Forms().SA103);
  }
  TSingleGroup& NewPartnership() {
    Return().SetChoice(kPartnershipPages, 1);
    return NewCopy(*Forms().SA104);
  }

  // The SA100 element of the written document.
  TXmlNode& Document() {
    TXMLDocumentParameters parameters;
    std::unique_ptr<TMemoryStream> stream =
        PrepareFilingDocument({Forms(), ModuleTaxConstants(), NoMark}, parameters);
    stream->SetPosition(0);
    parser.LoadFromStream(*stream);
    TXmlNode* main = parser.DocumentElement()->FindNode("MainReturn", false);
    EXPECT_NE(main, nullptr);
    return *main->Parent();
  }

  // The outline of every section after MainReturn.
  std::string Sections() {
    TXmlNode& sa100 = Document();
    std::string out;
    for (int i = 0; i < sa100.ChildCount(); ++i) {
      const TXmlNode& section = *sa100.Children().Items(i);
      if (section.Name() != "MainReturn") AppendOutline(section, 0, out);
    }
    return out;
  }

  // The first element of the name in the sections after MainReturn.
  TXmlNode* Find(std::string_view name) {
    TXmlNode& sa100 = Document();
    for (int i = 0; i < sa100.ChildCount(); ++i) {
      TXmlNode& section = *sa100.Children().Items(i);
      if (section.Name() == "MainReturn") continue;
      if (TXmlNode* node = section.FindNode(name, true)) return node;
    }
    return nullptr;
  }

  // The outline of that element ("" for none).
  std::string Outline(std::string_view name) {
    std::string out;
    if (const TXmlNode* node = Find(name)) AppendOutline(*node, 0, out);
    return out;
  }

  ret2003test::ReturnClient fixture;
  TXmlParser parser;
};

// The six self-employment containers and flags that every copy writes,
// between the given blocks.
std::string EmptySelfEmployment(const std::string& class4 = {}) {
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
  Return().SetChoice(kPartnershipPages, 1);
  Forms().SA104->DeleteCopy(0);
  Return().SetChoice(kSelfEmploymentPages, 1);
  Forms().SA103->DeleteCopy(0);
  EXPECT_EQ(Sections(), "") << "ticked boxes without copies";
}

TEST_F(BusinessSectionsTest, AnEmptySelfEmploymentCopyIsWrittenWhole) {
  NewSelfEmployment();
  EXPECT_EQ(Sections(), "SelfEmployments\n" + EmptySelfEmployment());
}

// One Class4NIC per document, in the first business in document order that
// has contributions due or the exception ticked.
TEST_F(BusinessSectionsTest, OneClass4BlockUnderTheFirstBusinessThatCallsForIt) {
  TSingleGroup& first = NewSelfEmployment();
  TSingleGroup& second = NewSelfEmployment();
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
  EXPECT_EQ(sections.substr(0, sections.find("Lloyds\n")),
            "SelfEmployments\n" + EmptySelfEmployment(block) + EmptySelfEmployment());
  EXPECT_EQ(sections.find("Class4NIC\n"), sections.rfind("Class4NIC\n"));
}

TEST_F(BusinessSectionsTest, TheClass4BlockFallsToTheNextBusiness) {
  NewSelfEmployment().SetNumber(76, Pounds(40));  // an adjustment alone calls for no block
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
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
  ASSERT_GE(lloyds.size(), block.size());
  EXPECT_EQ(lloyds.substr(lloyds.size() - block.size()), block) << "the block follows the profit summary";
  EXPECT_EQ(lloyds.find("Class4NICdue"), std::string::npos);
  EXPECT_EQ(Outline("Partnership").find("Class4NIC"), std::string::npos);

  Lloyds().SetChoice(0, 0);
  Lloyds().SetNumber(90, 0);
  EXPECT_NE(Outline("Partnership").find("    Class4NICdue: 100.00\n"), std::string::npos);
}

TEST_F(BusinessSectionsTest, LloydsNeedsTheQuestionAnsweredYesAndAnAmount) {
  Lloyds().SetText(0, "notes alone");
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  EXPECT_EQ(Outline("Lloyds"), "") << "no amount";
  Lloyds().SetNumber(90, Pounds(-1));  // a negative amount counts
  EXPECT_NE(Outline("Lloyds"), "");
  Return().SetChoice(kSelfEmploymentQuestion, 1);
  EXPECT_EQ(Outline("Lloyds"), "") << "answered No";
}

// Tax deducted from trading income travels with the deductions when it is
// above 0; its own elements stay empty or absent.
TEST_F(BusinessSectionsTest, TaxDeductedFromTradingIncomeJoinsTheDeductions) {
  struct Case {
    double deductions, fromTrading;
    std::string written;
  };
  const std::vector<Case> cases = {
      {1000.00, 250.00, "1250.00"}, {1000.00, -250.00, "1000.00"}, {0, 250.00, "250.00"}, {0, 0, ""}};
  TSingleGroup& self = NewSelfEmployment();
  TSingleGroup& partnership = NewPartnership();
  for (const Case& c : cases) {
    self.SetNumber(78, Pounds(c.deductions));
    self.SetNumber(79, Pounds(c.fromTrading));
    partnership.SetNumber(26, Pounds(c.deductions));
    partnership.SetNumber(27, Pounds(c.fromTrading));
    const std::string value = c.written.empty() ? "" : "  DeductionsOnAccountOfTax: " + c.written + "\n";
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
  TSingleGroup& page = NewPartnership();
  page.SetText(0, "12345");
  page.SetNumber(4, Pounds(-500));
  page.SetNumber(23, Pounds(20));
  page.SetNumber(29, Pounds(7));  // full layout only
  page.SetNumber(71, DayCountOfDate(2002, 4, 6) * kAmountScale);
  page.SetNumber(28, Pounds(30));
  EXPECT_EQ(Sections(),
            "Partnerships\n"
            "  Partnership\n"
            "    PartnershipRefNumber: 12345\n"
            "    YourShareOfTheProfitOrLoss: -500.00\n"
            "    TaxedIncomeLiableAt20: 20.00\n"
            "    TotalOfBoxes: 30.00\n");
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
  const std::string text(110 * 25, 'x');
  self.SetText(7, text);
  Lloyds().SetText(0, text);
  partnership.SetText(2, text);
  const auto lines = [this](std::string_view section) {
    const TXmlNode* information = Find(section)->FindNode("AdditionalInformation", false);
    return information != nullptr ? information->ChildCount() : 0;
  };
  EXPECT_EQ(lines("SelfEmployment"), 10);
  EXPECT_EQ(lines("Lloyds"), 20);
  EXPECT_EQ(lines("Partnership"), 20);
  EXPECT_EQ(Outline("Line"), "Line: " + std::string(110, 'x') + "\n");
  self.SetText(7, "   ");
  EXPECT_EQ(lines("SelfEmployment"), 0);
}

// Every amount, date and text of a page holds a value of its own; each
// element written must carry the field the table names for its path. A
// field read from a neighbouring index shows as a wrong value, an element
// the table lacks as an unexpected one.
class BusinessFieldsTest : public BusinessSectionsTest {
 protected:
  using Rows = ret2003test::FilingRows;

  static std::string N(std::int32_t field) { return std::to_string(field + 1) + ".00"; }
  static std::string S(std::int32_t field) { return "T" + std::to_string(field); }
  // A date field of its own for every index: 1960, month 1 + field / 28,
  // day 1 + field % 28.
  static std::string D(std::int32_t field) {
    char text[11];
    std::snprintf(text, sizeof text, "1960-%02d-%02d", 1 + field / 28, 1 + field % 28);
    return text;
  }

  static void Fill(TSingleGroup& page, std::initializer_list<std::int32_t> dates) {
    for (std::int32_t field = 0; field < page.GetNumberCount(); ++field) page.SetNumber(field, Pounds(field + 1));
    for (std::int32_t field : dates) {
      page.SetNumber(field, DayCountOfDate(1960, 1 + field / 28, 1 + field % 28) * kAmountScale);
    }
    for (std::int32_t field = 0; field < page.GetTextCount(); ++field) page.SetText(field, S(field));
  }

  void ExpectEveryValue(std::string_view section, const Rows& rows) {
    const TXmlNode* node = Find(section);
    ASSERT_NE(node, nullptr) << section;
    ret2003test::ExpectValues(*node, rows);
  }

  // (element, field) pairs of amounts under one path.
  static void AddAmounts(Rows& rows, const std::string& path,
                         std::initializer_list<std::pair<std::string_view, std::int32_t>> amounts) {
    for (const auto& [name, field] : amounts) rows.emplace_back(path + std::string(name), N(field));
  }
};

TEST_F(BusinessFieldsTest, SelfEmployment) {
  Fill(NewSelfEmployment(), {97, 98, 99, 100, 101, 102});
  const std::string se = "SelfEmployment/";
  const std::string details = se + "BusinessDetails/";
  Rows rows = {
      {details + "NameOfBusiness", S(0)},          {details + "Description", S(6)},
      {details + "Address/Line", S(1)},            {details + "Address/Line#2", S(2)},
      {details + "Address/Line#3", S(3)},          {details + "Address/ShortLine", S(4)},
      {details + "Address/PostCode", S(5)},        {details + "AccountingPeriodStart", D(97)},
      {details + "AccountingPeriodEnd", D(98)},    {details + "DateOfCommencement", D(99)},
      {details + "DateOfCessation", D(100)},       {se + "AdjustmentsForTaxableProfitOrLoss/BasisPeriodBegins", D(101)},
      {se + "AdjustmentsForTaxableProfitOrLoss/BasisPeriodEnds", D(102)},
      {se + "Class4NIC/AdjToProfitChargeableToNIC", N(76)},
      {se + "Class4NIC/Class4NICdue", N(77)},
      {se + "Subcontractors/DeductionsOnAccountOfTax", "159.00"},  // 79.00 + 80.00
      {se + "AdditionalInformation/Line", S(7)},
  };
  AddAmounts(rows, se + "CapitalAllowancesSummary/",
             {{"Cars", 0},
              {"BalancingChargesForCars", 1},
              {"PlantAndMachinery", 2},
              {"BalancingChargesForPlantAndMachinery", 3},
              {"BuildingsAllowance", 4},
              {"BalancingChargesForBuildingsAllowance", 5},
              {"OtherCapitalAllowances", 6},
              {"BalancingChargesForOtherCapitalAllowances", 7},
              {"TotalAllowances", 8},
              {"TotalBalancingCharges", 9}});
  AddAmounts(rows, se + "TurnoverBelowLimit/", {{"Turnover", 10}, {"Expenses", 11}, {"NetProfitOrLoss", 12}});
  AddAmounts(rows, se + "IncomeAndExpenses/",
             {{"SalesBusinessIncome", 13},
              {"DisallowableCostOfSales", 14},
              {"DisallowableSubContractorCosts", 16},
              {"DisallowableDirectCosts", 18},
              {"DisallowableEmployeeCosts", 22},
              {"DisallowablePremisesCosts", 24},
              {"DisallowableRepairs", 26},
              {"DisallowableAdministrative", 28},
              {"DisallowableMotorExpenses", 30},
              {"DisallowableTravel", 32},
              {"DisallowableAdvertising", 34},
              {"DisallowableLegal", 36},
              {"DisallowableBadDebts", 38},
              {"DisallowableInterest", 40},
              {"DisallowableFinanceCharges", 42},
              {"DisallowableDepreciation", 44},
              {"DisallowableExpenses", 46},
              {"CostOfSales", 15},
              {"SubcontractorCosts", 17},
              {"DirectCosts", 19},
              {"GrossProfitLoss", 20},
              {"OtherIncomeProfits", 21},
              {"EmployeeCosts", 23},
              {"PremisesCosts", 25},
              {"Repairs", 27},
              {"GeneralAdministrativeExpenses", 29},
              {"MotorExpenses", 31},
              {"Travel", 33},
              {"AdvertisingEtc", 35},
              {"LegalCosts", 37},
              {"BadDebts", 39},
              {"Interest", 41},
              {"FinanceCharges", 43},
              {"DepreciationEtc", 45},
              {"OtherExpenses", 47},
              {"TotalExpenses", 48},
              {"NetProfitOrLoss", 49}});
  AddAmounts(rows, se + "TaxAdjustments/",
             {{"DisallowableExpenses", 50},
              {"PersonalUse", 51},
              {"BalancingCharge", 52},
              {"TotalAdditionsToNetProfit", 53},
              {"CapitalAllowances", 54},
              {"Deductions", 55},
              {"DeductionsFromNetProfit", 56},
              {"NetProfitLoss", 57}});
  AddAmounts(rows, se + "AdjustmentsForTaxableProfitOrLoss/",
             {{"ProfitFromOtherBoxes", 58},
              {"Adjustment", 59},
              {"OverlapProfitBroughtForward", 60},
              {"ReliefUsedThisYear", 61},
              {"OverlapProfitCarriedForward", 62},
              {"FarmersAveraging", 63},
              {"ChangeOfBasis", 64},
              {"NetProfit", 65},
              {"AllowableLoss", 66},
              {"LossOffsetAgainstOtherIncome", 67},
              {"LossToCarryBack", 68},
              {"LossToCarryForward", 69},
              {"LossesBroughtForward", 70},
              {"LossesUsed", 71},
              {"TaxableProfitAfterBroughtForward", 72},
              {"AnyOtherBusinessIncome", 73},
              {"TotalTaxableProfits", 74}});
  const std::string sheet = se + "SummaryOfBalanceSheet/";
  AddAmounts(rows, sheet + "Assets/",
             {{"PlantMachineryAndMotorVehicles", 80},
              {"OtherFixedAssets", 81},
              {"StockAndWorkInProgress", 82},
              {"DebtorsPrepaymentsEtc", 83},
              {"BankEtcBalances", 84},
              {"CashInHand", 85},
              {"TotalAssets", 86}});
  AddAmounts(rows, sheet + "Liabilities/",
             {{"TradeCreditorsAndAccruals", 87},
              {"LoansAndOverdrawnBankAccounts", 88},
              {"OtherLiabilities", 89},
              {"TotalLiabilities", 90}});
  AddAmounts(rows, sheet, {{"NetBusinessAssets", 91}});
  AddAmounts(rows, sheet + "CapitalAccount/",
             {{"BalanceAtStartOfPeriod", 92},
              {"NetProfitLoss", 93},
              {"CapitalIntroduced", 94},
              {"Drawings", 95},
              {"CapitalAccountBalanceAtEndOfPeriod", 96}});
  ExpectEveryValue("SelfEmployments", rows);
}

TEST_F(BusinessFieldsTest, Lloyds) {
  Fill(Lloyds(), {});
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
  const std::string funds = "IncomeFromPersonalFunds/";
  const std::string interest = funds + "UKinterest/";
  const std::string dividends = funds + "UKdividendsLastYear/";
  const std::string stock = funds + "StockDividendsEtc/";
  const std::string foreign = funds + "ForeignSourceIncome/";
  Rows rows = {{"Class4NIC/AdjToProfitChargeableToNIC", N(89)},
               {"Class4NIC/Class4NICdue", N(90)},
               {"AdditionalInformation/Line", S(0)}};
  AddAmounts(rows, interest,
             {{"UKbanksEtcGross", 0},
              {"UKbanksEtcNet/Net", 1},
              {"UKbanksEtcNet/Tax", 2},
              {"UKbanksEtcNet/Gross", 3},
              {"NationalSavings/Net", 4},
              {"NationalSavings/Tax", 5},
              {"NationalSavings/Gross", 6},
              {"UKauthorisedUnitTrusts/Net", 7},
              {"UKauthorisedUnitTrusts/Tax", 8},
              {"UKauthorisedUnitTrusts/Gross", 9},
              {"OtherIncomeFromUKsavingsEtc/Net", 10},
              {"OtherIncomeFromUKsavingsEtc/Tax", 11},
              {"OtherIncomeFromUKsavingsEtc/Gross", 12},
              {"TotalUKtax", 13},
              {"TotalUKinterestBeforeAccruedIncomeShare", 14},
              {"AccruedIncomeScheme/Positive", 15},
              {"AccruedIncomeScheme/Negative", 16},
              {"AccruedIncomeScheme/Aggregate", 17},
              {"TotalUKinterest", 18}});
  AddAmounts(rows, dividends,
             {{"DividendsDistributionsFromUKcompanies/Net", 19},
              {"DividendsDistributionsFromUKcompanies/Tax", 20},
              {"DividendsDistributionsFromUKcompanies/Gross", 21},
              {"DividendsDistributionsFromUKauthorisedUnitTrusts/Net", 22},
              {"DividendsDistributionsFromUKauthorisedUnitTrusts/Tax", 23},
              {"DividendsDistributionsFromUKauthorisedUnitTrusts/Gross", 24},
              {"TotalTaxCredit", 25},
              {"TotalDividendsDistributionsPlusCredit", 26}});
  AddAmounts(rows, stock,
             {{"UKcompanies/Net", 27},
              {"UKcompanies/Tax", 28},
              {"UKcompanies/Gross", 29},
              {"NonQualifyingDistributions/Tax", 30},
              {"NonQualifyingDistributions/Gross", 31},
              {"TotalNotionalIncomeTax", 32},
              {"TotalDividendsPlusNotionalIncomeTax", 33}});
  AddAmounts(rows, foreign,
             {{"NonUKinterest/Net", 34},
              {"NonUKinterest/ForeignTax", 35},
              {"NonUKinterest/UKtax", 36},
              {"NonUKinterest/Gross", 37},
              {"OtherForeignIncome/Net", 38},
              {"OtherForeignIncome/ForeignTax", 39},
              {"OtherForeignIncome/UKtax", 40},
              {"OtherForeignIncome/Gross", 41},
              {"DividendsFromOverseas/Net", 42},
              {"DividendsFromOverseas/ForeignTax", 43},
              {"DividendsFromOverseas/UKtax", 44},
              {"DividendsFromOverseas/Gross", 45},
              {"TotalForeignTax", 46},
              {"TotalUKtax", 47},
              {"TotalNonUKincomeGross", 48},
              {"TotalIncomeFromPersonalFunds", 49}});
  AddAmounts(rows, "OtherReceipts/",
             {{"RefundsOfSpecialContributions", 50},
              {"CompensationReceipts", 51},
              {"OtherLloydsNonSyndicateIncome", 52},
              {"SyndicateProfit", 53},
              {"SyndicateForeignTax", 54},
              {"NetWithdrawalReleaseFromSRF", 55},
              {"StopLossRecoveries", 56},
              {"PaymentOfForeignTaxEtc", 57},
              {"TotalOtherLloydsReceipts", 58},
              {"TotalLloydsIncoming", 59}});
  AddAmounts(rows, "OutgoingsAndSyndicateLosses/",
             {{"StopLossPremiums", 60},
              {"BankGuaranteeLetterOfCreditFees", 61},
              {"AggregateSyndicateLoss", 62},
              {"LloydsMembersExpenses", 63},
              {"PersonalQuotaShare", 64},
              {"EstateProtectionPlan", 65},
              {"InterestOnLoansToFundUnderwriting", 66},
              {"NetTransferToSRF", 67},
              {"MembersAgentSalaryEtcCommission", 68},
              {"AccountancyFees", 69},
              {"OtherLloydsExpenses", 70},
              {"TotalNonSyndicateExpenses", 71}});
  AddAmounts(rows, "LloydsForeignTax/",
             {{"ForeignTaxOnPersonalIncome", 72},
              {"USfederalIncomeTax", 73},
              {"CanadaFederalIncomeTax", 74},
              {"SyndicateForeignTax", 75},
              {"AdditionalForeignTax", 76},
              {"LloydsForeignTaxPool", 77},
              {"RefundOfForeignTax", 78}});
  AddAmounts(rows, "SummaryOfLloydsProfitAndLosses/",
             {{"NetLossBeforeForeignTax", 79},
              {"LossIfForeignTaxClaimedAsADeduction", 81},
              {"Loss", 83},
              {"LossOffsetAgainstOtherIncome", 85},
              {"LossToCarryBack", 86},
              {"LossToCarryForward", 87},
              {"NetProfit", 80},
              {"UnusedTradingLossesBroughtForward", 82},
              {"ProfitIfForeignTaxClaimedAsADeduction", 84},
              {"TotalTaxableProfitsFromMembership", 88}});
  ExpectEveryValue("Lloyds", rows);
}

// The profit summary follows the boxes of the page, not its fields.
TEST_F(BusinessFieldsTest, LloydsProfitSummaryInPageOrder) {
  Fill(Lloyds(), {});
  Return().SetChoice(kSelfEmploymentQuestion, kYes);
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
  Fill(page, {0, 1, 2, 3, 71, 74});
  page.SetChoice(11, 1);
  const std::string p = "Partnership/";
  Rows rows = {
      {p + "PartnershipRefNumber", S(0)},
      {p + "Trade", S(1)},
      {p + "DateStartedAsPartner", D(0)},
      {p + "DateStoppedAsPartner", D(1)},
      {p + "PeriodBegins", D(2)},
      {p + "PeriodEnds", D(3)},
      {p + "Class4NIC/AdjToProfitChargeableToNIC", N(21)},
      {p + "Class4NIC/Class4NICdue", N(22)},
      {p + "UntaxedIncomeBasisPeriodBegins", D(71)},
      {p + "UntaxedIncomeBasisPeriodEnds", D(74)},
      {p + "ShareOfCIS25Deductions", "55.00"},  // 27.00 + 28.00
      {p + "AdditionalInformation/Line", S(2)},
  };
  AddAmounts(rows, p,
             {{"YourShareOfTheProfitOrLoss", 4},
              {"AdjustmentToArriveAtProfitOrLoss", 5},
              {"OverlapBroughtForward", 6},
              {"OverlapUsed", 7},
              {"OverlapCarriedForward", 8},
              {"FarmersAveraging", 9},
              {"ChangeOfBasisAdjustment", 10},
              {"NetProfit", 11},
              {"AllowableLoss", 12},
              {"LossOffsetAgainstOtherIncome", 13},
              {"LossToCarryBack", 14},
              {"LossToCarryForward", 15},
              {"LossesBroughtForward", 16},
              {"LossesBroughtForwardUsedThisYear", 17},
              {"TaxableProfit", 18},
              {"AddAmountsNotIncludedInThePartnershipAccounts", 19},
              {"TotalTaxableProfits", 20},
              {"ShareOfTaxedIncomeLiableAt10", 66},
              {"ForeignTax", 67},
              {"TaxedIncomeLiableAt10", 68},
              {"ShareOfTaxedIncomeLiableAt20", 69},
              {"ForeignTaxDeductedOnIncomeAbove", 70},
              {"TaxedIncomeLiableAt20", 23},
              {"ShareOfOtherTaxedIncome", 72},
              {"ForeignTaxDeductedOnIncomeWithinPreviousBox", 73},
              {"ShareOfOtherTaxedAndUntaxedIncome", 24},
              {"ShareOfIncomeTax", 25},
              {"ShareOfTaxCredits", 78},
              {"TotalOfBoxes", 28},
              {"ShareOfNotionalIncomeTax", 80}});
  AddAmounts(rows, p + "IncomeFromUKsavings/",
             {{"AllocatedShareOfIncome", 75}, {"AdjustmentToIncome", 76}, {"AdjustedIncomeForBasisPeriod", 77}});
  AddAmounts(rows, p + "IncomeFromForeignSavingsEtc/",
             {{"AllocatedIncome", 79},
              {"AdjustmentToIncome", 29},
              {"TotalForeignTax", 30},
              {"AdjustedIncomeForBasisPeriod", 31},
              {"UntaxedIncomeLiableAt20", 32}});
  AddAmounts(rows, p + "OtherUntaxedUKincome/",
             {{"AllocatedLoss", 33},
              {"AllocatedIncome", 34},
              {"AdjustmentToLoss", 35},
              {"AdjustmentToIncome", 36},
              {"LossBroughtForward", 37},
              {"LossCarriedForward", 38},
              {"TaxableProfit", 39}});
  AddAmounts(rows, p + "OtherUntaxedForeignIncome/",
             {{"AllocatedLoss", 40},
              {"AllocatedIncome", 41},
              {"AdjustmentToLoss", 42},
              {"AdjustmentToIncome", 43},
              {"LossBroughtForward", 44},
              {"TotalForeignTax", 45},
              {"LossCarriedForward", 46},
              {"TaxableProfit", 47}});
  AddAmounts(rows, p + "IncomeFromOffshoreFunds/",
             {{"AllocatedIncome", 48}, {"AdjustmentToIncome", 49}, {"TotalForeignTax", 50}, {"TaxableProfit", 51}});
  AddAmounts(rows, p + "IncomeFromUKlandProperty/",
             {{"AllocatedProfitOrLoss", 52},
              {"AdjustmentToProfitLoss", 53},
              {"LossBroughtForward", 54},
              {"LossOffset", 55},
              {"LossCarriedForward", 56},
              {"TaxableProfit", 57},
              {"AllocatedLossFurnishedHolidayLet", 58},
              {"LossToSetAgainstOtherIncome", 59},
              {"LossToCarryBack", 60},
              {"LossToSetOffAgainstOtherProperty", 61},
              {"OverlapReliefBF", 62},
              {"OverlapReliefUsed", 63},
              {"OverlapProfitCF", 64},
              {"UntaxedIncomeFromThisBusiness", 65}});
  ExpectEveryValue("Partnerships", rows);
}

}  // namespace
