// Trust: the trusts pages (SA107), written when the SA100 trusts box is
// ticked and the page holds something: income from trusts and from the
// estates of people who have died, each by the rate of tax it carries.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/businesssections.h"
#include "module/filing/filingelements.h"
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_trust {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kTrustPages = SA100::kTrustsPagesChoice;  // SA100 choice, ticked = 1
constexpr std::int32_t kAdditionalInformation = SA107::kAdditionalInformationAboutYourTrustAndText;  // text

// One rate's three boxes: income, tax and taxable amount, from the first.
struct TRateBlock {
  std::string_view Name;
  std::int32_t First;
};

void AddRateBlocks(TXmlNode& node, TSingleGroup& page, std::initializer_list<TRateBlock> blocks) {
  for (const TRateBlock& block : blocks) {
    AddPageAmountGroup(node, page, block.Name,
                       {{"Income", block.First}, {"Tax", block.First + 1}, {"TaxableAmount", block.First + 2}});
  }
}

}  // namespace filing_trust
}  // namespace

void AddTrust(TBuildXML& builder) {
  using namespace filing_trust;
  const TRet2003Forms& forms = builder.Source().Forms;
  TSingleGroup& page = *forms.SA107;
  if (forms.SA100->GetChoice(kTrustPages) != 1 || page.IsEmpty()) return;
  TXmlNode& trust = *builder.ReturnElement().AddChild("Trust");

  TXmlNode& trusts = *trust.AddChild("IncomeFromTrusts");
  AddRateBlocks(trusts, page,
                {{"RateApplicableToTrusts", SA107::kBox7_1},
                 {"BasicRate", SA107::kBox7_4},
                 {"SavingsRate", SA107::kBox7_7},
                 {"DividendRate", SA107::kBox7_10}});
  AddPageFlag(trusts, page, "IncludedNonResidentTrustees", SA107::kBox7_12AChoice);

  TXmlNode& estates = *trust.AddChild("IncomeFromEstatesOfDeceased");
  AddRateBlocks(estates, page,
                {{"BasicRate", SA107::kBox7_13},
                 {"SavingsRate", SA107::kBox7_16},
                 {"RepayableDividendRate", SA107::kBox7_19},
                 {"NonRepayableBasicRate", SA107::kBox7_22},
                 {"NonRepayableSavingsRate", SA107::kBox7_25},
                 {"NonPayableDividendRate", SA107::kBox7_28}});
  AddPageAmounts(estates, page, {{"TotalForeignTax", SA107::kBox7_31}});

  AddAdditionalInformation(trust, page.GetText(kAdditionalInformation), additionalinformation::kTrust);
}
