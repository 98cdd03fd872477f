/*
 * Converts Variants by way of the amount: VariantToInteger sends what is neither whole number nor
 * Boolean through VariantToCurrency, which in turn reads texts through VariantToString.
 */
#include "module/client/variantvalues.h"

#include <cmath>
#include <cstdlib>

#include "platform/cp1252.h"

namespace {

// Halves round away from zero: 2.5 at scale 1 gives 3, -2.5 gives -3.
std::int64_t RoundedScaled(double value, double scale) { return static_cast<std::int64_t>(std::llround(value * scale)); }

}  // namespace

std::string VariantToString(const Variant& value) {
  switch (value.Type()) {
    case VariantType::String: return value.AsString();
    case VariantType::WideString: return platform::cp1252::FromUtf16(value.AsWideString());
    case VariantType::Currency: return std::to_string(static_cast<double>(value.AsCurrency()) / kAmountScale);
    case VariantType::Boolean: return value.AsBoolean() ? "True" : "False";
    default: return value.IsInteger() ? std::to_string(value.AsInteger()) : std::string();
  }
}

Amount VariantToCurrency(const Variant& value) {
  if (value.Type() == VariantType::Currency) return value.AsCurrency();
  if (value.IsInteger()) return value.AsInteger() * kAmountScale;
  // strtod stops at the first character that does not fit, so "12abc" counts as 12.
  if (value.IsText()) return RoundedScaled(std::strtod(VariantToString(value).c_str(), nullptr), kAmountScale);
  return RoundedScaled(value.AsDouble(), kAmountScale);
}

std::int64_t VariantToInteger(const Variant& value) {
  if (value.IsInteger()) return value.AsInteger();
  // Tested before the amount route so that True gives exactly -1.
  if (value.Type() == VariantType::Boolean) return value.AsBoolean() ? -1 : 0;
  return RoundedScaled(static_cast<double>(VariantToCurrency(value)) / kAmountScale, 1);
}
