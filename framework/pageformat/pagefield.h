// The data-entry field of a page.
#pragma once

#include <cstdint>
#include <string>

#include "framework/fieldref.h"
#include "framework/pageformat/pageobjects.h"

// The 14-byte field definition, stored as one block.
struct TFieldDefinition {
  uint8_t DefOption = 0;
  uint8_t Decimals = 0;
  int16_t Epoch = 0;  // first year of the two-digit window; below 100 counts from 1900
  int16_t MaxLength = 0;
  uint8_t DisplayOption = 0;
  uint8_t Flags = 0;  // bit 4: the field stands for the text variable named by Expression
  uint8_t EntryFlags = 0;
  uint8_t FieldType =
      0;  // 1 text, 2-4 numbers, 5 date, 6 year, 7/14/15 choices, 8-10 checks, 11 slider, 12 char, 13 yes/no
  int16_t DefValue = 0;
  uint8_t LimitFlags = 0;  // bit 1: Minimum stored; bit 2: Maximum stored
  uint8_t LimitOption = 0;

  bool operator==(const TFieldDefinition&) const = default;
};

// The display option of a field shown only: it never takes the focus.
constexpr uint8_t kDisplayOptionNoFocus = 3;

constexpr uint8_t kFieldFlagRecalculate = 0x02;  // a change recalculates the return
constexpr uint8_t kFieldFlagVariable = 0x10;
constexpr uint8_t kFieldFlagTableRows = 0x20;     // the field is in a table whose rows the user inserts and deletes
constexpr uint8_t kFieldFlagTableColumns = 0x40;  // the same for a table's columns
constexpr uint8_t kFieldFlagPicture = 0x80;       // a text field typed through its picture
constexpr uint8_t kLimitNoNegatives = 0x01;       // a number field takes no negative value
constexpr uint8_t kLimitMinimum = 0x02;
constexpr uint8_t kLimitMaximum = 0x04;
// Bits of TFieldDefinition::EntryFlags.
constexpr uint8_t kEntryEditableList = 0x01;     // a choice list takes a typed entry too
constexpr uint8_t kEntryNoShortestMatch = 0x04;  // typing does not complete to the shortest match
constexpr uint8_t kEntryLeftNumbers = 0x10;      // a number or year is aligned left
constexpr uint8_t kEntryRightText = 0x20;        // any other field is aligned right
constexpr uint8_t kEntryAddRow = 0x40;           // the field's table offers "Add row"

class THTMLField : public THTMLObject {
 public:
  // The box code is four bytes of the stream, kept byte for byte. A code is
  // at most four characters: the writer refuses a longer one rather than
  // cut it, so a box label of five characters such as "18.2A" belongs in
  // the field's Caption, not in its code.
  static constexpr std::size_t kCodeSize = 4;

  uint8_t Column = 0;
  uint8_t ColumnSpan = 0;
  uint8_t RowSpan = 0;
  int32_t PrevField = 0;  // less than 1: none
  int32_t NextField = 0;
  TFieldDefinition Definition;
  int64_t Minimum = 0;  // amounts; stored only as LimitFlags says
  int64_t Maximum = 0;
  std::string PlugInName;
  std::string HelpText;
  std::string ChoiceList;  // per entry an ID byte and a zero-terminated text; an empty text ends it
  std::string Picture;     // empty for a date: "yyyy/mm/dd"
  uint8_t BackColor = 0;
  uint8_t LineColor = 0;
  uint8_t CodeColor = 0;
  uint16_t NavFlags = 0;
  uint8_t Font = 0;
  int16_t EditHeight = 0;
  TQReference FieldRef;
  // Number (of THTMLObject) is the field number.
  uint8_t BoxStyle = 0;
  int16_t EditWidth = 0;  // negative: the rest of the enclosing text frame
  uint8_t FieldOption = 0;
  int16_t Indent = 0;
  uint8_t Placement = 0;
  uint8_t VAlign = 0;
  uint8_t Code[kCodeSize] = {0, 0, 0, 0};
  int16_t CodePosition = 0;  // less than 1: at the left of the entry box
  std::string Caption;
  // Stored only when Caption is not empty.
  uint8_t LabelBackColor = 0;
  uint8_t LabelTextColor = 0;
  uint8_t LabelStyle = 0;
  uint8_t LabelFont = 0;
  uint8_t LabelVAlign = 0;
  uint8_t LabelFrame = 0;
  int16_t LabelWidth = 0;
  int16_t FixedLeft = -1;
  int16_t FixedTop = -1;
  uint8_t FieldFlags = 0;
  uint8_t Lines = 1;
  std::string Expression;  // stored only with Definition.Flags bit 4
  std::string CheckValue;  // empty: "1"

  THTMLField() : THTMLObject(0x0A0B) {}
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) const override;

  // The code as shown: the bytes before the first zero.
  std::string CodeText() const;
  // Raises EWriteError for a code longer than four characters.
  void SetCode(const std::string& code);
};
