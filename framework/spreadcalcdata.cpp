/*
 * Holds a list of calculation rows, each with an amount, a description and a flags byte whose
 * masked bits pick an operator, and takes the last row as the total. It stores and formats amounts
 * but does not work out the total itself. Access by index goes through Items, which gives null
 * outside the list, so getters fall back on a default and setters do nothing. Rows are copied on
 * the way in, and the list owns the copies. Load and Save must keep the same field order.
 */
#include "framework/spreadcalcdata.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "base/localefmt.h"
#include "base/numfmt.h"
#include "framework/filer.h"

namespace {

TKBSpreadCalcRowData* CopyOf(const TKBSpreadCalcRowData& row) {
  auto* copy = new TKBSpreadCalcRowData;
  copy->Value = row.Value;
  copy->Flags = row.Flags;
  copy->Description = row.Description;
  return copy;
}

}  // namespace

// A new list starts with one blank row, which Clone and Load have to remove before they fill it.
TKBSpreadCalcData::TKBSpreadCalcData() { Add(TKBSpreadCalcRowData{}); }

TKBSpreadCalcRowData* TKBSpreadCalcData::Items(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  void* item = At(index);
  return item ? ItemObject<TKBSpreadCalcRowData>(item) : nullptr;
}

std::int32_t TKBSpreadCalcData::Add(const TKBSpreadCalcRowData& row) {
  return TKBCollection::Insert(ObjectItem(CopyOf(row)));
}

// An index equal to Count() is refused as well; a row goes at the end through Add.
void TKBSpreadCalcData::Insert(std::int32_t index, const TKBSpreadCalcRowData& row) {
  if (index < 0 || index >= Count()) return;
  InsertAt(index, ObjectItem(CopyOf(row)));
}

void TKBSpreadCalcData::Delete(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  FreeAt(index);
}

void TKBSpreadCalcData::Clear() {
  FreeAll();
  Add(TKBSpreadCalcRowData{});
}

std::unique_ptr<TKBSpreadCalcData> TKBSpreadCalcData::Clone(bool zeroValues) const {
  auto clone = std::make_unique<TKBSpreadCalcData>();
  // Drops the blank row the constructor made, or the clone would have one row too many.
  clone->FreeAll();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TKBSpreadCalcRowData* row = Items(i)) {
      // Uses the index Add returns, not i, because skipped null items make the two differ. Zeroing
      // the value leaves the flags and description as copied.
      const std::int32_t at = clone->Add(*row);
      if (zeroValues) clone->Items(at)->Value = 0;
    }
  }
  clone->DescriptionWidth = DescriptionWidth;
  clone->DescriptionWidthSet = DescriptionWidthSet;
  clone->Decimals = Decimals;
  clone->Settings = Settings;
  return clone;
}

Amount TKBSpreadCalcData::GetValue(std::int32_t index) const {
  const TKBSpreadCalcRowData* row = Items(index);
  return row ? row->Value : 0;
}

void TKBSpreadCalcData::SetValue(std::int32_t index, Amount value) {
  if (TKBSpreadCalcRowData* row = Items(index)) row->Value = value;
}

bool TKBSpreadCalcData::IsNegative(std::int32_t index) const { return GetValue(index) < 0; }

// Changes the sign only when it differs from the one asked for: -500 with negative false becomes
// 500, and a second call leaves it. Zero stays zero.
void TKBSpreadCalcData::SetNegative(std::int32_t index, bool negative) {
  TKBSpreadCalcRowData* row = Items(index);
  if (!row || (row->Value < 0) == negative || row->Value == 0) return;
  // The least amount has no positive twin: it becomes the greatest.
  row->Value = row->Value == std::numeric_limits<Amount>::min() ? std::numeric_limits<Amount>::max() : -row->Value;
}

char TKBSpreadCalcData::GetOperatorChar(std::int32_t index) const {
  const TKBSpreadCalcRowData* row = Items(index);
  if (!row) return ' ';
  // The masked bits are an index into kOperators; the mask can let through numbers past its end,
  // and those read as a blank.
  const std::size_t op = row->Flags & TKBSpreadCalcRowData::kOperatorMask;
  return op < std::strlen(kOperators) ? kOperators[op] : ' ';
}

void TKBSpreadCalcData::SetOperator(std::int32_t index, char ch) {
  TKBSpreadCalcRowData* row = Items(index);
  // The terminator is ruled out because strchr would find it at the end of kOperators and give an
  // index that names no operator. A character not in kOperators leaves the row as it was.
  const char* found = ch == ' ' || ch == '\0' ? nullptr : std::strchr(kOperators, ch);
  if (!row || !found) return;
  const auto op = static_cast<std::uint8_t>(found - kOperators);
  // Clears the old operator bits before setting the new ones, so the other flags in the byte
  // survive.
  row->Flags = static_cast<std::uint8_t>((row->Flags & ~TKBSpreadCalcRowData::kOperatorMask) | op);
}

bool TKBSpreadCalcData::HasFlag(std::int32_t index, std::uint8_t bit) const {
  const TKBSpreadCalcRowData* row = Items(index);
  return row && (row->Flags & bit) != 0;
}

void TKBSpreadCalcData::SetFlag(std::int32_t index, std::uint8_t bit, bool on) {
  TKBSpreadCalcRowData* row = Items(index);
  if (!row) return;
  row->Flags = static_cast<std::uint8_t>(on ? row->Flags | bit : row->Flags & ~bit);
}

std::string TKBSpreadCalcData::GetDescription(std::int32_t index) const {
  const TKBSpreadCalcRowData* row = Items(index);
  return row ? row->Description : std::string();
}

void TKBSpreadCalcData::SetDescription(std::int32_t index, const std::string& text) {
  if (TKBSpreadCalcRowData* row = Items(index)) row->Description = text;
}

// For row 0 this asks for the operator of row -1, which reads as a blank, so the first row never
// follows an equals sign.
bool TKBSpreadCalcData::FollowsEquals(std::int32_t index) const {
  return Items(index) != nullptr && GetOperatorChar(index - 1) == '=';
}

// An error in the last row means there is no total, and GetTotal then gives 0, the same as for a
// true total of 0; call this to tell them apart.
bool TKBSpreadCalcData::HasTotal() const { return Count() > 0 && !IsError(Count() - 1); }

Amount TKBSpreadCalcData::GetTotal() const { return HasTotal() ? GetValue(Count() - 1) : 0; }

// Flags are not looked at, so a row with only an operator set still counts as empty.
bool TKBSpreadCalcData::IsEmpty() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (GetValue(i) != 0 || !GetDescription(i).empty()) return false;
  return true;
}

namespace {

// The decimals an amount needs to be written exactly (0 to 4).
int DecimalsCarried(Amount value) {
  // Starts from all the decimals and drops one for each trailing zero of the fraction: 2500 goes
  // to 250, then 25, leaving 2. A fraction of 0 runs down to 0, where the decimals test ends the
  // loop.
  int decimals = kAmountDecimals;
  for (Amount rest = value % kAmountScale; decimals > 0 && rest % 10 == 0; rest /= 10) --decimals;
  return decimals;
}

std::string FormatRowValue(const TKBSpreadCalcRowData* row, int decimals, bool bracketNegative) {
  if (!row) return {};
  // The error flag wins over the stored amount, which is then not shown.
  if (row->Flags & TKBSpreadCalcRowData::kError) return "Error";
  const LocaleFormats locale = UserLocaleFormats();
  return FormatCurrencyText(1, decimals, zdZero, row->Value, bracketNegative ? kNegativeInBrackets : 0,
                            locale.decimalSeparator, locale.thousandSeparator);
}

}  // namespace

std::string TKBSpreadCalcData::FormatValue(std::int32_t index, bool bracketNegative) const {
  return FormatRowValue(Items(index), std::min(Decimals, kMaxDecimals), bracketNegative);
}

std::string TKBSpreadCalcData::FormatExactValue(std::int32_t index, bool bracketNegative) const {
  const TKBSpreadCalcRowData* row = Items(index);
  // Takes the larger of the set decimals and those the amount needs: with 2 set, a fraction of
  // 1234 shows 4 and a fraction of 5000 still shows 2.
  const int decimals = std::max(int{std::min(Decimals, kMaxDecimals)}, row ? DecimalsCarried(row->Value) : 0);
  return FormatRowValue(row, decimals, bracketNegative);
}

void* TKBSpreadCalcData::ReadItem(TKBFiler& filer) {
  // Held by a unique_ptr so that a read that throws frees the half-filled row.
  auto row = std::make_unique<TKBSpreadCalcRowData>();
  row->Value = filer.ReadAmount();
  row->Flags = filer.ReadUInt8();
  row->Description = filer.ReadString();
  return ObjectItem(row.release());
}

void TKBSpreadCalcData::WriteItem(TKBFiler& filer, void* item) {
  const TKBSpreadCalcRowData& row = *ItemObject<TKBSpreadCalcRowData>(item);
  filer.WriteAmount(row.Value);
  filer.WriteUInt8(row.Flags);
  filer.WriteString(row.Description);
}

void TKBSpreadCalcData::Load(TKBFiler& filer) {
  // Removes the old rows, including the constructor's blank one, before the stored rows come in.
  FreeAll();
  filer.ReadUInt8();  // version
  TKBCollection::Load(filer);
  DescriptionWidth = filer.ReadInt32();
  DescriptionWidthSet = filer.ReadUInt8();
  Decimals = filer.ReadUInt8();
  Settings = filer.ReadUInt8();
}

void TKBSpreadCalcData::Save(TKBFiler& filer) {
  // The version byte, which Load takes off the stream ahead of the rows.
  filer.WriteUInt8(0);
  TKBCollection::Save(filer);
  filer.WriteInt32(DescriptionWidth);
  filer.WriteUInt8(DescriptionWidthSet);
  filer.WriteUInt8(Decimals);
  filer.WriteUInt8(Settings);
}
