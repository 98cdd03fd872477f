/*
 * Builds and compares tagged values. A factory sets the type tag and fills the one payload member
 * that goes with it, leaving the others at their defaults; integers, Booleans and amounts share
 * the 64-bit integer, while Single, Double and Date share the double. The numeric accessors look
 * at the tag first, so a payload is not read as another kind.
 */
#include "framework/variant.h"

#include <utility>

Variant Variant::Null() { return Variant(VariantType::Null, int64_t{0}); }
// The braces pick the int64_t constructor. A bare int8_t converts equally well to int64_t and to
// double, so the call would be ambiguous.
Variant Variant::FromInt8(int8_t value) { return Variant(VariantType::Int8, int64_t{value}); }
Variant Variant::FromInt16(int16_t value) { return Variant(VariantType::Int16, int64_t{value}); }
Variant Variant::FromInt32(int32_t value) { return Variant(VariantType::Int32, int64_t{value}); }
Variant Variant::FromInt64(int64_t value) { return Variant(VariantType::Int64, value); }
Variant Variant::FromUInt8(uint8_t value) { return Variant(VariantType::UInt8, int64_t{value}); }
Variant Variant::FromUInt16(uint16_t value) { return Variant(VariantType::UInt16, int64_t{value}); }
Variant Variant::FromUInt32(uint32_t value) { return Variant(VariantType::UInt32, int64_t{value}); }
Variant Variant::FromSingle(float value) { return Variant(VariantType::Single, double{value}); }
Variant Variant::FromDouble(double value) { return Variant(VariantType::Double, value); }
Variant Variant::FromCurrency(Amount value) { return Variant(VariantType::Currency, value); }
Variant Variant::FromDate(double dayCount) { return Variant(VariantType::Date, dayCount); }
Variant Variant::FromBoolean(bool value) { return Variant(VariantType::Boolean, int64_t{value}); }

Variant Variant::FromString(std::string text) {
  Variant v;
  v.type_ = VariantType::String;
  v.text_ = std::move(text);
  return v;
}

Variant Variant::FromWideString(std::u16string text) {
  Variant v;
  v.type_ = VariantType::WideString;
  v.wide_ = std::move(text);
  return v;
}

Variant Variant::FromArray(std::vector<Variant> items) {
  Variant v;
  v.type_ = VariantType::Array;
  v.items_ = std::move(items);
  return v;
}

bool Variant::IsInteger() const {
  switch (type_) {
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::UInt8:
    case VariantType::UInt16:
    case VariantType::UInt32: return true;
    default: return false;
  }
}

double Variant::AsDouble() const {
  switch (type_) {
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Date: return real_;
    default: return 0;
  }
}

// Members a type does not use keep their defaults, so comparing them all is harmless. The tag
// counts too: FromInt32(5) and FromInt64(5) differ, and a NaN differs from itself.
bool operator==(const Variant& a, const Variant& b) {
  return a.type_ == b.type_ && a.integer_ == b.integer_ && a.real_ == b.real_ && a.text_ == b.text_ &&
         a.wide_ == b.wide_ && a.items_ == b.items_;
}
