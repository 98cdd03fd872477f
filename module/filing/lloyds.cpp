// Lloyds: the Lloyd's underwriters page (SA103L), written when the
// self-employment question is answered Yes and the page holds an amount.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/sections.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

constexpr std::int32_t kSelfEmploymentQuestion = SA100::kWereYouSelfEmployedOrAChoice;  // SA100 choice
constexpr std::int32_t kLastAmount = SA103L::kBox3L_94;
constexpr std::int32_t kAdditionalInformation = SA103L::kAdditionalInformationAboutYourLloydsUnderwritingText;
constexpr int kAdditionalInformationLines = 20;
constexpr TClass4Fields kClass4 = {0, 89, 90};

// Net, Tax and Gross of three fields.
void AddNetTaxGross(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t net) {
  AddPageAmountGroup(node, page, name, {{"Net", net}, {"Tax", net + 1}, {"Gross", net + 2}});
}

// Net, foreign tax, UK tax and Gross of four fields.
void AddForeignIncome(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t net) {
  AddPageAmountGroup(node, page, name,
                     {{"Net", net}, {"ForeignTax", net + 1}, {"UKtax", net + 2}, {"Gross", net + 3}});
}

void AddInterest(TXmlNode& funds, TSingleGroup& page) {
  TXmlNode& interest = *funds.AddChild("UKinterest");
  AddPageAmounts(interest, page, {{"UKbanksEtcGross", 0}});
  AddNetTaxGross(interest, page, "UKbanksEtcNet", 1);
  AddNetTaxGross(interest, page, "NationalSavings", 4);
  AddNetTaxGross(interest, page, "UKauthorisedUnitTrusts", 7);
  AddNetTaxGross(interest, page, "OtherIncomeFromUKsavingsEtc", 10);
  AddPageAmounts(interest, page, {{"TotalUKtax", 13}, {"TotalUKinterestBeforeAccruedIncomeShare", 14}});
  AddPageAmountGroup(interest, page, "AccruedIncomeScheme",
                     {{"Positive", 15}, {"Negative", 16}, {"Aggregate", 17, true}});
  AddPageAmounts(interest, page, {{"TotalUKinterest", 18}});
}

void AddDividends(TXmlNode& funds, TSingleGroup& page) {
  TXmlNode& dividends = *funds.AddChild("UKdividendsLastYear");
  AddNetTaxGross(dividends, page, "DividendsDistributionsFromUKcompanies", 19);
  AddNetTaxGross(dividends, page, "DividendsDistributionsFromUKauthorisedUnitTrusts", 22);
  AddPageAmounts(dividends, page, {{"TotalTaxCredit", 25}, {"TotalDividendsDistributionsPlusCredit", 26}});

  TXmlNode& stock = *funds.AddChild("StockDividendsEtc");
  AddNetTaxGross(stock, page, "UKcompanies", 27);
  AddPageAmountGroup(stock, page, "NonQualifyingDistributions", {{"Tax", 30}, {"Gross", 31}});
  AddPageAmounts(stock, page, {{"TotalNotionalIncomeTax", 32}, {"TotalDividendsPlusNotionalIncomeTax", 33}});
}

void AddForeignSources(TXmlNode& funds, TSingleGroup& page) {
  TXmlNode& foreign = *funds.AddChild("ForeignSourceIncome");
  AddForeignIncome(foreign, page, "NonUKinterest", 34);
  AddForeignIncome(foreign, page, "OtherForeignIncome", 38);
  AddForeignIncome(foreign, page, "DividendsFromOverseas", 42);
  AddPageAmounts(foreign, page,
                 {{"TotalForeignTax", 46},
                  {"TotalUKtax", 47},
                  {"TotalNonUKincomeGross", 48},
                  {"TotalIncomeFromPersonalFunds", 49}});
}

void AddSyndicateAccounts(TXmlNode& lloyds, TSingleGroup& page) {
  AddPageAmountGroup(lloyds, page, "OtherReceipts",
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
  AddPageAmountGroup(lloyds, page, "OutgoingsAndSyndicateLosses",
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
  AddPageAmountGroup(lloyds, page, "LloydsForeignTax",
                     {{"ForeignTaxOnPersonalIncome", 72},
                      {"USfederalIncomeTax", 73},
                      {"CanadaFederalIncomeTax", 74},
                      {"SyndicateForeignTax", 75},
                      {"AdditionalForeignTax", 76},
                      {"LloydsForeignTaxPool", 77},
                      {"RefundOfForeignTax", 78}});
  // In the order of the boxes on the page, not of the fields.
  AddPageAmountGroup(lloyds, page, "SummaryOfLloydsProfitAndLosses",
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
}

}  // namespace

void AddLloyds(TBuildXML& builder) {
  const TRet2003Forms& forms = builder.Source().Forms;
  TSingleGroup& page = *forms.SA103L;
  if (forms.SA100->GetChoice(kSelfEmploymentQuestion) != kYes || page.CountNonZero(SA103L::kBox3L_1, kLastAmount) == 0)
    return;
  TXmlNode& lloyds = *builder.ReturnElement().AddChild("Lloyds");
  TXmlNode& funds = *lloyds.AddChild("IncomeFromPersonalFunds");
  AddInterest(funds, page);
  AddDividends(funds, page);
  AddForeignSources(funds, page);
  AddSyndicateAccounts(lloyds, page);
  AddClass4NIC(builder, lloyds, page, kClass4);
  AddAdditionalInformation(lloyds, page.GetText(kAdditionalInformation), kAdditionalInformationLines);
}
