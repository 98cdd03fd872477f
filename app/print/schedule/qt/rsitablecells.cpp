/*
 * Turns a field reference into a table cell. The caller first builds a format from the field's
 * definition, the language and the captions, then reads each cell with it and can ask whether that
 * cell equals the field's default. The value kind in the reference decides which raw member is
 * filled, and the default check switches on the same kind, so both steps need the same reference.
 * The raw member serves the comparison, while the shown text is made only for display.
 */
#include "app/print/schedule/qt/rsitablecells.h"

#include "app/print/schedule/qt/rsivalues.h"
#include "base/datefmt.h"
#include "base/numfmt.h"
#include "base/strutil.h"
#include "framework/eval/argument.h"
#include "framework/module/ikblanguageset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/fielddefault.h"
#include "framework/moduledef/fielddictionary.h"

namespace {

// Applies without a definition or with the default-decimals flag. DefinitionDecimals gives 0 in
// those two cases, so the two rules are not interchangeable.
constexpr std::int16_t kTableDefaultDecimals = 2;
constexpr char kLongDate[] = "mmmm d, yyyy";

std::string CodedChoiceText(const TFieldDictionaryItem* info, std::int64_t value) {
  // A code for which the packed list gives no text shows as its number: 7 becomes "7", not a blank
  // cell.
  const std::string text = LookupPackedText(info->FormatText, static_cast<int>(value));
  return text.empty() ? std::to_string(value) : text;
}

std::string AmountText(Amount amount, const TTableCellFormat& format) {
  const TFieldDictionaryItem* info = format.Info;
  const bool defaultDecimals = !info || (info->DisplayFlags & kArgDefaultDecimals) != 0;
  const std::int32_t decimals = defaultDecimals ? kTableDefaultDecimals : info->Decimals;
  const char thousands = info && (info->DisplayFlags & kArgThousands) != 0 ? format.ThousandsChar : '\0';
  return FormatCurrencyText(1, decimals, zdBlank, amount, kNegativeInBrackets, format.DecimalChar, thousands);
}

}  // namespace

TTableCellFormat TableCellFormat(const TFieldDictionaryItem* info, IKBLanguageSet* language,
                                 const std::string& booleanCaptions, std::int32_t languageId) {
  TTableCellFormat format;
  format.Info = info;
  // Both captions travel in one string, No first: "No\0Yes" splits at 2. Without a NUL the whole
  // string becomes NoCaption and YesCaption stays empty.
  const std::size_t split = booleanCaptions.find('\0');
  format.NoCaption = booleanCaptions.substr(0, split);
  // Going through c_str() ends the caption at the next NUL, so a trailing terminator does not
  // become part of it.
  if (split != std::string::npos) format.YesCaption = booleanCaptions.substr(split + 1).c_str();
  if (language) {
    format.DecimalChar = language->GetDecimalSeparator();
    format.ThousandsChar = language->GetThousandSeparator();
  }
  format.LanguageId = static_cast<std::uint16_t>(languageId);
  return format;
}

TTableCell ReadTableCell(const TRSIValues& values, const TQReference& ref, const TTableCellFormat& format) {
  TTableCell cell;
  const TFieldDictionaryItem* info = format.Info;
  switch (QRefValueKind(ref)) {
    case kQRefText:
      cell.Text = values.Text(ref);
      cell.Shown = values.FormattedText(ref);
      break;
    case kQRefChoice:
      cell.Choice = values.Choice(ref);
      // Without a coded list only 1 counts as yes; 0, 2 and higher choices all show NoCaption.
      if (IsCodedChoiceField(info)) cell.Shown = CodedChoiceText(info, cell.Choice);
      else cell.Shown = cell.Choice == 1 ? format.YesCaption : format.NoCaption;
      break;
    default: {
      // Reads the stored integer instead of calling values.Number(), so CellIsDefault compares
      // exact amounts and not rounded doubles.
      ISingleGroup* group = values.Group(ref);
      cell.Number = group ? group->GetNumber(ref.Field) : 0;
      if (IsDateField(info)) {
        // A date of 0 means no date and leaves Shown empty. Otherwise the stored amount is scaled
        // down to a day number: 379860000 / 10000 = 37986, which is 31 December 2003.
        if (cell.Number != 0)
          cell.Shown =
              FormatDateTimeLang(kLongDate, static_cast<double>(cell.Number) / kAmountScale, format.LanguageId);
      } else if (IsCodedChoiceField(info)) {
        // Whole division drops any fraction, so a stored 20000 looks up code 2.
        cell.Shown = CodedChoiceText(info, cell.Number / kAmountScale);
      } else {
        cell.Shown = AmountText(cell.Number, format);
        cell.IsNumber = true;
      }
      break;
    }
  }
  return cell;
}

bool CellIsDefault(const TTableCell& cell, const TQReference& ref, const TFieldDefault* fieldDefault) {
  switch (QRefValueKind(ref)) {
    case kQRefText: return cell.Text == (fieldDefault ? fieldDefault->Text : std::string());
    case kQRefChoice: return cell.Choice == (fieldDefault ? fieldDefault->Choice : 0);
    default: return cell.Number == (fieldDefault ? fieldDefault->Amount : 0);
  }
}

std::string CodeWithoutLeadingZeros(const TFieldKey& key) {
  // A code that fills the array has no NUL, so the length must be given here; building from the
  // bare pointer would read past the key.
  std::string code(key.Code, sizeof key.Code);
  code = code.c_str();  // a code shorter than six characters ends at its NUL
  const std::size_t first = code.find_first_not_of('0');
  // A code that is empty or all zeros has no other character to start from and gives an empty
  // text.
  return first == std::string::npos ? std::string() : code.substr(first);
}
