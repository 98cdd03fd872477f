#include "module/calc/additionalinfo.h"

#include <algorithm>
#include <string_view>

namespace {
namespace calc_additionalinfo {

constexpr std::string_view kDigits = "0123456789";

bool EndsALine(char c) { return c == '\n' || c == '\r' || c == ' ' || c == '-'; }

// The end of the line starting at S whose segment (up to and including the
// next carriage return) has Fitted characters within the box: after the
// last blank, hyphen or line break that fits, else after the last character
// that fits. At least one character, so the wrapping always moves on.
std::size_t LineEnd(const std::string& text, std::size_t s, std::size_t fitted) {
  const std::size_t p = s + std::max<std::size_t>(fitted, 1);
  if (p >= text.size()) return text.size();
  for (std::size_t back = p; back > s; --back) {
    if (EndsALine(text[back - 1])) return back;
  }
  return p;
}

}  // namespace calc_additionalinfo
}  // namespace

TAdditionalInfoFieldFitter::TAdditionalInfoFieldFitter(const TTextMeasurer& measurer) : measurer_(&measurer) {}

const TTextMeasurer& TAdditionalInfoFieldFitter::Measurer() const {
  return measurer_ != nullptr ? *measurer_ : BoxFontMeasurer();
}

int TAdditionalInfoFieldFitter::BoxWidth(int widthInChars) const {
  using namespace calc_additionalinfo;
  return Measurer().Extent(kDigits) * widthInChars / 10;
}

std::vector<std::size_t> TAdditionalInfoFieldFitter::WrapAdditionalInfo(const std::string& text, std::size_t start,
                                                                        int width) const {
  using namespace calc_additionalinfo;
  std::vector<std::size_t> starts;
  if (text.empty()) return starts;
  std::size_t s = std::min(start, text.size());
  do {
    starts.push_back(s);
    const std::size_t cr = text.find('\r', s);
    const std::string_view segment =
        std::string_view(text).substr(s, cr == std::string::npos ? std::string::npos : cr - s + 1);
    const std::size_t fitted = Measurer().FitCount(segment, width);
    const std::size_t p = segment.empty() ? s : LineEnd(text, s, fitted);
    // A last line that fills the box exactly leaves the caret on a new one.
    if (p == text.size() && !segment.empty() && fitted == segment.size() && Measurer().Extent(segment) >= width &&
        starts.size() < kMaxLineStarts) {
      starts.push_back(p);
    }
    s = p;
  } while (s < text.size() && starts.size() < kMaxLineStarts);
  // A text ending in a carriage return ends with an empty line.
  if (s > 0 && text[s - 1] == '\r' && starts.size() < kMaxLineStarts && starts.back() != s) starts.push_back(s);
  return starts;
}

void TAdditionalInfoFieldFitter::FitAdditionalInfo(const std::string& text, int widthInChars, std::size_t& position,
                                                   int lines) const {
  const std::vector<std::size_t> starts = WrapAdditionalInfo(text, position, BoxWidth(widthInChars));
  const auto boxLines = static_cast<std::size_t>(std::max(lines, 0));
  position = boxLines < starts.size() ? starts[boxLines] : text.size();
}

std::vector<std::string> CutAdditionalInfo(const std::string& text, const TAdditionalInfoFieldFitter& fitter) {
  std::vector<std::string> pieces;
  std::size_t e = 0;
  while (e < text.size()) {
    std::size_t position = e;
    fitter.FitAdditionalInfo(text, kAdditionalInfoWidthInChars, position, kAdditionalInfoLines);
    pieces.push_back(text.substr(e, position - e));
    e = position;
  }
  return pieces;
}

void AppendText(const std::string& text, std::string& target) { target += text; }

void WriteTextToStream(std::ostream& stream, const std::string& text) {
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}
