// The cells of the table layout: a field's value in one row (or the total)
// read from the client, shown by the field's type, and compared with the
// field's default to leave unused lines out.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/fieldref.h"

class IKBLanguageSet;
class TRSIValues;
struct TFieldDefault;
struct TFieldDictionaryItem;

// How the cells of one line are shown.
struct TTableCellFormat {
  const TFieldDictionaryItem* Info = nullptr;
  std::string NoCaption;  // Boolean captions: a choice of 1 shows YesCaption
  std::string YesCaption;
  char DecimalChar = '.';
  char ThousandsChar = ',';
  std::uint16_t LanguageId = 0;
};

struct TTableCell {
  std::string Text;  // a text field's raw text
  Amount Number = 0;
  std::uint8_t Choice = 0;
  std::string Shown;
  bool IsNumber = false;  // drawn right-aligned as a number cell
};

TTableCellFormat TableCellFormat(const TFieldDictionaryItem* info, IKBLanguageSet* language,
                                 const std::string& booleanCaptions, std::int32_t languageId);
TTableCell ReadTableCell(const TRSIValues& values, const TQReference& ref, const TTableCellFormat& format);
// Texts compare raw, choices and amounts by value; without a default the
// cell is compared with empty, 0 or choice 0.
bool CellIsDefault(const TTableCell& cell, const TQReference& ref, const TFieldDefault* fieldDefault);
// A box code ("0001.3") without its leading zeros ("1.3").
std::string CodeWithoutLeadingZeros(const TFieldKey& key);
