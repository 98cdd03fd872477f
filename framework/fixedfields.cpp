#include "framework/fixedfields.h"

#include <string>

#include "base/daycount.h"
#include "framework/amount.h"

namespace {

std::string TwoDigits(int value) {
  std::string text = std::to_string(value % 100);
  return text.size() < 2 ? "0" + text : text;
}

// Formats a picture made only of runs of the letters y, m, d, h, n and s as
// the class library's date formatting does: y or yy a two-digit year, three
// or more y the four-digit year; one letter of the others the number without
// a leading zero, two letters with one.
std::string FormatDayCountPicture(std::string_view picture, const DayCountParts& parts) {
  std::string result;
  size_t i = 0;
  while (i < picture.size()) {
    const char letter = picture[i];
    size_t count = 1;
    while (i + count < picture.size() && picture[i + count] == letter) ++count;
    i += count;
    if (letter == 'y') {
      if (count <= 2) {
        result += TwoDigits(parts.year);
      } else {
        std::string year = std::to_string(parts.year);
        result += std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
      }
      continue;
    }
    int value = 0;
    switch (letter) {
      case 'm': value = parts.month; break;
      case 'd': value = parts.day; break;
      case 'h': value = parts.hour; break;
      case 'n': value = parts.minute; break;
      case 's': value = parts.second; break;
      default: break;
    }
    result += count >= 2 ? TwoDigits(value) : std::to_string(value);
  }
  return result;
}

void PutPictureField(char* field, int highIndex, double date, std::string_view fullPicture) {
  if (field == nullptr || highIndex < 0) return;
  DayCountParts parts;
  if (!DecodeDayCount(date, parts)) return;
  const size_t letters = std::min(static_cast<size_t>(highIndex) + 1, fullPicture.size());
  PutTextField(field, highIndex, FormatDayCountPicture(fullPicture.substr(0, letters), parts), ' ');
}

}  // namespace

void PutDateField(char* field, int highIndex, double date) { PutPictureField(field, highIndex, date, "yyyymmdd"); }

void PutTimeField(char* field, int highIndex, double date) { PutPictureField(field, highIndex, date, "hhnnss"); }

void PutNumberField(char* field, int highIndex, std::int64_t number, char padChar) {
  if (field == nullptr || highIndex < 0) return;
  const size_t width = static_cast<size_t>(highIndex) + 1;
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), padChar);
  digits.copy(field, width);
}

void PutTextField(char* field, int highIndex, std::string_view text, char padChar) {
  if (field == nullptr || highIndex < 0) return;
  const size_t width = static_cast<size_t>(highIndex) + 1;
  const size_t copied = text.copy(field, width);
  std::fill(field + copied, field + width, padChar);
}
