// A tagged value for data typed per value rather than per field: empty,
// null, integers of several widths, floating-point numbers, amounts, dates,
// Booleans, 8-bit (Windows-1252) and UTF-16 texts, and arrays of such values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/amount.h"

enum class VariantType : uint8_t {
  Empty,
  Null,
  Int8,
  Int16,
  Int32,
  Int64,
  UInt8,
  UInt16,
  UInt32,
  Single,
  Double,
  Currency,
  Date,
  Boolean,
  String,      // 8-bit Windows-1252 text
  WideString,  // UTF-16 text
  Array,
};

class Variant {
 public:
  Variant() = default;  // empty

  static Variant Null();
  static Variant FromInt8(int8_t value);
  static Variant FromInt16(int16_t value);
  static Variant FromInt32(int32_t value);
  static Variant FromInt64(int64_t value);
  static Variant FromUInt8(uint8_t value);
  static Variant FromUInt16(uint16_t value);
  static Variant FromUInt32(uint32_t value);
  static Variant FromSingle(float value);
  static Variant FromDouble(double value);
  static Variant FromCurrency(Amount value);
  static Variant FromDate(double dayCount);
  static Variant FromBoolean(bool value);
  static Variant FromString(std::string text);
  static Variant FromWideString(std::u16string text);
  static Variant FromArray(std::vector<Variant> items);

  VariantType Type() const { return type_; }
  bool IsInteger() const;
  bool IsText() const { return type_ == VariantType::String || type_ == VariantType::WideString; }

  // Each accessor answers for its own kinds only: AsInteger for the integer
  // types, AsDouble for Single, Double and Date, AsCurrency for Currency,
  // AsBoolean for Boolean, AsString for String, AsWideString for WideString,
  // Items for Array. Other kinds give 0, False or empty.
  int64_t AsInteger() const { return IsInteger() ? integer_ : 0; }
  double AsDouble() const;
  Amount AsCurrency() const { return type_ == VariantType::Currency ? integer_ : 0; }
  bool AsBoolean() const { return type_ == VariantType::Boolean && integer_ != 0; }
  const std::string& AsString() const { return text_; }
  const std::u16string& AsWideString() const { return wide_; }
  const std::vector<Variant>& Items() const { return items_; }

  // Same type and same value (doubles compared by value).
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  Variant(VariantType type, int64_t integer) : type_(type), integer_(integer) {}
  Variant(VariantType type, double real) : type_(type), real_(real) {}

  VariantType type_ = VariantType::Empty;
  int64_t integer_ = 0;  // integers, Boolean, Currency
  double real_ = 0;      // Single, Double, Date
  std::string text_;
  std::u16string wide_;
  std::vector<Variant> items_;
};
