#include "module/audit/trusts.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/auditref.h"
#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/taxconstants.h"
#include "module/calc/trustlines.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_trusts {

using namespace auditgroup;

// The filing document carries the additional information in 15 lines of 110
// characters.
constexpr TTextRule kAdditionalInformation{
    TextField(SA107, fields::SA107::kAdditionalInformationAboutYourTrustAndText),
    kNamePattern,
    {adAdditionalInformationInvalid, adTrustAddInfoToLongEC, adTrustAddInfoToLong}};

// The messages of a line's two tests, in the order of the page's lines.
struct TTrustMessages {
  std::int32_t SumMessage;
  std::int32_t RateMessage;
};

constexpr std::array<TTrustMessages, kTrustLines.size()> kTrustMessages{{
    {adTrustTaxedAtRate1, adTrustTaxedAtRate2},
    {adTrustTaxedAtBasic1, adTrustTaxedAtBasic2},
    {adTrustTaxedAtLower1, adTrustTaxedAtLower2},
    {adTrustTaxedAtDiv1, adTrustTaxedAtDiv2},
    {adTrustBearingBasic1, adTrustBearingBasic2},
    {adTrustBearingLower1, adTrustBearingLower2},
    {adTrustBearingDiv1, adTrustBearingDiv2},
    {adTrustBearingNonbasic1, adTrustBearingNonbasic2},
    {adTrustBearingNonlower1, adTrustBearingNonlower2},
    {adTrustBearingNondiv1, adTrustBearingNondiv2},
}};

// The boxes must add up; only then is the tax held to the rate, in whole
// pounds. Both findings are the page's, on copy 0.
void CheckTrustLine(const TAuditRun& run, TSingleGroup& page, const TTrustLine& line, const TTrustMessages& messages) {
  const Amount net = page.GetNumber(line.Income);
  const Amount tax = page.GetNumber(line.TaxPaid);
  const Amount taxable = page.GetNumber(line.Taxable);
  if (taxable != net + tax) {
    run.AddAuditMessage(messages.SumMessage, acWarning, 0, 0);
  } else if (WholePounds(tax) > WholeAtRate(taxable, run.Constants().*line.Rate)) {
    run.AddAuditMessage(messages.RateMessage, acWarning, 0, 0);
  }
}

}  // namespace audit_trusts
}  // namespace

void AuditTrusts(const TAuditRun& run) {
  using namespace audit_trusts;
  TSingleGroup& page = run.Page(SA107);
  if (page.IsEmpty()) return;
  for (std::size_t i = 0; i < kTrustLines.size(); ++i) CheckTrustLine(run, page, kTrustLines[i], kTrustMessages[i]);
  CheckTextField(run, kAdditionalInformation);
}
