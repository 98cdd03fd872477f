/*
 * Turns a picture mask into one character and one literal flag per position, and finishes
 * half-typed sub-fields in a field's text. SetMask fills the two arrays and the length that the
 * position and sub-field queries read, so a picture has no other state. CompleteSubField finds the
 * edges through SubFieldStart and SubFieldEnd, chooses digit or month-name completion by the mask
 * letter, changes the caller's text in place and answers where editing goes on. Positions are
 * zero-based, and a sub-field's end is its last position, not the one after it.
 */
#include "app/lib/entry/entrypicture.h"

#include <algorithm>

#include "base/asciichar.h"
#include "base/datefmt.h"
#include "base/daycount.h"
#include "framework/eval/mask.h"
#include "platform/cp1252.h"

namespace {

namespace cp = platform::cp1252;

// 'T' makes a picture a date picture too, although CompleteSubField has no case for it and leaves
// such a run as typed.
bool IsDateTimeLetter(char c) {
  switch (cp::ToUpper(c)) {
    case 'D':
    case 'H':
    case 'M':
    case 'N':
    case 'S':
    case 'T':
    case 'U':
    case 'Y': return true;
    default: return false;
  }
}

// D M N Y: the letters an empty date position shows.
bool IsDatePlaceholderLetter(char c) {
  const char u = cp::ToUpper(c);
  return u == 'D' || u == 'M' || u == 'N' || u == 'Y';
}

// Letters, blank, ",", "-" and ".": what a month-name position takes.
bool IsMonthNameChar(char c) {
  char copy = c;
  return IsMaskCharValid('n', copy, ' ', false);
}

// The year 2000 and day 1 merely form a valid date, since the format shows nothing but the month.
std::string ShortMonthName(int month) {
  return FormatDateTimeLang("mmm", static_cast<double>(DayCountOfDate(2000, month, 1)), 0);
}

// The first position after the sub-field that is not literal, at most
// maxLength.
std::int32_t NextEditable(const TEntryPicture& picture, std::int32_t end, std::int32_t maxLength) {
  // With DD/MM/YYYY and end 1, position 2 is the literal "/", so the answer is 3. After the last
  // sub-field the answer is the picture's length, or maxLength if that is smaller.
  std::int32_t p = end + 1;
  while (p < picture.Length() && picture.IsLiteral(p)) ++p;
  return std::min(p, maxLength);
}

// Gathers the digits before upto, skipping placeholders wherever they stand, and writes them back
// right-aligned: both "5d" and "d5" in a DD sub-field become "05".
void CompleteDigits(std::string& text, std::int32_t start, std::int32_t end, std::int32_t upto, char maskChar,
                    std::int32_t epoch) {
  std::string digits;
  for (std::int32_t p = start; p < upto; ++p) {
    if (IsAsciiDigit(text[static_cast<std::size_t>(p)])) digits += text[static_cast<std::size_t>(p)];
  }
  const std::int32_t positions = end - start + 1;
  const auto count = static_cast<std::int32_t>(digits.size());
  // An untouched sub-field keeps its placeholders, and a full one needs no filling.
  if (count == 0 || count >= positions) return;
  std::string filled;
  // A two-position year is padded like a day or month, "7y" becoming "07"; the epoch matters just
  // for four positions.
  if (cp::ToUpper(maskChar) != 'Y' || positions < 4) {
    filled = std::string(static_cast<std::size_t>(positions - count), '0') + digits;
  } else if (positions == 4) {
    // stoi cannot fail here, because digits holds one to three ASCII digits at this point.
    filled = std::to_string(CompleteYear(std::stoi(digits), epoch));
  } else {
    return;
  }
  // As many characters are replaced as are put in, so the positions after the sub-field do not
  // shift against the mask.
  text.replace(static_cast<std::size_t>(start), filled.size(), filled);
}

// Tries the months in calendar order, so with English names "J" gives "Jan" and "Ju" gives "Jun".
// The trailing "n" of a typed "Jan" looks like a placeholder and is dropped first, but the
// remaining "Ja" completes to the same name.
void CompleteMonthName(std::string& text, const TEntryPicture& picture, std::int32_t start, std::int32_t end,
                       std::int32_t upto, char padChar) {
  // What was typed, without the placeholders still shown at its end.
  std::int32_t last = upto;
  while (last > start && picture.ShowsPlaceholder(text, last - 1, padChar)) --last;
  std::string typed;
  for (std::int32_t p = start; p < last; ++p) {
    const char c = text[static_cast<std::size_t>(p)];
    if (c != padChar && IsMonthNameChar(c)) typed += c;
  }
  const std::int32_t positions = end - start + 1;
  if (typed.empty() || static_cast<std::int32_t>(typed.size()) >= positions) return;
  for (int month = 1; month <= 12; ++month) {
    const std::string name = ShortMonthName(month);
    // The length test comes first because a name shorter than the typed letters cannot begin with
    // them.
    if (name.size() < typed.size() || !cp::SameText(std::string_view(name).substr(0, typed.size()), typed)) continue;
    for (std::int32_t i = 0; i < positions; ++i) {
      // A name shorter than the sub-field is filled up with padChar and a longer one is cut, so
      // the sub-field keeps its width.
      char c = static_cast<std::size_t>(i) < name.size() ? name[static_cast<std::size_t>(i)] : padChar;
      // An upper-case "N" in the mask forces capitals; a lower-case "n" keeps the case of the
      // locale's name.
      if (picture.MaskChar(start + i) == 'N') c = cp::ToUpper(c);
      text[static_cast<std::size_t>(start + i)] = c;
    }
    return;
  }
}

}  // namespace

// ---- TEntryPicture ----

void TEntryPicture::SetMask(std::string_view mask) {
  // Both arrays are cleared so that a shorter mask leaves nothing of the previous one behind its
  // end.
  chars_.fill('\0');
  literal_.fill(false);
  length_ = 0;
  // The limit counts positions, not mask characters, as an escaped character takes two of the
  // latter.
  for (std::size_t m = 0; m < mask.size() && length_ < kMaxPicturePositions; ++m) {
    char c = mask[m];
    bool literal = IsPictureLiteral(c);
    if (c == kMaskEscape) {
      // An escape at the very end has no character to make literal and is dropped.
      if (++m >= mask.size()) break;
      c = mask[m];
      literal = true;
    }
    chars_[static_cast<std::size_t>(length_)] = c;
    literal_[static_cast<std::size_t>(length_)] = literal;
    ++length_;
  }
}

std::string TEntryPicture::Mask() const {
  std::string mask;
  for (std::int32_t p = 0; p < length_; ++p) {
    const char c = chars_[static_cast<std::size_t>(p)];
    // A literal backslash is itself outside the literal set, so it is written as two and SetMask
    // reads it back as one position.
    if (literal_[static_cast<std::size_t>(p)] && !IsPictureLiteral(c)) mask += kMaskEscape;
    mask += c;
  }
  return mask;
}

char TEntryPicture::MaskChar(std::int32_t pos) const {
  return pos >= 0 && pos < length_ ? chars_[static_cast<std::size_t>(pos)] : '\0';
}

bool TEntryPicture::IsLiteral(std::int32_t pos) const {
  return pos >= 0 && pos < length_ && literal_[static_cast<std::size_t>(pos)];
}

bool TEntryPicture::HasDateChars() const {
  for (std::int32_t p = 0; p < length_; ++p) {
    // Letters made literal by an escape do not count, so a fixed "D" in front of digits does not
    // make a date picture.
    if (!IsLiteral(p) && IsDateTimeLetter(MaskChar(p))) return true;
  }
  return false;
}

std::int32_t TEntryPicture::FirstEditablePos() const {
  std::int32_t p = 0;
  while (p < length_ && IsLiteral(p)) ++p;
  return p;
}

std::int32_t TEntryPicture::EditableEnd(std::int32_t textLength) const {
  // The text may be shorter or longer than the picture, so the scan starts at whichever ends
  // first. For "(99)" and a full text of 4 the answer is 3.
  std::int32_t end = std::min(textLength, length_);
  while (end > 0 && IsLiteral(end - 1)) --end;
  return end;
}

bool TEntryPicture::SameSubField(std::int32_t a, std::int32_t b) const {
  // IsLiteral answers false outside the picture, which is why the range needs its own tests.
  if (IsLiteral(a) || IsLiteral(b) || a < 0 || b < 0 || a >= length_ || b >= length_) return false;
  if (!HasDateChars()) return true;  // neighbours without a literal between them
  return cp::ToUpper(MaskChar(a)) == cp::ToUpper(MaskChar(b));
}

std::int32_t TEntryPicture::SubFieldStart(std::int32_t pos, std::int32_t editableEnd) const {
  const std::int32_t first = FirstEditablePos();
  // The inner max keeps the clamp's bounds in order when nothing is editable: in an all-literal
  // picture first is the length while editableEnd is 0.
  std::int32_t p = std::clamp(pos, first, std::max(first, editableEnd - 1));
  while (p > first && SameSubField(p - 1, p)) --p;
  return p;
}

std::int32_t TEntryPicture::SubFieldEnd(std::int32_t pos, std::int32_t editableEnd) const {
  const std::int32_t first = FirstEditablePos();
  const std::int32_t last = std::max(first, editableEnd - 1);
  // Same clamping as in SubFieldStart, so both answer for the same sub-field when pos lies outside
  // the editable part.
  std::int32_t p = std::clamp(pos, first, last);
  while (p < last && SameSubField(p, p + 1)) ++p;
  return p;
}

// Lower case as in the empty template, so a cleared day reads "dd" like a new one.
char TEntryPicture::Placeholder(std::int32_t pos, char padChar) const {
  const char c = MaskChar(pos);
  return !IsLiteral(pos) && IsDatePlaceholderLetter(c) ? cp::ToLower(c) : padChar;
}

bool TEntryPicture::ShowsPlaceholder(std::string_view text, std::int32_t pos, char padChar) const {
  if (pos < 0 || static_cast<std::size_t>(pos) >= text.size()) return false;
  const char c = text[static_cast<std::size_t>(pos)];
  // Tested before the literal flag, so a literal blank also counts as a placeholder when padChar
  // is a blank.
  if (c == padChar) return true;
  const char mask = MaskChar(pos);
  return !IsLiteral(pos) && IsDatePlaceholderLetter(mask) && cp::ToUpper(c) == cp::ToUpper(mask);
}

// ---- Completion ----

std::int32_t CompleteYear(std::int32_t number, std::int32_t epoch) {
  // Numbers below 100 land in the hundred years that begin at the epoch: with epoch 1950, 50
  // becomes 1950 and 49, being below 50, becomes 2049.
  if (number < 100) {
    std::int32_t year = number + 100 * (epoch / 100);
    if (number < epoch % 100) year += 100;
    return year;
  }
  // Three digits get the missing thousand, 987 becoming 1987.
  if (number < 1000) return number + 1000;
  return number;
}

std::int32_t CompleteSubField(std::string& text, const TEntryPicture& picture, std::int32_t pos, std::int32_t upto,
                              const TSubFieldContext& context) {
  const std::int32_t editableEnd = picture.EditableEnd(static_cast<std::int32_t>(text.size()));
  const std::int32_t start = picture.SubFieldStart(pos, editableEnd);
  // The end is also held to the last character present. With an empty text it is -1, so the next
  // test returns before a character is touched.
  const std::int32_t end = std::min(picture.SubFieldEnd(pos, editableEnd), static_cast<std::int32_t>(text.size()) - 1);
  if (end < start) return NextEditable(picture, end, context.maxLength);
  // upto limits which characters are read as typed; the whole sub-field is still rewritten.
  const std::int32_t stop = upto <= 0 ? end + 1 : std::clamp(upto, start, end + 1);
  const char maskChar = picture.MaskChar(start);
  switch (cp::ToUpper(maskChar)) {
    case 'D':
    case 'H':
    case 'M':
    case 'S':
    case 'U':
    case 'Y': CompleteDigits(text, start, end, stop, maskChar, context.epoch); break;
    case 'N': CompleteMonthName(text, picture, start, end, stop, context.padChar); break;
    default: break;
  }
  return NextEditable(picture, end, context.maxLength);
}
