// A schedule page: the layout byte and the list of line-and-value elements
// a module supplies for a form, which the renderer lays out into pages.
//
// Stored form (little-endian):
//   Layout       UInt8   0 schedule, 1 listing, 2 table
//   Ownership    UInt8   the element list's (objects, 1)
//   Count        Int32   elements that follow
//   per element, a 20-byte block:
//     0   UInt8     ElementType (its meaning depends on the layout)
//     1   8 bytes   Params: P (Int32 at 1) or P1..P4 (Int16 at 1, 3, 5, 7);
//                   the Int16 at 6 is a field index for schedule table lines
//     9   8 bytes   FieldRef (Form Int16, Copy UInt8, Row Int16, Field Int16, Kind UInt8)
//     17  UInt16    Flags
//     19  UInt8     Extra (printing condition and zero handling)
//   then Text (filer string) when the type carries one or kRSIHasText is
//   set, and Text2 when kRSIRawText is set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/fieldref.h"

class TKBFiler;

// Layout bytes.
enum : std::uint8_t { kRSILayoutSchedule = 0, kRSILayoutListing = 1, kRSILayoutTable = 2 };

// Element types. Schedule (layout 0) and listing (layout 1) share 0-3 and 13.
enum : std::uint8_t {
  kRSIFieldLine = 0,
  kRSITableLine = 1,
  kRSITextLine = 2,
  kRSIExpressionLine = 3,
  kRSITableRow = 4,    // table layout: one line of a block
  kRSITableBlock = 5,  // table layout: starts a block over a group's rows
  kRSIColumnCount = 6,
  kRSILineDigits = 7,
  kRSIBox = 8,
  kRSILabel = 9,
  kRSIEmbeddedPage = 10,
  kRSIColumnBreak = 11,
  kRSIPageBreak = 12,
  kRSICondition = 13,
};

// Element flags.
enum : std::uint16_t {
  kRSIAtMark = 0x0001,
  kRSISeparator = 0x0002,
  kRSIKeep = 0x0004,
  kRSILargeLineCode = 0x0008,
  kRSIRepeatRows = 0x0010,
  kRSIClosingStar = 0x0020,  // set by the schedule layout on the last copy
  kRSIRawText = 0x0040,
  kRSINotApplicable = 0x0080,
  kRSIHasText = 0x0100,
  kRSIWrapped = 0x0200,
  kRSIPlainNumber = 0x0400,
  kRSIHashFill = 0x0800,
  kRSIDoubleHeight = 0x1000,
  kRSITwoDigitChoice = 0x2000,
  kRSIChoiceTwoAsZero = 0x4000,
};

// In the table layout the low byte of the flags is the row's height in lines.
inline constexpr std::uint16_t kRSIRowHeightMask = 0x00FF;

inline constexpr int kRSIElementBlockBytes = 20;

// Extra: a zero value is shown all the same.
inline constexpr std::uint8_t kRSIExtraAlwaysShow = 0;

struct TRSIElement {
  std::uint8_t ElementType = 0;
  std::array<std::uint8_t, 8> Params{};
  TQReference FieldRef;
  std::uint16_t Flags = 0;
  std::uint8_t Extra = 0;
  std::string Text;
  std::string Text2;

  // The 32-bit P and the four 16-bit P1..P4 over the same bytes.
  std::int32_t P() const;
  void SetP(std::int32_t value);
  std::int16_t PN(int n) const;  // n = 1..4
  void SetPN(int n, std::int16_t value);
  // The field index of a schedule table line (the Int16 at block byte 6).
  std::int16_t LineCodeField() const;
  void SetLineCodeField(std::int16_t value);
  // The 8 parameter bytes read as a field reference (table lines: the
  // line's own field, whose rows the cells show).
  TQReference ParamsRef() const;
  void SetParamsRef(const TQReference& ref);

  bool HasText() const;
  bool HasText2() const { return (Flags & kRSIRawText) != 0; }
};

class TRSIFormData {
 public:
  std::uint8_t Layout = kRSILayoutSchedule;
  std::vector<TRSIElement> Elements;

  // Raises ECorruptData when a count or a text runs past the bytes left,
  // or the list's ownership byte is not its own; nothing is allocated for
  // a count before it is checked.
  void Load(TKBFiler& filer);
  void Save(TKBFiler& filer) const;
};
