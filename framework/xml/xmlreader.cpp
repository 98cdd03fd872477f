#include "framework/xml/xmlreader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/stream.h"
#include "framework/xml/xmlnode.h"
#include "framework/xml/xmlparser.h"
#include "framework/xml/xmltext.h"
#include "platform/trim.h"

namespace {

// The reader's cursor: the current character and the text accumulated so
// far. The stream is read in small blocks; CR and LF bytes are dropped as
// they are read, so line breaks vanish everywhere.
class TagScanner {
 public:
  explicit TagScanner(TStream& stream) : stream_(stream) { stream_.SetPosition(0); }

  char Current() const { return current_; }
  void SetCurrent(char c) { current_ = c; }
  std::string& Text() { return text_; }

  // Appends the current character to the text and reads the next one;
  // false when the stream has no more bytes.
  bool Advance() {
    text_ += current_;
    for (;;) {
      if (next_ == filled_ && !Refill()) return false;
      const char c = static_cast<char>(buffer_[next_++]);
      if (c == '\r' || c == '\n') continue;
      current_ = c;
      return true;
    }
  }

  // Advances until the current character is C (not yet appended); false
  // when the stream ends first.
  bool ScanUntil(char c) {
    do {
      if (!Advance()) return false;
    } while (current_ != c);
    return true;
  }

  // Passes over a comment or section whose text ends with Terminator right
  // before a ">"; false when the stream ends first.
  bool SkipUntil(std::string_view terminator) {
    do {
      if (!ScanUntil('>')) return false;
    } while (!std::string_view(text_).ends_with(terminator));
    return true;
  }

 private:
  bool Refill() {
    filled_ = stream_.Read(buffer_.data(), buffer_.size());
    next_ = 0;
    return filled_ > 0;
  }

  TStream& stream_;
  std::array<std::uint8_t, 4096> buffer_{};
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  char current_ = 0;
  std::string text_;
};

enum class Step { Continue, Stop };

// One step of the reader at the current node (see ReadXmlTree).
class TreeReader {
 public:
  TreeReader(TStream& stream, TXmlNode& root, const TXmlNodePlacer& place)
      : scanner_(stream), place_(place), current_(&root) {}

  Step Next() {
    if (current_->SelfClosing()) {
      if (!Close()) return Step::Stop;
    }
    ReadValue();
    scanner_.Text().clear();
    if (!scanner_.Advance()) return Step::Stop;
    if (scanner_.Current() == '!') return SkipDeclaration();
    if (scanner_.Current() == '/') return ReadEndTag();
    return ReadStartTag();
  }

 private:
  // The text up to the next "<", trimmed, replaces the current value; the
  // value left is therefore the text right before the element's end tag.
  // Text carried over a CDATA section (see SkipDeclaration) comes first.
  void ReadValue() {
    scanner_.Text().clear();
    scanner_.SetCurrent(' ');
    scanner_.ScanUntil('<');
    // The text starts with the blank the scan was seeded with.
    lastText_ = carried_ + scanner_.Text().substr(1);
    carried_.clear();
    current_->SetValue(platform::Trim(lastText_));
  }

  // A CDATA section is text: its content, escaped as the model stores
  // values, joins the text before it and the text after it.
  void KeepCData() {
    constexpr std::string_view kOpen = "<![CDATA[";
    constexpr std::string_view kClose = "]]";
    const std::string_view section = scanner_.Text();
    if (!section.starts_with(kOpen) || section.size() < kOpen.size() + kClose.size()) return;
    carried_ = lastText_ + XmlEscape(section.substr(kOpen.size(), section.size() - kOpen.size() - kClose.size()));
  }

  Step SkipDeclaration() {
    if (!scanner_.Advance()) return Step::Stop;
    if (scanner_.Current() == '-') {
      scanner_.SkipUntil("--");
    } else if (scanner_.Current() == '[') {
      if (scanner_.SkipUntil("]]")) KeepCData();
    } else {
      scanner_.ScanUntil('>');
    }
    return Step::Continue;
  }

  // The name in an end tag is not compared: it closes the current element.
  Step ReadEndTag() {
    if (!scanner_.ScanUntil('>')) return Step::Stop;
    return Close() ? Step::Continue : Step::Stop;
  }

  Step ReadStartTag() {
    if (!scanner_.ScanUntil('>')) return Step::Stop;
    if (depth_ == kXmlMaxDepth) throw EParseFailureException();
    auto node = std::make_unique<TXmlNode>();
    node->SetTag(platform::Trim(scanner_.Text() + '>'));
    current_ = &place_(*current_, std::move(node));
    ++depth_;
    return Step::Continue;
  }

  bool Close() {
    if (current_->Parent() == nullptr) return false;
    current_ = current_->Parent();
    --depth_;
    return true;
  }

  TagScanner scanner_;
  const TXmlNodePlacer& place_;
  std::string lastText_;  // the untrimmed text of the last ReadValue
  std::string carried_;   // text and CDATA content for the next ReadValue
  TXmlNode* current_;
  int depth_ = 0;  // levels below the root container
};

}  // namespace

void ReadXmlTree(TStream& stream, TXmlNode& root, const TXmlNodePlacer& place) {
  TreeReader reader(stream, root, place);
  while (reader.Next() == Step::Continue) {
  }
}
