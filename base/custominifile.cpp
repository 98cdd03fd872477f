/*
 * Builds typed settings on the text operations that a derived store supplies. A write turns its
 * value into text and passes it to WriteString; a typed read parses what ReadString returns and
 * falls back on the caller's default. Currency, floats, dates and times use FormatSettings in both
 * directions, so a value needs the same settings when it is read as when it was written. Existence
 * checks go by the names that ReadSection lists.
 */
#include "base/custominifile.h"

#include <iterator>
#include <utility>

TCustomIniFile::TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

TCustomIniFile::~TCustomIniFile() = default;

// A section that is present but lists no names gives the same answer as a missing one.
bool TCustomIniFile::SectionExists(const std::string& section) {
  TStringList names;
  ReadSection(section, names);
  return names.Count() > 0;
}

std::int32_t TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                         std::int32_t defaultValue) {
  // The empty default makes a missing value look like unreadable text, so both end in value_or and
  // no error is raised.
  return inivalues::ParseInteger32(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, std::int32_t value) {
  WriteString(section, ident, std::to_string(value));
}

std::int64_t TCustomIniFile::ReadInt64(const std::string& section, const std::string& ident,
                                       std::int64_t defaultValue) {
  return inivalues::ParseInteger64(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteInt64(const std::string& section, const std::string& ident, std::int64_t value) {
  WriteString(section, ident, std::to_string(value));
}

// Goes by the listed name alone, so the value's text has no part in the answer.
bool TCustomIniFile::ValueExists(const std::string& section, const std::string& ident) {
  TStringList names;
  ReadSection(section, names);
  return names.IndexOf(ident) >= 0;
}

// Any number other than 0 is true, so "2" reads as true. A word such as "True" is not a number and
// gives the default.
bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

// The result counts the bytes handed to the stream, including the zero bytes that follow a bad
// pair.
std::int32_t TCustomIniFile::ReadBinaryStream(const std::string& section, const std::string& ident,
                                              std::ostream& stream) {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) return 0;
  const std::string bytes = inivalues::HexToBytes(text);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<std::int32_t>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const std::string& section, const std::string& ident, std::istream& stream) {
  // Stream buffer iterators take the bytes raw; formatted reading with >> would skip those that
  // look like white space. The stream is left at its end.
  const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  WriteString(section, ident, inivalues::BytesToHex(bytes));
}

// Works on the scaled integer throughout, default included: 12.5 is passed and returned as 125000.
std::int64_t TCustomIniFile::ReadCurrency(const std::string& section, const std::string& ident,
                                          std::int64_t defaultValue) {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) return defaultValue;
  return inivalues::TextToCurrency(text, FormatSettings).value_or(defaultValue);
}

// Empty text and text that cannot be read as a date both give the default. The time, date-time and
// float readers follow the same two steps.
double TCustomIniFile::ReadDate(const std::string& section, const std::string& ident, double defaultValue) {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) return defaultValue;
  return inivalues::TextToDate(text, FormatSettings).value_or(defaultValue);
}

double TCustomIniFile::ReadDateTime(const std::string& section, const std::string& ident, double defaultValue) {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) return defaultValue;
  return inivalues::TextToDateTime(text, FormatSettings).value_or(defaultValue);
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& ident, double defaultValue) {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) return defaultValue;
  return inivalues::TextToFloat(text, FormatSettings).value_or(defaultValue);
}

double TCustomIniFile::ReadTime(const std::string& section, const std::string& ident, double defaultValue) {
  const std::string text = ReadString(section, ident, "");
  if (text.empty()) return defaultValue;
  return inivalues::TextToTime(text, FormatSettings).value_or(defaultValue);
}

// Expects the scaled integer that ReadCurrency returns, not whole currency units.
void TCustomIniFile::WriteCurrency(const std::string& section, const std::string& ident, std::int64_t value) {
  WriteString(section, ident, inivalues::CurrencyToText(value, FormatSettings));
}

// The text follows FormatSettings as it is at this call; changing the settings later does not
// rewrite values already stored.
void TCustomIniFile::WriteDate(const std::string& section, const std::string& ident, double value) {
  WriteString(section, ident, inivalues::DateToText(value, FormatSettings));
}

void TCustomIniFile::WriteDateTime(const std::string& section, const std::string& ident, double value) {
  WriteString(section, ident, inivalues::DateTimeToText(value, FormatSettings));
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
  WriteString(section, ident, inivalues::FloatToText(value, FormatSettings));
}

void TCustomIniFile::WriteTime(const std::string& section, const std::string& ident, double value) {
  WriteString(section, ident, inivalues::TimeToText(value, FormatSettings));
}
