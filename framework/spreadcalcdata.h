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
//   1 byte   flags (bit 0: show the description column)
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/collection.h"
#include "framework/object.h"

struct TKBSpreadCalcRowData : TObject {
  Amount Value = 0;
  // Low 4 bits the operator (0 none, 1 "+", 2 "-", 3 "*", 4 "/", 5 "="),
  // 0x10 "(" before the value, 0x20 ")" after it, 0x40 an error row.
  std::uint8_t Flags = 0;
  std::string Description;
};

// The rows are owned as objects, which is what the stored form names.
class TKBSpreadCalcData : public TKBCollection {
 public:
  static constexpr std::uint8_t kShowDescriptions = 0x01;

  // One empty row, 2 decimals, descriptions shown.
  TKBSpreadCalcData();

  TKBSpreadCalcRowData* Items(std::int32_t index) const { return ItemObject<TKBSpreadCalcRowData>(At(index)); }
  // Takes the row; returns its index.
  std::int32_t Add(TKBSpreadCalcRowData* row) { return Insert(ObjectItem(row)); }

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // Frees every row, then reads the stream form; a short record raises the
  // filer's read error.
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  std::int32_t DescriptionWidth = 0;  // tenths of a millimetre
  std::uint8_t DescriptionWidthSet = 0;
  std::uint8_t Decimals = 2;
  std::uint8_t Settings = kShowDescriptions;
};
