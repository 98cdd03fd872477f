#include "module/audit/trusts.h"

#include <array>
#include <cstdint>

#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {

using namespace auditgroup;

constexpr std::uint8_t kWarning = 0;

// The filing document carries the additional information in 15 lines of 110
// characters.
constexpr TTextRule kAdditionalInformation{
    TextField(SA107, fields::SA107::kAdditionalInformationAboutYourTrustAndText),
    kNamePattern,
    1650,
    {adAdditionalInformationInvalid, adTrustAddInfoToLongEC, adTrustAddInfoToLong}};

// One rate's boxes from the first (net, tax, taxable amount), its rate in the
// tax-parameter record and the messages of the two tests.
struct TTrustRate {
  std::int32_t First;
  double T2003TaxConstants::*Rate;
  std::int32_t SumMessage;
  std::int32_t RateMessage;
};

constexpr std::array<TTrustRate, 10> kTrustRates{{
    {0, &T2003TaxConstants::TrustRateApplicable, adTrustTaxedAtRate1, adTrustTaxedAtRate2},
    {3, &T2003TaxConstants::TrustBasicRate, adTrustTaxedAtBasic1, adTrustTaxedAtBasic2},
    {6, &T2003TaxConstants::TrustLowerRate, adTrustTaxedAtLower1, adTrustTaxedAtLower2},
    {9, &T2003TaxConstants::TrustDividendRate, adTrustTaxedAtDiv1, adTrustTaxedAtDiv2},
    {12, &T2003TaxConstants::TrustBasicRate, adTrustBearingBasic1, adTrustBearingBasic2},
    {15, &T2003TaxConstants::TrustLowerRate, adTrustBearingLower1, adTrustBearingLower2},
    {18, &T2003TaxConstants::TrustDividendRate, adTrustBearingDiv1, adTrustBearingDiv2},
    {21, &T2003TaxConstants::TrustBasicRate, adTrustBearingNonbasic1, adTrustBearingNonbasic2},
    {24, &T2003TaxConstants::TrustLowerRate, adTrustBearingNonlower1, adTrustBearingNonlower2},
    {27, &T2003TaxConstants::TrustDividendRate, adTrustBearingNondiv1, adTrustBearingNondiv2},
}};

// The boxes must add up; only then is the tax held to the rate, in whole
// pounds. Both findings are the page's, on copy 0.
void CheckTrustRate(const TAuditRun& run, TSingleGroup& page, const TTrustRate& rate) {
  const Amount net = page.GetNumber(rate.First);
  const Amount tax = page.GetNumber(rate.First + 1);
  const Amount taxable = page.GetNumber(rate.First + 2);
  if (taxable != net + tax) {
    run.AddAuditMessage(rate.SumMessage, kWarning, 0, 0);
  } else if (WholePounds(tax) > WholeAtRate(taxable, run.Constants().*rate.Rate)) {
    run.AddAuditMessage(rate.RateMessage, kWarning, 0, 0);
  }
}

}  // namespace

void AuditTrusts(const TAuditRun& run) {
  TSingleGroup& page = run.Page(SA107);
  if (page.IsEmpty()) return;
  for (const TTrustRate& rate : kTrustRates) CheckTrustRate(run, page, rate);
  CheckTextField(run, kAdditionalInformation);
}
