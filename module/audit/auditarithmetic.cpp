/*
 * Works in ten-thousandths of a pound and tests tax boxes against a rate. The entry points read
 * net, tax and gross from the run, work the tax due on the gross, and let CheckRate settle on one
 * finding, which Report turns into a message on a box. The type of the rate picks the overload,
 * and so whether the product goes through MultiplyCurrency or long double. Nothing is stored here
 * between calls.
 */
#include "module/audit/auditarithmetic.h"

#include <cmath>

#include "module/audit/auditrun.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/taxconstants.h"

Amount DateAmount(double date) { return std::llround(date * kAmountScale); }

std::int64_t WholePounds(Amount x) {
  std::int64_t pounds = x / kAmountScale;
  const Amount rest = x % kAmountScale;  // the sign of X
  // Doubling the remainder finds an exact half without fractions. 25000 leaves 5000, which doubles
  // to 10000, and 2 is even, so the result stays 2; 35000 goes from 3 to 4, and -35000 from -3 to
  // -4.
  const Amount twice = 2 * (rest < 0 ? -rest : rest);
  const bool up = twice > kAmountScale || (twice == kAmountScale && pounds % 2 != 0);
  if (up) pounds += rest < 0 ? -1 : 1;
  return pounds;
}

std::int64_t WholePounds(long double tenThousandths) {
  // The default rounding mode takes an exact half to the even neighbour.
  return static_cast<std::int64_t>(std::nearbyint(tenThousandths / static_cast<long double>(kAmountScale)));
}

std::int64_t WholeAtRate(Amount gross, Amount rate) { return WholePounds(MultiplyCurrency(gross, rate)); }

std::int64_t WholeAtRate(Amount gross, double rate) {
  return WholePounds(static_cast<long double>(gross) * static_cast<long double>(rate));
}

std::int64_t WholeAtRateToPenny(Amount gross, double rate) {
  // The product is already in ten-thousandths, so llround only drops the error of the binary rate,
  // before the two roundings to the penny and to the pound.
  const auto atRate =
      static_cast<Amount>(std::llround(static_cast<long double>(gross) * static_cast<long double>(rate)));
  return WholePounds(RoundToPenny(atRate));
}

bool YearCountOutOfRange(Amount years) {
  // A count of years is whole and not negative: truncating first would let
  // -0.5 or 99.5 pass as 0 or 99.
  if (years < 0 || years % kAmountScale != 0) return true;
  return years / kAmountScale >= 100;
}

TRateFinding CheckRate(TRateForm form, Amount net, Amount tax, Amount gross, std::int64_t wholeAtRate) {
  if (tax == 0 && gross == 0) return TRateFinding::None;
  const std::int64_t wholeTax = WholePounds(tax);
  if (form == TRateForm::Equal) {
    if (wholeTax != wholeAtRate) return TRateFinding::Rate;
    // The rate test compares whole pounds, but the sum is exact to the ten-thousandth. At 20%, net
    // 80, tax 20 and gross 100.01 pass the rate test and still give Sum.
    return gross != net + tax ? TRateFinding::Sum : TRateFinding::None;
  }
  if (wholeTax > wholeAtRate) return TRateFinding::Rate;
  if (form == TRateForm::AtMostRateOnly) return TRateFinding::None;
  return gross < net + tax ? TRateFinding::Sum : TRateFinding::None;
}

namespace {
namespace audit_auditarithmetic {

template <typename Rate>
void Report(const TAuditRun& run, const TRatePair<Rate>& pair, std::int16_t copy, TRateFinding finding) {
  switch (finding) {
    // CheckRate returns before its sum test for AtMostRateOnly, so the -1 such a pair holds as
    // SumMessage is not sent.
    case TRateFinding::None: break;
    case TRateFinding::Rate: run.AddFieldAuditMessage(pair.RateMessage, pair.Tax, 0, copy); break;
    case TRateFinding::Sum: run.AddFieldAuditMessage(pair.SumMessage, pair.Gross, 0, copy); break;
  }
}

template <typename Rate>
void CheckPair(const TAuditRun& run, const TRatePair<Rate>& pair, std::int16_t copy) {
  const Amount gross = run.amount(pair.Gross, copy);
  const std::int64_t atRate = WholeAtRate(gross, run.Constants().*pair.RateEntry);
  Report(run, pair, copy, CheckRate(pair.Form, run.amount(pair.Net, copy), run.amount(pair.Tax, copy), gross, atRate));
}

}  // namespace audit_auditarithmetic
}  // namespace

void CheckTaxAtRate(const TAuditRun& run, const TRatePair<Amount>& pair, std::int16_t copy) {
  using namespace audit_auditarithmetic;
  CheckPair(run, pair, copy);
}

void CheckTaxAtRate(const TAuditRun& run, const TRatePair<double>& pair, std::int16_t copy) {
  using namespace audit_auditarithmetic;
  CheckPair(run, pair, copy);
}

void CheckTaxAtRateWithin(const TAuditRun& run, const TRatePair<Amount>& pair, Amount tolerance) {
  using namespace audit_auditarithmetic;
  const Amount net = run.amount(pair.Net);
  const Amount tax = run.amount(pair.Tax);
  const Amount gross = run.amount(pair.Gross);
  const Amount atRate = MultiplyCurrency(gross, run.Constants().*pair.RateEntry);
  TRateFinding finding = CheckRate(pair.Form, net, tax, gross, WholePounds(atRate));
  const Amount apart = tax > atRate ? tax - atRate : atRate - tax;
  // Within the tolerance the rate test passes and the sum test still runs.
  if (finding == TRateFinding::Rate && apart <= tolerance)
    finding = CheckRate(pair.Form, net, tax, gross, WholePounds(tax));
  Report(run, pair, 0, finding);
}
