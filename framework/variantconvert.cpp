/*
 * Turns variants into text, real numbers, amounts and whole numbers. VariantToReal is the common
 * path: amounts and whole numbers go through it and then through Scaled, unless the value is a
 * currency or integer that can be taken over exactly. Failures end in EVariantConvert, so no
 * substitute value is returned.
 */
#include "framework/variantconvert.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/cp1252.h"

namespace {

[[noreturn]] void CannotConvert(const std::string& what) {
  throw EVariantConvert("Could not convert " + what + " into a number.");
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

double TextToReal(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  const std::string number = text.substr(begin, end - begin);
  if (number.empty()) CannotConvert("'" + text + "'");
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  char* stop = nullptr;
  const double value = std::strtod(number.c_str(), &stop);
  // The whole text must be consumed: "12 kg" stops after "12" and raises. The finite check also
  // refuses "inf" and "nan", which strtod accepts.
  if (stop != number.c_str() + number.size() || errno == ERANGE || !std::isfinite(value)) {
    CannotConvert("'" + text + "'");
  }
  return value;
}

// Rounds Value times Scale to a whole number; raises when it does not fit.
std::int64_t Scaled(double value, double scale) {
  const double scaled = std::round(value * scale);
  // 2^63 as a double: the first value beyond the Int64 range.
  constexpr double kLimit = 9223372036854775808.0;
  // Written as a negated range test so that NaN, which fails both comparisons, raises as well. The
  // cast below would be undefined for a value outside Int64.
  if (!(scaled > -kLimit && scaled < kLimit)) CannotConvert("a value out of range");
  return static_cast<std::int64_t>(scaled);
}

}  // namespace

std::string VariantToText(const Variant& value) {
  switch (value.Type()) {
    case VariantType::Empty: return {};
    case VariantType::String: return value.AsString();
    case VariantType::WideString: return platform::cp1252::FromUtf16(value.AsWideString());
    case VariantType::Boolean: return value.AsBoolean() ? "True" : "False";
    case VariantType::Currency: {
      std::ostringstream out;
      out << static_cast<double>(value.AsCurrency()) / kAmountScale;
      return out.str();
    }
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Date: {
      std::ostringstream out;
      out << value.AsDouble();
      return out.str();
    }
    default:
      // Integers of all widths arrive here; what is left, null and arrays, raises.
      if (value.IsInteger()) return std::to_string(value.AsInteger());
      throw EVariantConvert("Could not convert the value into a text.");
  }
}

double VariantToReal(const Variant& value) {
  switch (value.Type()) {
    case VariantType::Empty: return 0;
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Date: return value.AsDouble();
    case VariantType::Currency: return static_cast<double>(value.AsCurrency()) / kAmountScale;
    case VariantType::Boolean: return value.AsBoolean() ? -1 : 0;
    case VariantType::String:
    // VariantToText brings a wide string to 8 bits first, so both text types share one parser.
    case VariantType::WideString: return TextToReal(VariantToText(value));
    default:
      if (value.IsInteger()) return static_cast<double>(value.AsInteger());
      CannotConvert(value.Type() == VariantType::Null ? "a null value" : "an array");
  }
}

Amount VariantToAmount(const Variant& value) {
  if (value.Type() == VariantType::Currency) return value.AsCurrency();
  if (value.IsInteger()) {
    const std::int64_t whole = value.AsInteger();
    // The limit is 922,337,203,685,477 whole units; one more would overflow when multiplied by
    // 10,000. Staying in integers also keeps digits a double would lose above 2^53.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / kAmountScale;
    if (whole > kLimit || whole < -kLimit) CannotConvert("a value out of range");
    return whole * kAmountScale;
  }
  return Scaled(VariantToReal(value), kAmountScale);
}

std::int64_t VariantToInteger(const Variant& value) {
  if (value.IsInteger()) return value.AsInteger();
  // A currency of 2.5 is not an integer type, so it becomes the real 2.5 and rounds to 3; -2.5
  // gives -3.
  return Scaled(VariantToReal(value), 1);
}
