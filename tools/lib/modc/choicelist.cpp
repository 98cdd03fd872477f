/*
 * Reads the choice lists of fields and uses them to turn captions in expressions into codes. A
 * written list is split into code and text pairs, which are then packed for the dictionary or used
 * to pick an input type. The caption rewriting works from the packed text stored in the
 * dictionary, so a field's entry must be there before an expression that compares it is rewritten.
 */
#include "tools/lib/modc/choicelist.h"

#include <regex>

#include "base/strutil.h"
#include "framework/fieldref.h"
#include "framework/textutil.h"
#include "tools/lib/pagegen/pagefields.h"

namespace modc {

std::vector<pagegen::PageChoice> ChoicesOf(const Directive& d, const std::string& text) {
  std::vector<pagegen::PageChoice> choices;
  std::size_t s = 0;
  while (s < text.size()) {
    std::size_t comma = text.find(',', s);
    if (comma == std::string::npos) comma = text.size();
    std::string part = text.substr(s, comma - s);
    std::size_t colon = part.find(':');
    // Only the first colon divides the entry: "1:a:b" is code 1 with the text "a:b". A comma
    // always ends an entry, so a text cannot hold one.
    auto code = colon == std::string::npos ? std::nullopt : ParseInteger(part.substr(0, colon));
    if (!code || *code < 0 || *code > 255) d.Fail("a choice is code:text, not " + part);
    choices.push_back({static_cast<uint8_t>(*code), part.substr(colon + 1)});
    // After a comma at the very end s equals the size and the loop stops, so "1:No," gives one
    // choice, while an empty entry in the middle fails.
    s = comma + 1;
  }
  return choices;
}

std::string FormatTextOf(const std::vector<pagegen::PageChoice>& choices) {
  // The page's packed list closes with a code byte and an empty text; the
  // dictionary's with the empty text alone.
  std::string text = pagegen::PackChoices(choices);
  if (!text.empty()) text.pop_back();
  return text;
}

pagegen::PageFieldType DefaultInputType(uint8_t kind, const std::vector<pagegen::PageChoice>& choices) {
  if (kind == kQRefText) return pagegen::PageFieldType::Text;
  if (kind == kQRefChoice) return pagegen::DefaultChoiceType(choices);
  return pagegen::PageFieldType::Amount;
}

std::string ChoiceCaptionsToCodes(const Directive& d, const std::string& expression, IndexResource& index,
                                  TFieldDictionary& dictionary) {
  // Group.B[field], = or <>, then a quoted caption ('' for a quote in it).
  static const std::regex comparison(R"(([A-Za-z][A-Za-z0-9_]*)\.B\[(\d+)\](\s*(?:=|<>)\s*)'((?:[^']|'')*)')");
  // Holds the result up to from; what lies after from is still to be copied.
  std::string written;
  auto from = expression.cbegin();
  for (std::sregex_iterator it(expression.begin(), expression.end(), comparison), end; it != end; ++it) {
    const std::smatch& m = *it;
    const TQReference ref{index.GroupOf(d, m[1]), 0, 0, static_cast<int16_t>(std::stoi(m[2])), kQRefChoice};
    // Undoes the doubled quotes, so 'Don''t know' is looked up as Don't know.
    const std::string caption = std::regex_replace(m[4].str(), std::regex("''"), "'");
    TFieldDictionaryItem* item = dictionary.Find(ref);
    if (item == nullptr || item->FormatText.empty()) d.Fail(m[1].str() + ".B[" + m[2].str() + "] has no choice list");
    const int code = FindPackedTextExact(item->FormatText, caption);
    if (code < 0) d.Fail(m[1].str() + ".B[" + m[2].str() + "] has no choice " + caption);
    // Copies the untouched text before the match, then the comparison with its operator and
    // spacing kept: with Yes coded 2, "G.B[5] <> 'Yes'" becomes "G.B[5] <> 2".
    written.append(from, m[0].first).append(m[1].str() + ".B[" + m[2].str() + "]" + m[3].str() + std::to_string(code));
    from = m[0].second;
  }
  return written.append(from, expression.cend());
}

}  // namespace modc
