// CapitalGains: the capital gains pages, written when the SA100 capital
// gains pages box is ticked. In order: the quoted securities (SA108P1), the
// computation (SA108Page2, capitalgainsliability.cpp), one element per row
// of the three tables of disposals that need details (SA108Page4 to 6),
// the additional information joined from every SA108Page7 copy, and the
// summary of the first SA108Page8 copy.
#include "module/filing/capitalgains.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/xml/xmlnode.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108p1table.h"
#include "module/calc/fields/sa108page4.h"
#include "module/calc/fields/sa108page5.h"
#include "module/calc/fields/sa108page6.h"
#include "module/calc/fields/sa108page7.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingelements.h"
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_capitalgains {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kCapitalGainsPages = SA100::kCapitalGainsPagesChoice;  // SA100 choice, ticked = 1

// SA108P1: boxes F1 and F2, the total gains and losses of the quoted securities.
constexpr std::int32_t kQuotedGains = SA108P1::kBoxF1;
constexpr std::int32_t kQuotedLosses = SA108P1::kBoxF2;

// A row of the tables of disposals that need details: ticked when form CG34
// was already sent.
constexpr std::int32_t kCG34Submitted = further::kDetailsSubmitted;
constexpr int kSharesLines = 2;
constexpr int kOtherAssetLines = 10;

void AddQuotedSecurity(TXmlNode& quoted, TSingleGroup& row) {
  TXmlNode& security = *quoted.AddChild("QuotedSecurities");
  AddPageText(security, row, "Asset", SA108P1Table::kDescriptionOfTheSharesOrSecuritiesText);
  AddPageFlag(security, row, "Estimate", SA108P1Table::kEstimateOrValuationUsedChoice);
  AddPageDate(security, row, "DateOfDisposal", SA108P1Table::kDateOfDisposal);
  AddPageAmounts(security, row,
                 {{"DisposalProceeds", SA108P1Table::kDisposalProceeds},
                  {"GainOrLoss", SA108P1Table::kGainOrLossAfterIndexationAllowance, true}});
  AddPageText(security, row, "FurtherInformation", SA108P1Table::kFurtherInformationText);
}

// Written when the table has changed rows and gains or losses in total;
// then with every row of the table.
void AddQuotedSecurities(TXmlNode& gains, const TRet2003Forms& forms) {
  TExpandingGroup& table = *forms.SA108P1Table;
  TSingleGroup& page = *forms.SA108P1;
  if (table.CountChangedRows() == 0 || page.SumRange(kQuotedGains, kQuotedLosses) <= 0) return;
  TXmlNode& quoted = *gains.AddChild("GainsOrLossesFromQuotedSecurities");
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) AddQuotedSecurity(quoted, *table.GetRow(r));
  AddPageAmounts(quoted, page,
                 {{"QuotedGains", kQuotedGains},
                  {"QuotedLosses", kQuotedLosses},
                  {"QuotedNetGainOrLoss", SA108P1::kBoxF3, true},
                  {"IncomeLossesSetAgainstQuotedGains", SA108P1::kBoxF4},
                  {"QuotedGainsAfterIncomeLosses", SA108P1::kBoxF5},
                  {"MinusLossesBroughtForward", SA108P1::kBoxF6},
                  {"TaxableQuotedGains", SA108P1::kBoxF7}});
}

bool AllTextsEmpty(TSingleGroup& row, std::initializer_list<std::int32_t> fields) {
  std::vector<std::string> texts;
  for (std::int32_t field : fields) texts.push_back(row.GetText(field));
  return AllEmpty(texts);
}

void AddUnquotedShares(TXmlNode& details, TSingleGroup& row) {
  AddPageFlag(details, row, "AlreadySubmittedCG34", kCG34Submitted);
  AddSplitText(details, "SharesOrSecurities", kSharesLines, kFilingLineWidth,
               row.GetText(SA108Page4::kDescriptionOfTheSharesOrSecuritiesText));
  AddPageText(details, row, "Connection", SA108Page4::kConnectionWithTheOtherPartyText);
  AddPageText(details, row, "EstimateValuation", SA108Page4::kEstimateOrValuationUsedText);
}

void AddLandAndProperty(TXmlNode& details, TSingleGroup& row) {
  const std::vector<std::string> lines = {row.GetText(SA108Page5::kAddressFirstLineText),
                                          row.GetText(SA108Page5::kAddressSecondLineText),
                                          row.GetText(SA108Page5::kAddressThirdLineText)};
  AddAddress(*details.AddChild("FullAddress"), lines, row.GetText(SA108Page5::kAddressFourthLineText),
             row.GetText(SA108Page5::kPostcodeText));
  AddPageFlag(details, row, "AlreadySubmittedCG34", kCG34Submitted);
  AddPageText(details, row, "LandAndProperty", SA108Page5::kDescriptionOfThePropertyAndOfText);
  AddPageText(details, row, "Connection", SA108Page5::kConnectionWithTheOtherPartyText);
  AddPageText(details, row, "EstimateValuation", SA108Page5::kEstimateOrValuationUsedText);
}

void AddOtherAsset(TXmlNode& details, TSingleGroup& row) {
  AddPageFlag(details, row, "AlreadySubmittedCG34", kCG34Submitted);
  AddSplitText(details, "Description", kOtherAssetLines, kFilingLineWidth,
               row.GetText(SA108Page6::kDescriptionOfTheTransactionText));
  AddPageText(details, row, "Connection", SA108Page6::kConnectionWithTheOtherPartyText);
  AddPageText(details, row, "EstimateValuation", SA108Page6::kEstimateOrValuationUsedText);
}

// A table of disposals that need details: an element for every row, empty
// unless one of the row's Tested texts is given.
struct TDetailsTable {
  std::string_view Name;
  std::initializer_list<std::int32_t> Tested;
  void (*AddDetails)(TXmlNode& details, TSingleGroup& row);
};

void AddDisposalDetails(TXmlNode& gains, TExpandingGroup& table, const TDetailsTable& kind) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TXmlNode& disposal = *gains.AddChild(kind.Name);
    TSingleGroup& row = *table.GetRow(r);
    if (!AllTextsEmpty(row, kind.Tested)) kind.AddDetails(*disposal.AddChild("Details"), row);
  }
}

// The address lines after the first and the postcode do not count as
// details of a land and property disposal.
void AddEveryDisposalDetails(TXmlNode& gains, const TRet2003Forms& forms) {
  AddDisposalDetails(gains, *forms.SA108Page4,
                     {"UnquotedSharesOrSecurities",
                      {SA108Page4::kDescriptionOfTheSharesOrSecuritiesText,
                       SA108Page4::kConnectionWithTheOtherPartyText, SA108Page4::kEstimateOrValuationUsedText},
                      AddUnquotedShares});
  AddDisposalDetails(gains, *forms.SA108Page5,
                     {"LandAndPropertyDisposal",
                      {SA108Page5::kAddressFirstLineText, SA108Page5::kDescriptionOfThePropertyAndOfText,
                       SA108Page5::kConnectionWithTheOtherPartyText, SA108Page5::kEstimateOrValuationUsedText},
                      AddLandAndProperty});
  AddDisposalDetails(gains, *forms.SA108Page6,
                     {"OtherAssets",
                      {SA108Page6::kDescriptionOfTheTransactionText, SA108Page6::kConnectionWithTheOtherPartyText,
                       SA108Page6::kEstimateOrValuationUsedText},
                      AddOtherAsset});
}

// The text of every copy, joined without a separator.
void AddJoinedInformation(TXmlNode& gains, const TRet2003Forms& forms) {
  std::string information;
  for (std::int32_t c = 0; c < forms.SA108Page7->GetCopyCount(); ++c) {
    information += PageCopy(*forms.SA108Page7, c).GetText(SA108Page7::kAdditionalInformationAboutYourCapitalGainsText);
  }
  AddAdditionalInformation(gains, information, additionalinformation::kCapitalGains);
}

// The numbers of transactions, in the document's order (which is not the
// order of their fields).
void AddTransactionCounts(TXmlNode& copied, TSingleGroup& page) {
  constexpr std::pair<std::string_view, std::int32_t> kCounts[] = {
      {"TransactionsInQuotedSharesEtc", SA108Page8::kTransactionsInQuotedSharesOrSecurities},
      {"TransactionsInUnquotedSharesEtc", SA108Page8::kTransactionsInUnquotedSharesOrSecurities},
      {"TransactionsInLandAndProperty", SA108Page8::kTransactionsInLandAndProperty},
      {"TransactionsInGainsAttributedToSettlers", SA108Page8::kGainsAttributableToYouAsSettlor},
      {"OtherTransactions", SA108Page8::kOtherTransactions}};
  for (const auto& [name, field] : kCounts) AddPositiveWholeNumber(copied, name, page.GetNumber(field));
}

// The first summary copy: CopiedInformation, then the losses' CapitalLosses
// beside it. Nothing without a copy.
void AddSummary(TXmlNode& gains, const TRet2003Forms& forms) {
  if (forms.SA108Page8->GetCopyCount() == 0) return;
  TSingleGroup& page = PageCopy(*forms.SA108Page8, 0);
  TXmlNode& copied = *gains.AddChild("CopiedInformation");
  AddPageFlag(copied, page, "EstimateValuationUsed", SA108Page8::kDidYouUseAnEstimateOrChoice, kYes);
  AddPageFlag(copied, page, "ReliefClaimed", SA108Page8::kHaveYouGivenDetailsOfAnyChoice, kYes);
  AddPageFlag(copied, page, "ClaimingCloggedLosses", SA108Page8::kDoYouClaimOrUseCloggedChoice, kYes);
  AddTransactionCounts(copied, page);
  AddPageAmounts(copied, page,
                 {{"ChargeableGains", SA108Page8::kBox8_7},
                  {"AssessableChargeableGains", SA108Page8::kBox8_8},
                  {"AdditionalLiabilityInRespectOfOffshoreTrusts", SA108Page8::kBox8_9}});
  AddPageAmountGroup(gains, page, "CapitalLosses",
                     {{"TotalLosses", SA108Page8::kBox8_10},
                      {"UsedThisYear", SA108Page8::kBox8_11},
                      {"UsedAgainstEarlierYears", SA108Page8::kBox8_12},
                      {"ClaimedThisYear", SA108Page8::kBox8_13A},
                      {"ClaimedLastYear", SA108Page8::kBox8_13B},
                      {"UsedAgainstIncome", SA108Page8::kBox8_13},
                      {"UnusedLosses", SA108Page8::kBox8_14},
                      {"BroughtForwardLosses", SA108Page8::kBox8_15},
                      {"BroughtForwardUsedThisYear", SA108Page8::kBox8_16},
                      {"UnusedLossesSAyears", SA108Page8::kBox8_17},
                      {"UnusedLossesPreSA", SA108Page8::kBox8_18},
                      {"BroughtForwardLossesUsed", SA108Page8::kBox8_19},
                      {"CarriedForwardSAyears", SA108Page8::kBox8_20},
                      {"CarriedForwardPreSA", SA108Page8::kBox8_21}});
}

}  // namespace filing_capitalgains
}  // namespace

void AddCapitalGains(TBuildXML& builder) {
  using namespace filing_capitalgains;
  const TRet2003Forms& forms = builder.Source().Forms;
  if (forms.SA100->GetChoice(kCapitalGainsPages) != 1) return;
  TXmlNode& gains = *builder.ReturnElement().AddChild("CapitalGains");
  AddQuotedSecurities(gains, forms);
  AddCapitalGainsLiability(gains, forms);
  AddEveryDisposalDetails(gains, forms);
  AddJoinedInformation(gains, forms);
  AddSummary(gains, forms);
}
