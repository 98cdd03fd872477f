// The picture mask of an entry field as the field keeps it: one mask
// character and one literal flag per position (at most 64), and whether
// the picture holds date or time characters. Sub-fields are the groups of
// positions the caret treats as units: in a date picture a run of one mask
// letter ('DD', 'MM', 'YYYY'), in other pictures a run of non-literal
// positions. The typed-character tests, layout and date reading are the
// framework's (framework/eval/mask.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::int32_t kMaxPicturePositions = 64;

class TEntryPicture {
 public:
  TEntryPicture() { SetMask("X"); }

  // Parses a mask in its written form: characters of the literal set
  // (blank ( ) , - / : |) and characters after "\" are literal positions;
  // positions past the 64th are dropped.
  void SetMask(std::string_view mask);
  // The written form: "\" before each literal position whose character is
  // not of the literal set.
  std::string Mask() const;

  std::int32_t Length() const { return length_; }
  // '\0' and false outside the picture.
  char MaskChar(std::int32_t pos) const;
  bool IsLiteral(std::int32_t pos) const;
  // Any of D H M N S T U Y (either case) at a mask position.
  bool HasDateChars() const;
  // The first non-literal position (Length when there is none).
  std::int32_t FirstEditablePos() const;
  // A text's length without the literal positions at its end.
  std::int32_t EditableEnd(std::int32_t textLength) const;
  bool SameSubField(std::int32_t a, std::int32_t b) const;
  // The first and last position of the sub-field around Pos, kept within
  // FirstEditablePos and EditableEnd - 1.
  std::int32_t SubFieldStart(std::int32_t pos, std::int32_t editableEnd) const;
  std::int32_t SubFieldEnd(std::int32_t pos, std::int32_t editableEnd) const;
  // What an emptied position shows: the mask letter in lower case for
  // D M N Y (either case in the mask), PadChar for every other position.
  char Placeholder(std::int32_t pos, char padChar) const;
  // True when the text's character at Pos is a placeholder of that
  // position (PadChar, the mask letter in either case for D M N Y).
  bool ShowsPlaceholder(std::string_view text, std::int32_t pos, char padChar) const;

 private:
  std::array<char, kMaxPicturePositions + 1> chars_{};
  std::array<bool, kMaxPicturePositions + 1> literal_{};
  std::int32_t length_ = 0;
};

// What completing a sub-field depends on besides the picture.
struct TSubFieldContext {
  std::int32_t epoch = 1900;  // base year of two-digit years
  char padChar = ' ';
  std::int32_t maxLength = 0;
};

// Finishes the sub-field around Pos from what was typed in it up to Upto
// (exclusive; 0 for the whole sub-field): digits of D H M S U, and of any
// sub-field shorter than four positions, right-aligned with leading zeros;
// a four-position year of one to three digits made a full year by the
// epoch; the letters of a month-name sub-field completed to the first of
// the locale's short month names they begin. Answers the first non-literal
// position after the sub-field (at most maxLength).
std::int32_t CompleteSubField(std::string& text, const TEntryPicture& picture, std::int32_t pos, std::int32_t upto,
                              const TSubFieldContext& context);

// The year a four-position year sub-field makes of a shorter number.
std::int32_t CompleteYear(std::int32_t number, std::int32_t epoch);
