#include "module/prevyear/valuekinds.h"

#include <charconv>

#include "base/localefmt.h"
#include "base/numfmt.h"
#include "framework/textutil.h"

namespace {

constexpr std::size_t kLongDateLength = 10;
constexpr std::size_t kShortDateLength = 6;
constexpr std::size_t kYearPlace = 6;  // 0-based place of the two-digit year
constexpr std::size_t kYearDigits = 2;

// A whole text as a signed 32-bit decimal integer ("+" allowed).
bool ParseInteger(std::string_view text, std::int32_t& value) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

char DateSeparator() { return UserLocaleFormats().dateSeparator; }

}  // namespace

std::string ReadText(TTaxFileReader& F) { return F.ReadLine(); }

std::string ReadShortText(TTaxFileReader& F) {
  std::string line = F.ReadLine();
  if (line.size() > kShortTextLength) line.resize(kShortTextLength);
  return line;
}

std::string ReadTitle(TTaxFileReader& F) { return ReadShortText(F); }

std::string ReadCodeText(TTaxFileReader& F) { return StripBlanksAndHyphens(F.ReadLine()); }

std::string ReadShortCodeText(TTaxFileReader& F) { return StripBlanksAndHyphens(ReadShortText(F)); }

std::string ReadDateText(TTaxFileReader& F, TDatePivot Pivot) { return FixDateText(ReadText(F), Pivot); }

std::string ReadDateShortText(TTaxFileReader& F, TDatePivot Pivot) {
  return FixDateText(ReadShortText(F), Pivot);
}

std::int32_t ReadInteger(TTaxFileReader& F) {
  const std::string token = F.ReadToken();
  std::int32_t value = 0;
  return ParseInteger(std::string_view(token).substr(0, kIntegerTokenLength), value) ? value : 0;
}

double ReadNumber(TTaxFileReader& F, bool skipRestOfLine) {
  const std::string token = F.ReadToken(skipRestOfLine);
  double value = 0;
  if (token.empty() || !TextToFloatSep(std::string_view(token).substr(0, kNumberTokenLength), value, '.')) {
    return 0;
  }
  return value;
}

void ReadNotes(TTaxFileReader& F, TStringList& List, double /*Version*/) {
  List.Clear();
  while (!F.Eof()) {
    std::string line = F.ReadLine();
    const bool last = !line.empty() && line.back() == kNotesEnd;
    if (last) line.pop_back();
    List.Add(line);
    if (last) return;
  }
}

std::string BlankDate() {
  const char separator = DateSeparator();
  return std::string("  ") + separator + "  " + separator + "    ";
}

std::string FixDateText(std::string_view S, TDatePivot Pivot) {
  const char separator = DateSeparator();
  if (S.size() < kShortDateLength) return BlankDate();
  if (S.size() >= kLongDateLength) {
    std::string date(S);
    date[2] = separator;
    date[5] = separator;
    return date;
  }
  const std::string_view yearText = S.substr(kYearPlace, kYearDigits);
  std::int32_t year = 0;
  if (!ParseInteger(yearText, year)) {
    throw EConvertError(FormatMessage1("'%s' is not a valid integer value", std::string(yearText)));
  }
  year += year < Pivot ? 2000 : 1900;
  std::string fourDigits = std::to_string(year);
  if (fourDigits.size() < 4) fourDigits.insert(0, 4 - fourDigits.size(), '0');
  return std::string(S.substr(0, 2)) + separator + std::string(S.substr(3, 2)) + separator + fourDigits;
}
