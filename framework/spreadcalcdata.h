// The worksheet (adding tape) of a field attachment: rows of an amount, a
// flags byte (operator, brackets, error) and a description, then a few
// display settings. The return file keeps it inside the field's attachment;
// the main program's tape control edits it.
//
// Stream form, little-endian through the filer:
//   1 byte   version: written as 0, ignored when read
//   1 byte   the list's ownership byte (1 as created)
//   4 bytes  row count (Int32)
//   per row  Amount (8 bytes), flags (1 byte), description (filer string)
//   4 bytes  description width (Int32)
//   1 byte   description width set
//   1 byte   decimals
//   1 byte   flags (bit 0: show the description column; bit 1: carry the
//            descriptions forward to next year's return)
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/amount.h"
#include "framework/collection.h"
#include "framework/object.h"

struct TKBSpreadCalcRowData : TObject {
  Amount Value = 0;
  // Low 4 bits the operator (0 none, 1 "+", 2 "-", 3 "*", 4 "/", 5 "="),
  // 0x10 "(" before the value, 0x20 ")" after it, 0x40 an error row; 0x80
  // means nothing and is kept as read.
  std::uint8_t Flags = 0;
  std::string Description;

  static constexpr std::uint8_t kOperatorMask = 0x0F;
  static constexpr std::uint8_t kOpenBracket = 0x10;
  static constexpr std::uint8_t kCloseBracket = 0x20;
  static constexpr std::uint8_t kError = 0x40;
};

// A field's adding tape: rows whose operator stands between their value and
// the next row's; the row after an "=" is a result row. Rows are addressed
// from 0; an index outside the rows gives a neutral answer to every query
// and is ignored by every change. The rows are owned as objects, which is
// what the stored form names.
class TKBSpreadCalcData : public TKBCollection {
 public:
  static constexpr std::uint8_t kShowDescriptions = 0x01;
  static constexpr std::uint8_t kCarryForwardDescriptions = 0x02;
  static constexpr std::uint8_t kMaxDecimals = kAmountDecimals;
  // The decimals of a new worksheet.
  static constexpr std::uint8_t kDefaultDecimals = 2;
  // Operator characters by their index in a row's flags (1 to 5).
  static constexpr char kOperators[] = " +-*/=";

  // One empty row, 2 decimals, descriptions shown.
  TKBSpreadCalcData();

  // The row at Index, or null for an invalid index.
  TKBSpreadCalcRowData* Items(std::int32_t index) const;
  // Appends a copy of the row; returns its index.
  std::int32_t Add(const TKBSpreadCalcRowData& row);
  // A copy of the row before Index.
  void Insert(std::int32_t index, const TKBSpreadCalcRowData& row);
  using TKBCollection::Insert;
  void Delete(std::int32_t index);
  // All rows freed, then one empty row added; the list's one Clear, so no
  // caller drops rows without freeing them.
  void Clear() override;
  // The same settings and copies of the rows; with ZeroValues every value
  // is 0 (flags and descriptions kept).
  std::unique_ptr<TKBSpreadCalcData> Clone(bool zeroValues) const;

  Amount GetValue(std::int32_t index) const;
  void SetValue(std::int32_t index, Amount value);
  bool IsNegative(std::int32_t index) const;
  // Changes the sign when the value is not already of the sign asked for.
  void SetNegative(std::int32_t index, bool negative);
  // The operator's character; a blank for none or an unknown operator.
  char GetOperatorChar(std::int32_t index) const;
  // Sets "+", "-", "*", "/" or "="; any other character changes nothing.
  void SetOperator(std::int32_t index, char ch);
  bool HasOpenBracket(std::int32_t index) const { return HasFlag(index, TKBSpreadCalcRowData::kOpenBracket); }
  void SetOpenBracket(std::int32_t index, bool on) { SetFlag(index, TKBSpreadCalcRowData::kOpenBracket, on); }
  bool HasCloseBracket(std::int32_t index) const { return HasFlag(index, TKBSpreadCalcRowData::kCloseBracket); }
  void SetCloseBracket(std::int32_t index, bool on) { SetFlag(index, TKBSpreadCalcRowData::kCloseBracket, on); }
  bool IsError(std::int32_t index) const { return HasFlag(index, TKBSpreadCalcRowData::kError); }
  void SetError(std::int32_t index, bool on) { SetFlag(index, TKBSpreadCalcRowData::kError, on); }
  std::string GetDescription(std::int32_t index) const;
  void SetDescription(std::int32_t index, const std::string& text);
  // The previous row's operator is "=": the row holds a computed result.
  bool FollowsEquals(std::int32_t index) const;
  // At least one row, and the last is not an error row.
  bool HasTotal() const;
  Amount GetTotal() const;
  // Every value 0 and every description empty.
  bool IsEmpty() const;
  // "Error" for an error row, '' for an invalid one, else the amount with
  // the worksheet's decimals (at most 4), thousands separators of the
  // user's locale, zero as zero, negatives in brackets or with a minus.
  std::string FormatValue(std::int32_t index, bool bracketNegative) const;
  // The same with every decimal the amount carries beyond the worksheet's
  // (what was typed, for editing it).
  std::string FormatExactValue(std::int32_t index, bool bracketNegative) const;

  bool ShowDescriptions() const { return (Settings & kShowDescriptions) != 0; }
  bool CarryForwardDescriptions() const { return (Settings & kCarryForwardDescriptions) != 0; }

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // Frees every row, then reads the stream form; a short record raises the
  // filer's read error.
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  std::int32_t DescriptionWidth = 0;  // tenths of a millimetre
  std::uint8_t DescriptionWidthSet = 0;
  std::uint8_t Decimals = kDefaultDecimals;
  std::uint8_t Settings = kShowDescriptions;

 private:
  bool HasFlag(std::int32_t index, std::uint8_t bit) const;
  void SetFlag(std::int32_t index, std::uint8_t bit, bool on);
};
