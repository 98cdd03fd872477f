/*
 * Turns a page's HTML into plain text in one pass. AnswerPageText cuts the input at each "<" and
 * ">" and feeds the pieces in page order to a TextBuilder: text runs to Text, tag names to Tag.
 * The builder gathers characters in the cells of the current line, and the tags that break a line
 * move it to the finished ones. Result comes last, since it closes the line still open and drops
 * empty lines at the end.
 */
#include "app/filing/pagetext.h"

#include <string_view>
#include <vector>

#include "framework/xml/xmltext.h"
#include "platform/cp1252.h"

namespace {

using platform::cp1252::SameText;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsOneOf(std::string_view name, std::initializer_list<const char*> names) {
  for (const char* candidate : names) {
    if (SameText(name, candidate)) return true;
  }
  return false;
}

// The page's lines as they are built: the line being filled is a list of
// cells (one outside a table row).
class TextBuilder {
 public:
  void Tag(std::string_view name) {
    if (IsOneOf(name, {"tr"})) {
      EndLine();
      inRow_ = true;
    } else if (IsOneOf(name, {"/tr"})) {
      EndLine();
    } else if (IsOneOf(name, {"td", "th"})) {
      if (!inRow_) EndLine();  // a cell outside a row starts a row of its own
      inRow_ = true;
      cells_.emplace_back();
      // A blank still pending from before the tag must not carry over into the new cell.
      blankPending_ = false;
    } else if (IsOneOf(name, {"p", "/p"})) {
      EndLine();
      // Adds an empty line only after a line with text, so "</p><p>" leaves one blank line, not
      // two, and a page never starts with one.
      if (!lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
    } else if (IsOneOf(name, {"br", "table", "/table", "caption", "/caption", "h3", "/h3"})) {
      EndLine();
    }
  }

  void Text(std::string_view html) {
    std::string text;
    for (std::size_t from = 0;;) {
      // Each no-break space becomes an ordinary blank here, before unescaping, so it collapses
      // with its neighbours and a cell holding nothing else stays empty.
      const std::size_t space = html.find(kNbsp, from);
      text += XmlUnescape(html.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from));
      if (space == std::string_view::npos) break;
      text += ' ';
      from = space + kNbsp.size();
    }
    for (const char c : text) {
      if (IsBlank(c)) {
        blankPending_ = true;
        continue;
      }
      if (cells_.empty()) cells_.emplace_back();
      std::string& cell = cells_.back();
      // A blank is written only when a character follows it in the same cell: " a \n b " gives "a
      // b". The flag outlives the call, so "a <b>b</b>" keeps its space across the tag.
      if (blankPending_ && !cell.empty()) cell += ' ';
      blankPending_ = false;
      cell += c;
    }
  }

  std::string Result() {
    EndLine();
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    std::string text;
    for (const std::string& line : lines_) text += line + '\n';
    return text;
  }

 private:
  // A row keeps its empty cells; a line of no text outside a row is dropped.
  void EndLine() {
    // For example, a row with the cells "A", "&nbsp;" and "B" becomes "A", two tabs and "B", which
    // keeps the columns aligned.
    if (cells_.size() > 1 || (cells_.size() == 1 && (inRow_ || !cells_[0].empty()))) {
      std::string line;
      for (std::size_t i = 0; i < cells_.size(); ++i) line += (i == 0 ? "" : "\t") + cells_[i];
      lines_.push_back(line);
    }
    cells_.clear();
    inRow_ = false;
    blankPending_ = false;
  }

  std::vector<std::string> lines_;
  std::vector<std::string> cells_;
  bool inRow_ = false;
  bool blankPending_ = false;
};

// The name of the tag between "<" and ">": up to the first blank.
std::string_view TagName(std::string_view tag) {
  std::size_t end = 0;
  while (end < tag.size() && !IsBlank(tag[end])) ++end;
  return tag.substr(0, end);
}

}  // namespace

std::string AnswerPageText(const std::string& html) {
  TextBuilder builder;
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t open = html.find('<', at);
    builder.Text(std::string_view(html).substr(at, open == std::string::npos ? std::string::npos : open - at));
    if (open == std::string::npos) break;
    const std::size_t close = html.find('>', open);
    // A "<" that is never closed ends the page: the text before it is kept, the rest dropped.
    if (close == std::string::npos) break;
    builder.Tag(TagName(std::string_view(html).substr(open + 1, close - open - 1)));
    at = close + 1;
  }
  return builder.Result();
}
