#include "framework/xml/xmlattribute.h"

#include "platform/cp1252.h"
#include "platform/trim.h"

namespace {

constexpr std::string_view kQuotes = "\"'";

}  // namespace

void TXmlAttribute::SetText(std::string_view text) {
  const std::size_t equals = text.find('=');
  name_ = std::string(text.substr(0, equals));
  value_.clear();
  if (equals == std::string_view::npos) return;
  const std::size_t open = text.find_first_of(kQuotes, equals + 1);
  if (open == std::string_view::npos) return;
  const std::size_t close = text.find(text[open], open + 1);
  value_ = std::string(text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
}

std::string TXmlAttributes::GetText() const {
  std::string text;
  for (const auto& attribute : items_) {
    const char quote = attribute->Value().find('"') == std::string::npos ? '"' : '\'';
    text += attribute->Name();
    text += '=';
    text += quote;
    text += attribute->Value();
    text += quote;
    text += ' ';
  }
  return text;
}

// Each attribute runs from where the scan stands to the quote that closes
// its value: the first quote after the first "=" opens the value and the
// next quote of the same kind closes it, so an empty value ("") closes at
// once. One blank after the closing quote separates attributes; a further
// blank stays at the front of the next name. A start without "=", or a
// value that never closes, ends the scan (a tag's closing "?>" or "/>",
// a bare text).
void TXmlAttributes::Parse(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t equals = text.find('=', start);
    if (equals == std::string_view::npos) return;
    const std::size_t open = text.find_first_of(kQuotes, equals + 1);
    if (open == std::string_view::npos) return;
    const std::size_t close = text.find(text[open], open + 1);
    if (close == std::string_view::npos) return;
    items_.push_back(std::make_unique<TXmlAttribute>(text.substr(start, close + 1 - start)));
    start = close + 1;
    if (start < text.size() && text[start] == ' ') ++start;
  }
}

TXmlAttribute* TXmlAttributes::Find(std::string_view name) const {
  for (const auto& attribute : items_) {
    if (platform::cp1252::SameText(platform::Trim(attribute->Name()), name)) return attribute.get();
  }
  return nullptr;
}

std::string TXmlAttributes::GetValue(std::string_view name, const std::string& defaultValue) const {
  const TXmlAttribute* attribute = Find(name);
  return attribute != nullptr ? attribute->Value() : defaultValue;
}
