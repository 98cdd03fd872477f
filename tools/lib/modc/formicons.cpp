#include "tools/lib/modc/formicons.h"

#include <algorithm>

namespace modc {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
// How far a highlighted pixel moves towards white, in 256ths.
constexpr uint32_t kHighlightShare = 96;

uint32_t ParseColour(const Directive& d, const std::string& text) {
  if (text == "none") return 0;
  if (text.size() != 7 || text[0] != '#') d.Fail("a colour is #RRGGBB or none, not " + text);
  const auto value = ParseInteger("0x" + text.substr(1));
  if (!value) d.Fail("a colour is #RRGGBB or none, not " + text);
  return kOpaque | static_cast<uint32_t>(*value);
}

ImageList EmptyFormIconList() {
  ImageList list;
  list.Width = list.Height = kFormIconSize;
  return list;
}

}  // namespace

uint32_t HighlightedPixel(uint32_t pixel) {
  if ((pixel & kOpaque) == 0) return pixel;
  uint32_t result = pixel & kOpaque;
  for (int shift : {0, 8, 16}) {
    const uint32_t channel = (pixel >> shift) & 0xFFu;
    result |= (channel + (0xFFu - channel) * kHighlightShare / 256) << shift;
  }
  return result;
}

bool FormIconSources::Apply(const Directive& d) {
  if (d.Keyword == "palette") {
    d.ArgCount(2, 2);
    d.Allow({});
    if (d.Arg(0).size() != 1) d.Fail("a palette letter is one character");
    if (!palette_.emplace(d.Arg(0)[0], ParseColour(d, d.Arg(1))).second) d.Fail("the palette already has " + d.Arg(0));
    return true;
  }
  if (d.Keyword == "icon") {
    d.ArgCount(1, 1);
    d.Allow({});
    if (std::any_of(icons_.begin(), icons_.end(), [&](const Icon& icon) { return icon.Name == d.Arg(0); }))
      d.Fail("icon " + d.Arg(0) + " is drawn twice");
    icons_.push_back({&d, d.Arg(0), {}, 0});
    return true;
  }
  if (d.Keyword == "pixels") {
    AddRow(d);
    return true;
  }
  return false;
}

void FormIconSources::AddRow(const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({});
  if (icons_.empty()) d.Fail("pixels come after an icon line");
  Icon& icon = icons_.back();
  if (icon.Rows == kFormIconSize) d.Fail("icon " + icon.Name + " has " + std::to_string(kFormIconSize) + " rows");
  const std::string& row = d.Arg(0);
  if (row.size() != kFormIconSize) d.Fail("a row is " + std::to_string(kFormIconSize) + " letters");
  for (char letter : row) {
    const auto colour = palette_.find(letter);
    if (colour == palette_.end()) d.Fail(std::string("the palette has no ") + letter);
    icon.Pixels.push_back(colour->second);
  }
  ++icon.Rows;
}

int16_t FormIconSources::IndexOf(const Directive& where, const std::string& name) const {
  for (std::size_t i = 0; i < icons_.size(); ++i)
    if (icons_[i].Name == name) return static_cast<int16_t>(i);
  where.Fail("no icon is drawn as " + name);
}

void FormIconSources::Write(ImageList& plain, ImageList& highlighted) const {
  if (icons_.empty()) {
    if (plain.Width == 0) plain = EmptyFormIconList();
    if (highlighted.Width == 0) highlighted = EmptyFormIconList();
    return;
  }
  plain = EmptyFormIconList();
  highlighted = EmptyFormIconList();
  for (const Icon& icon : icons_) {
    if (icon.Rows != kFormIconSize)
      icon.Where->Fail("icon " + icon.Name + " has " + std::to_string(icon.Rows) + " of its " +
                       std::to_string(kFormIconSize) + " rows");
    plain.Images.push_back(icon.Pixels);
    std::vector<uint32_t> lit(icon.Pixels.size());
    std::transform(icon.Pixels.begin(), icon.Pixels.end(), lit.begin(), HighlightedPixel);
    highlighted.Images.push_back(std::move(lit));
  }
  plain.MaxCount = highlighted.MaxCount = plain.Count();
}

}  // namespace modc
