/*
 * Builds a test file in memory as a list of lines. Values are worked out from a record's seed and
 * an item number, and single-line values pass through Value, which puts a text given by Set in
 * their place. Lines are stored as finished text, so overrides, titles, counts and the one-line
 * choice must be set before the record is written. Bytes joins the lines at the end.
 */
#include "module/prevyear/testing/taxfilewriter.h"

#include <cstdio>

namespace prevyear_test {

// Seed 12, item 3 gives 1203. Items must stay below 100 to remain distinct: seed 1, item 103 would
// equal seed 2, item 3.
int IntAt(int seed, int item) { return seed * 100 + item; }
double NumAt(int seed, int item) { return IntAt(seed, item) + 0.5; }
std::string TextAt(int seed, int item) { return "Text " + std::to_string(seed) + "." + std::to_string(item); }

std::string ShapedTextAt(int seed, int item, TTextShape shape) {
  char text[24];
  const long long n = IntAt(seed, item);
  switch (shape) {
    case TTextShape::kAny: return TextAt(seed, item);
    case TTextShape::kNINumber: std::snprintf(text, sizeof text, "AB%06lldC", n % 1000000); break;
    case TTextShape::kUTR: std::snprintf(text, sizeof text, "%010lld", n % 10000000000); break;
    // Only three digits are kept: seed 12, item 3 gives P203 9AA, and so does seed 2, item 3.
    case TTextShape::kPostcode: std::snprintf(text, sizeof text, "P%lld 9AA", n % 1000); break;
  }
  return text;
}

std::string DateAt(int seed, int item) {
  char date[16];
  // The day stays within 1 to 28, valid in every month: seed 12, item 3 gives 04/01/1915.
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + item % 28, 1 + seed % 12, 1900 + (seed + item) % 100);
  return date;
}

std::vector<std::string> NotesAt(int seed, int item) {
  const std::string id = std::to_string(seed) + "." + std::to_string(item);
  return {"Note " + id, "End " + id};
}

TaxFileWriter& TaxFileWriter::Line(std::string_view text) {
  lines_.emplace_back(text);
  return *this;
}

std::string TaxFileWriter::Bytes() const {
  std::string bytes;
  for (const std::string& line : lines_) bytes += line + "\r\n";
  return bytes;
}

const std::string* TaxFileWriter::Override(int seed, int item) const {
  const auto found = overrides_.find({seed, item});
  return found == overrides_.end() ? nullptr : &found->second;
}

void TaxFileWriter::Value(int seed, int item, const std::string& generated) {
  const std::string* given = Override(seed, item);
  Line(given ? *given : generated);
}

void TaxFileWriter::Int(int seed, int item) { Value(seed, item, std::to_string(IntAt(seed, item))); }
void TaxFileWriter::Num(int seed, int item) { Value(seed, item, std::to_string(IntAt(seed, item)) + ".5"); }
void TaxFileWriter::Text(int seed, int item, TTextShape shape) { Value(seed, item, ShapedTextAt(seed, item, shape)); }
void TaxFileWriter::Date(int seed, int item) { Value(seed, item, DateAt(seed, item)); }

void TaxFileWriter::Notes(int seed, int item) {
  // A replacement stands for the whole block, so it must bring its own end character if the block
  // is to end there.
  if (const std::string* given = Override(seed, item)) {
    Line(*given);
    return;
  }
  const std::vector<std::string> notes = NotesAt(seed, item);
  Line(notes[0]);
  Line(notes[1] + '\xFF');
}

void TaxFileWriter::Nums(int seed, int first, int last) {
  for (int item = first; item <= last; ++item) Num(seed, item);
}

void TaxFileWriter::NumsInRow(int seed, int first, int last) {
  if (!oneLine_.contains(seed)) {
    Nums(seed, first, last);
    return;
  }
  // Built without Value, so overrides do not apply here: seed 1, items 2 to 3 begin the line with
  // 102.5 and 103.5.
  std::string numbers;
  for (int item = first; item <= last; ++item) numbers += std::to_string(IntAt(seed, item)) + ".5  ";
  Line(numbers + "rest of the line");
}

void TaxFileWriter::TitleLine(int seed, const std::string& title) {
  const auto given = titles_.find(seed);
  Line(given == titles_.end() ? title : given->second);
}

int TaxFileWriter::ListCount(int seed) const {
  const auto given = counts_.find(seed);
  // One entry by default, because TTaxList refuses a count below 1.
  return given == counts_.end() ? 1 : given->second;
}

}  // namespace prevyear_test
