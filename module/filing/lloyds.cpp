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
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_lloyds {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kSelfEmploymentQuestion = SA100::kWereYouSelfEmployedOrAChoice;  // SA100 choice
// Upper end of the range searched for an amount. Lloyds in irmark.cpp searches the same range, so
// that the mark counts the page under the same condition as this section writes it.
constexpr std::int32_t kLastAmount = SA103L::kBox3L_94;
constexpr std::int32_t kAdditionalInformation = SA103L::kAdditionalInformationAboutYourLloydsUnderwritingText;
// The Class 4 choice of box 3L.92 and the amounts of boxes 3L.93 and 3L.94, handed together to
// AddClass4NIC.
constexpr TClass4Fields kClass4 = {SA103L::kBox3L_92Choice, SA103L::kBox3L_93, SA103L::kBox3L_94};

// Net, Tax and Gross of three fields.
void AddNetTaxGross(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t net) {
  // Only the index of the net field is passed; tax and gross are taken from the next two. A start
  // of 4 reads fields 4, 5 and 6, so the three must stay adjacent and in this order in the group.
  AddPageAmountGroup(node, page, name, {{"Net", net}, {"Tax", net + 1}, {"Gross", net + 2}});
}

// Net, foreign tax, UK tax and Gross of four fields.
void AddForeignIncome(TXmlNode& node, TSingleGroup& page, std::string_view name, std::int32_t net) {
  // The same scheme with four adjacent fields: a start of 34 reads 34 to 37. The foreign tax comes
  // before the UK tax.
  AddPageAmountGroup(node, page, name, {{"Net", net}, {"ForeignTax", net + 1}, {"UKtax", net + 2}, {"Gross", net + 3}});
}

void AddInterest(TXmlNode& funds, TSingleGroup& page) {
  TXmlNode& interest = *funds.AddChild("UKinterest");
  AddPageAmounts(interest, page, {{"UKbanksEtcGross", SA103L::kBox3L_1}});
  // The starts 1, 4, 7 and 10 are field indexes, not box numbers. In steps of three they cover
  // fields 1 to 12 without gap or overlap. Unlike the named boxes, they do not follow a change in
  // the group's field order and would have to be renumbered by hand.
  AddNetTaxGross(interest, page, "UKbanksEtcNet", 1);
  AddNetTaxGross(interest, page, "NationalSavings", 4);
  AddNetTaxGross(interest, page, "UKauthorisedUnitTrusts", 7);
  AddNetTaxGross(interest, page, "OtherIncomeFromUKsavingsEtc", 10);
  AddPageAmounts(interest, page,
                 {{"TotalUKtax", SA103L::kBox3L_12}, {"TotalUKinterestBeforeAccruedIncomeShare", SA103L::kBox3L_13}});
  // The accrued income amounts come after the total before them (box 3L.13) and ahead of the final
  // total (box 3L.17), which is why the totals are written in separate calls.
  AddPageAmountGroup(
      interest, page, "AccruedIncomeScheme",
      {{"Positive", SA103L::kBox3L_14}, {"Negative", SA103L::kBox3L_15}, {"Aggregate", SA103L::kBox3L_16, true}});
  AddPageAmounts(interest, page, {{"TotalUKinterest", SA103L::kBox3L_17}});
}

void AddDividends(TXmlNode& funds, TSingleGroup& page) {
  // Two sibling elements come out of this function, both directly under the personal funds: the
  // dividends here and the stock dividends below.
  TXmlNode& dividends = *funds.AddChild("UKdividendsLastYear");
  // Starts 19 and 22 read fields 19 to 21 and 22 to 24.
  AddNetTaxGross(dividends, page, "DividendsDistributionsFromUKcompanies", 19);
  AddNetTaxGross(dividends, page, "DividendsDistributionsFromUKauthorisedUnitTrusts", 22);
  AddPageAmounts(dividends, page,
                 {{"TotalTaxCredit", SA103L::kBox3L_24}, {"TotalDividendsDistributionsPlusCredit", SA103L::kBox3L_25}});

  TXmlNode& stock = *funds.AddChild("StockDividendsEtc");
  AddNetTaxGross(stock, page, "UKcompanies", 27);
  // These distributions have no net amount, so AddNetTaxGross does not fit and the two boxes are
  // named one by one.
  AddPageAmountGroup(stock, page, "NonQualifyingDistributions",
                     {{"Tax", SA103L::kBox3L_36}, {"Gross", SA103L::kBox3L_37}});
  AddPageAmounts(
      stock, page,
      {{"TotalNotionalIncomeTax", SA103L::kBox3L_38}, {"TotalDividendsPlusNotionalIncomeTax", SA103L::kBox3L_39}});
}

void AddForeignSources(TXmlNode& funds, TSingleGroup& page) {
  TXmlNode& foreign = *funds.AddChild("ForeignSourceIncome");
  // Steps of four this time: 34, 38 and 42 cover fields 34 to 45. The 38 is a field index and has
  // nothing to do with box 3L.38, which AddDividends writes as a total.
  AddForeignIncome(foreign, page, "NonUKinterest", 34);
  AddForeignIncome(foreign, page, "OtherForeignIncome", 38);
  AddForeignIncome(foreign, page, "DividendsFromOverseas", 42);
  // The last amount, the total of the personal funds, is written inside ForeignSourceIncome with
  // the foreign totals, not directly under the funds element.
  AddPageAmounts(foreign, page,
                 {{"TotalForeignTax", SA103L::kBox3L_52},
                  {"TotalUKtax", SA103L::kBox3L_53},
                  {"TotalNonUKincomeGross", SA103L::kBox3L_54},
                  {"TotalIncomeFromPersonalFunds", SA103L::kBox3L_55}});
}

// Takes the Lloyds element itself, so its four groups become siblings of IncomeFromPersonalFunds
// and not children of it.
void AddSyndicateAccounts(TXmlNode& lloyds, TSingleGroup& page) {
  AddPageAmountGroup(lloyds, page, "OtherReceipts",
                     {{"RefundsOfSpecialContributions", SA103L::kBox3L_56},
                      {"CompensationReceipts", SA103L::kBox3L_57},
                      {"OtherLloydsNonSyndicateIncome", SA103L::kBox3L_58},
                      {"SyndicateProfit", SA103L::kBox3L_58A},
                      {"SyndicateForeignTax", SA103L::kBox3L_58B},
                      {"NetWithdrawalReleaseFromSRF", SA103L::kBox3L_58C},
                      {"StopLossRecoveries", SA103L::kBox3L_58D},
                      {"PaymentOfForeignTaxEtc", SA103L::kBox3L_58E},
                      {"TotalOtherLloydsReceipts", SA103L::kBox3L_59},
                      {"TotalLloydsIncoming", SA103L::kBox3L_60}});
  AddPageAmountGroup(lloyds, page, "OutgoingsAndSyndicateLosses",
                     {{"StopLossPremiums", SA103L::kBox3L_61},
                      {"BankGuaranteeLetterOfCreditFees", SA103L::kBox3L_62},
                      {"AggregateSyndicateLoss", SA103L::kBox3L_63},
                      {"LloydsMembersExpenses", SA103L::kBox3L_64},
                      {"PersonalQuotaShare", SA103L::kBox3L_66},
                      {"EstateProtectionPlan", SA103L::kBox3L_67},
                      {"InterestOnLoansToFundUnderwriting", SA103L::kBox3L_68},
                      {"NetTransferToSRF", SA103L::kBox3L_68A},
                      {"MembersAgentSalaryEtcCommission", SA103L::kBox3L_69},
                      {"AccountancyFees", SA103L::kBox3L_70},
                      {"OtherLloydsExpenses", SA103L::kBox3L_71},
                      {"TotalNonSyndicateExpenses", SA103L::kBox3L_72}});
  // SyndicateForeignTax occurs here with box 3L.76 and in OtherReceipts with box 3L.58B. The two
  // are told apart only by their parent element, so the boxes must not be swapped.
  AddPageAmountGroup(lloyds, page, "LloydsForeignTax",
                     {{"ForeignTaxOnPersonalIncome", SA103L::kBox3L_73},
                      {"USfederalIncomeTax", SA103L::kBox3L_74},
                      {"CanadaFederalIncomeTax", SA103L::kBox3L_75},
                      {"SyndicateForeignTax", SA103L::kBox3L_76},
                      {"AdditionalForeignTax", SA103L::kBox3L_77},
                      {"LloydsForeignTaxPool", SA103L::kBox3L_78},
                      {"RefundOfForeignTax", SA103L::kBox3L_79}});
  // In the order of the boxes on the page, not of the fields.
  AddPageAmountGroup(lloyds, page, "SummaryOfLloydsProfitAndLosses",
                     {{"NetLossBeforeForeignTax", SA103L::kBox3L_82},
                      {"LossIfForeignTaxClaimedAsADeduction", SA103L::kBox3L_83},
                      {"Loss", SA103L::kBox3L_84},
                      {"LossOffsetAgainstOtherIncome", SA103L::kBox3L_85},
                      {"LossToCarryBack", SA103L::kBox3L_86},
                      {"LossToCarryForward", SA103L::kBox3L_87},
                      {"NetProfit", SA103L::kBox3L_88},
                      {"UnusedTradingLossesBroughtForward", SA103L::kBox3L_89},
                      {"ProfitIfForeignTaxClaimedAsADeduction", SA103L::kBox3L_90},
                      {"TotalTaxableProfitsFromMembership", SA103L::kBox3L_91}});
}

}  // namespace filing_lloyds
}  // namespace

void AddLloyds(TBuildXML& builder) {
  using namespace filing_lloyds;
  const TRet2003Forms& forms = builder.Source().Forms;
  TSingleGroup& page = *forms.SA103L;
  // Both parts must hold: a Yes without any amount writes nothing, and neither do amounts left on
  // the page after another answer. The additional information text is no amount, so it does not
  // bring the section in by itself. Leaving before AddChild keeps an empty Lloyds element out of
  // the document.
  if (forms.SA100->GetChoice(kSelfEmploymentQuestion) != kYes || page.CountNonZero(SA103L::kBox3L_1, kLastAmount) == 0)
    return;
  TXmlNode& lloyds = *builder.ReturnElement().AddChild("Lloyds");
  // The interest, dividends and foreign income share this one container. They are appended in call
  // order, so moving a call moves its elements in the document.
  TXmlNode& funds = *lloyds.AddChild("IncomeFromPersonalFunds");
  AddInterest(funds, page);
  AddDividends(funds, page);
  AddForeignSources(funds, page);
  AddSyndicateAccounts(lloyds, page);
  // Class 4 and the additional information go directly under Lloyds, behind the summary that
  // AddSyndicateAccounts writes last.
  AddClass4NIC(builder, lloyds, page, kClass4);
  AddAdditionalInformation(lloyds, page.GetText(kAdditionalInformation), additionalinformation::kLloyds);
}
