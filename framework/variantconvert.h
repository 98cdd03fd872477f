// Conversions of a Variant to the value kinds of a field, as automation
// callers hand values in: a number given as text is read, a date gives its
// day count. A value that cannot be converted (a text that is no number,
// null, an array) raises EVariantConvert.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/variant.h"
#include "platform/exception.h"

class FISCORA_EXPORT EVariantConvert : public Exception {
 public:
  using Exception::Exception;
};

// A Windows-1252 text: a string as it is, a wide string converted, a number
// written out ("True"/"False" for a Boolean); empty for an empty value.
std::string VariantToText(const Variant& value);
// A real number: a date's day count, a currency's amount, an integer, -1 or
// 0 for a Boolean, 0 for an empty value, a text read as a number (blanks
// around it allowed).
double VariantToReal(const Variant& value);
// An amount: a currency as it is, any other value through VariantToReal,
// rounded to the amount's four decimals.
Amount VariantToAmount(const Variant& value);
// A whole number: an integer as it is, any other value through
// VariantToReal, rounded to the nearest (halves away from zero).
std::int64_t VariantToInteger(const Variant& value);
