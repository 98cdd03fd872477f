/*
 * Turns palette, icon and pixels lines into arrays of coloured pixels, and lightens single pixels
 * for highlighting. Apply looks up each letter as its row arrives, so a colour must be defined
 * before the rows that use it, and a row goes to the icon started last. Complete belongs after the
 * last line, since Icons gives the list without checking its rows.
 */
#include "tools/lib/modc/drawnicons.h"

#include <algorithm>

namespace modc {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;  // own fact: an icon pixel's alpha
// How far a highlighted pixel moves towards white, in 256ths.
constexpr uint32_t kHighlightShare = 96;
constexpr int kLargestIcon = 64;

// "#FF8000" becomes 0xFFFF8000, while "none" becomes 0, whose zero alpha makes HighlightedPixel
// return it unchanged.
uint32_t ParseColour(const Directive& d, const std::string& text) {
  if (text == "none") return 0;
  if (text.size() != 7 || text[0] != '#') d.Fail("a colour is #RRGGBB or none, not " + text);
  const auto value = ParseInteger("0x" + text.substr(1));
  if (!value) d.Fail("a colour is #RRGGBB or none, not " + text);
  return kOpaque | static_cast<uint32_t>(*value);
}

}  // namespace

uint32_t HighlightedPixel(uint32_t pixel) {
  if ((pixel & kOpaque) == 0) return pixel;
  uint32_t result = pixel & kOpaque;
  for (int shift : {0, 8, 16}) {
    const uint32_t channel = (pixel >> shift) & 0xFFu;
    // Moves the channel 96/256 of its distance to 255, rounded down: 128 gives 128 + 47 = 175. The
    // result never passes 255, so it cannot spill into the next channel.
    result |= (channel + (0xFFu - channel) * kHighlightShare / 256) << shift;
  }
  return result;
}

bool DrawnIcons::Apply(const Directive& d) {
  if (d.Keyword == "palette") {
    d.ArgCount(2, 2);
    d.Allow({});
    if (d.Arg(0).size() != 1) d.Fail("a palette letter is one character");
    if (!palette_.emplace(d.Arg(0)[0], ParseColour(d, d.Arg(1))).second) d.Fail("the palette already has " + d.Arg(0));
    return true;
  }
  if (d.Keyword == "icon") {
    d.ArgCount(1, 1);
    d.Allow({"size"});
    if (std::any_of(icons_.begin(), icons_.end(), [&](const DrawnIcon& icon) { return icon.Name == d.Arg(0); }))
      d.Fail("icon " + d.Arg(0) + " is drawn twice");
    const int size = static_cast<int>(d.Int("size", defaultSize_, 1, kLargestIcon));
    // Where points at the caller's directive, which must still exist when Complete reports through
    // it.
    icons_.push_back({&d, d.Arg(0), size, {}, 0});
    return true;
  }
  if (d.Keyword == "pixels") {
    AddRow(d);
    return true;
  }
  return false;
}

void DrawnIcons::AddRow(const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({});
  if (icons_.empty()) d.Fail("pixels come after an icon line");
  DrawnIcon& icon = icons_.back();
  const std::string size = std::to_string(icon.Size);
  // Tested before the row is added, so a 16-pixel icon fails at its seventeenth row; too few rows
  // show up only in Complete.
  if (icon.Rows == icon.Size) d.Fail("icon " + icon.Name + " has " + size + " rows");
  const std::string& row = d.Arg(0);
  if (row.size() != static_cast<std::size_t>(icon.Size)) d.Fail("a row is " + size + " letters");
  for (char letter : row) {
    const auto colour = palette_.find(letter);
    if (colour == palette_.end()) d.Fail(std::string("the palette has no ") + letter);
    icon.Pixels.push_back(colour->second);
  }
  ++icon.Rows;
}

const std::vector<DrawnIcon>& DrawnIcons::Complete() const {
  for (const DrawnIcon& icon : icons_)
    if (icon.Rows != icon.Size)
      icon.Where->Fail("icon " + icon.Name + " has " + std::to_string(icon.Rows) + " of its " +
                       std::to_string(icon.Size) + " rows");
  return icons_;
}

}  // namespace modc
