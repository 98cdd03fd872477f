/*
 * Turns single values into child elements of a given node, with the conversion to text left to the
 * functions of filingvalues. Amounts, texts and dates pass through AddValue, which adds nothing
 * when the conversion yields no value, so callers need not test first. Addresses, split texts and
 * forenames are built from repeated AddText calls and follow the same rule piece by piece.
 * AddYesNo differs in that it writes its element every time.
 */
#include "module/filing/filingelements.h"

#include <optional>

#include "framework/xml/xmlnode.h"
#include "module/filing/filingvalues.h"

namespace {
namespace filing_filingelements {

constexpr int kForenameCount = 2;

void AddValue(TXmlNode& node, std::string_view name, const std::optional<std::string>& value) {
  if (value) node.AddChild(name, *value);
}

}  // namespace filing_filingelements
}  // namespace

void AddAmount(TXmlNode& node, std::string_view name, Amount value, bool allowNegative, bool forced) {
  using namespace filing_filingelements;
  AddValue(node, name, AmountValue(value, allowNegative, forced));
}

void AddYesNo(TXmlNode& node, std::string_view name, bool flag) { node.AddChild(name, flag ? "yes" : "no"); }

void AddText(TXmlNode& node, std::string_view name, std::string_view text) {
  using namespace filing_filingelements;
  AddValue(node, name, TextValue(text));
}

void AddDate(TXmlNode& node, std::string_view name, Amount date) {
  filing_filingelements::AddValue(node, name, DateValue(date));
}

// With forced set, the element is written even for 0 or a negative value; otherwise the value must
// be above 0.
void AddWholeNumber(TXmlNode& node, std::string_view name, bool forced, Amount value) {
  if (forced || value > 0) node.AddChild(name, WholeNumberValue(value));
}

void AddPositiveWholeNumber(TXmlNode& node, std::string_view name, Amount value) {
  AddWholeNumber(node, name, false, value);
}

// The limits are whole years, scaled here to match Amount, and both are included. With limits of 1
// and 10, a value of 10 years is written and 10.5 is not.
void AddNumberOfYears(TXmlNode& node, Amount value, int minYears, int maxYears) {
  if (value >= minYears * kAmountScale && value <= maxYears * kAmountScale) {
    node.AddChild("NumberOfYears", GeneralNumberValue(value));
  }
}

// Each piece becomes a separate element, all under the same name and in text order.
void AddSplitText(TXmlNode& node, std::string_view name, int maxCount, int width, std::string_view text) {
  for (const std::string& piece : SplitTextPieces(text, maxCount, width)) AddText(node, name, piece);
}

void AddLineText(TXmlNode& node, std::string_view text, int maxCount, int width) {
  AddSplitText(node, "Line", maxCount, width, text);
}

void AddLines(TXmlNode& node, std::span<const std::string> lines) {
  for (const std::string& line : lines) AddText(node, "Line", line);
}

void AddShortLine(TXmlNode& node, std::string_view text) { AddText(node, "ShortLine", text); }

void AddPostCode(TXmlNode& node, std::string_view text) { AddText(node, "PostCode", text); }

void AddAddress(TXmlNode& node, std::span<const std::string> lines, std::string_view shortLine,
                std::string_view postCode) {
  AddLines(node, lines);
  AddShortLine(node, shortLine);
  AddPostCode(node, postCode);
}

void AddForenames(TXmlNode& node, std::string_view text) {
  using namespace filing_filingelements;
  // A text without a space, the empty one included, goes to AddText whole; only a text with a
  // space is split.
  if (text.find(' ') == std::string_view::npos) {
    AddText(node, "Forename", text);
    return;
  }
  for (const std::string& part : SplitText(text, kForenameCount, ' ')) AddText(node, "Forename", part);
}
