// Foreign: the foreign pages (SA106Page1 to SA106Page5), written whenever
// the SA100 foreign pages box is ticked. ForeignIncomeOther is always
// there; the other parts only when their pages or tables hold something.
#include "framework/xml/xmlnode.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa106page5.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"
#include "module/filing/buildxml.h"
#include "module/filing/foreignsection.h"
#include "module/filing/pagetexts.h"
#include "module/filing/sections.h"

namespace {
namespace filing_foreign {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kForeignPages = SA100::kForeignPagesChoice;  // SA100 choice, ticked = 1
constexpr std::int32_t kAdditionalInformation =
    SA106Page5::kAdditionalInformationAboutYourForeignIncomeText;  // SA106Page5 text

}  // namespace filing_foreign
}  // namespace

void AddForeign(TBuildXML& builder) {
  using namespace filing_foreign;
  const TRet2003Forms& forms = builder.Source().Forms;
  if (forms.SA100->GetChoice(kForeignPages) != 1) return;
  TXmlNode& foreign = *builder.ReturnElement().AddChild("Foreign");
  AddForeignIncome(foreign, builder);
  AddForeignTaxCreditRelief(foreign, builder);
  AddLandAbroad(foreign, builder);
  AddAdditionalInformation(foreign, forms.SA106Page5->GetText(kAdditionalInformation), additionalinformation::kForeign);
}
