/*
 * Checks, splits and builds the run-structured text of frame captions. ParseFormattedText has
 * IsFormattedText reject broken text first, which keeps its header reads in bounds, and
 * AppendFormattedRun writes the byte order that HeaderAttr decodes.
 */
#include "framework/pageformat/formattedtext.h"

#include "framework/errors.h"
#include "framework/stream.h"

namespace {

constexpr std::size_t kHeaderSize = 6;

TTextAttr HeaderAttr(const std::string& text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[at + i]); };
  return TTextAttr{byte(1), byte(2), static_cast<uint16_t>(byte(3) | byte(4) << 8), byte(5)};
}

}  // namespace

bool IsFormattedText(const std::string& text) {
  if (text.empty()) return true;
  if (text[0] != '\0') return false;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '\0') {
      ++at;
      continue;
    }
    if (text.size() - at < kHeaderSize) return false;
    // The header is skipped whole because its attribute bytes may be zero themselves and must not
    // count as new headers.
    at += kHeaderSize;
  }
  return true;
}

std::vector<TFormattedSegment> ParseFormattedText(const std::string& text) {
  if (!IsFormattedText(text)) throw ECorruptData();
  std::vector<TFormattedSegment> segments;
  std::size_t at = 0;
  while (at < text.size()) {
    const TTextAttr attr = HeaderAttr(text, at);
    at += kHeaderSize;
    std::size_t end = text.find('\0', at);
    if (end == std::string::npos) end = text.size();
    bool expression = false;
    std::size_t start = at;
    // The pass at i == end closes the last segment. The run "a", byte 1, "b" gives literal "a" and
    // expression "b"; an empty piece is dropped but still switches, so a leading byte 1 starts
    // with an expression.
    for (std::size_t i = at; i <= end; ++i) {
      if (i < end && text[i] != '\x01') continue;
      if (i > start) segments.push_back(TFormattedSegment{attr, text.substr(start, i - start), expression});
      expression = !expression;
      start = i + 1;
    }
    at = end;
  }
  return segments;
}

void AppendFormattedRun(std::string& text, const TTextAttr& attr, const std::string& runText) {
  if (runText.find('\0') != std::string::npos) throw EWriteError("A caption run cannot hold a zero byte");
  text += '\0';
  text += static_cast<char>(attr.BackColor);
  text += static_cast<char>(attr.TextColor);
  text += static_cast<char>(attr.Style & 0xFF);
  text += static_cast<char>(attr.Style >> 8);
  text += static_cast<char>(attr.Font);
  text += runText;
}
