/*
 * Turns the two drawings of the module icon into eight bitmap files held in memory. DrawingsBySize
 * first checks that both sizes are drawn, each once, and Bitmaps then encodes each drawing as
 * drawn and highlighted, in 24 and 8 bits.
 */
#include "tools/lib/modc/moduleicons.h"

#include <algorithm>
#include <iterator>

#include "tools/lib/pagegen/bitmaps.h"

namespace modc {

namespace {

// The drawing of each size, in the order of kModuleIconSizes.
std::vector<const DrawnIcon*> DrawingsBySize(const std::vector<DrawnIcon>& icons) {
  std::vector<const DrawnIcon*> bySize(std::size(kModuleIconSizes), nullptr);
  for (const DrawnIcon& icon : icons) {
    const auto place = std::find(std::begin(kModuleIconSizes), std::end(kModuleIconSizes), icon.Size);
    if (place == std::end(kModuleIconSizes)) icon.Where->Fail("the module icon is drawn at 16 and 24 pixels");
    // A reference into bySize, so assigning slot below fills the table; a slot already set means a
    // second drawing of that size.
    const DrawnIcon*& slot = bySize[static_cast<std::size_t>(place - std::begin(kModuleIconSizes))];
    if (slot != nullptr) icon.Where->Fail("the module icon is drawn once at " + std::to_string(icon.Size) + " pixels");
    slot = &icon;
  }
  for (std::size_t i = 0; i < bySize.size(); ++i)
    if (bySize[i] == nullptr)
      icons.front().Where->Fail("the module icon is not drawn at " + std::to_string(kModuleIconSizes[i]) + " pixels");
  return bySize;
}

}  // namespace

std::map<std::string, std::vector<uint8_t>> ModuleIconSources::Bitmaps() const {
  const std::vector<DrawnIcon>& icons = drawings_.Complete();
  std::map<std::string, std::vector<uint8_t>> bitmaps;
  if (icons.empty()) return bitmaps;
  for (const DrawnIcon* icon : DrawingsBySize(icons)) {
    // Made once per size and encoded at both depths, leaving the drawing itself unchanged.
    std::vector<uint32_t> highlighted(icon->Pixels.size());
    std::transform(icon->Pixels.begin(), icon->Pixels.end(), highlighted.begin(), HighlightedPixel);
    const std::string size = std::to_string(icon->Size);
    const std::string stem = "MD_" + size + "X" + size + "_";
    for (const auto& [depth, bits] : {std::pair{'H', 24}, std::pair{'L', 8}}) {
      // For 16 pixels the names are MD_16X16_HN, HH, LN and LH.
      bitmaps[stem + depth + 'N'] = pagegen::EncodeBitmap(icon->Pixels, icon->Size, icon->Size, bits);
      bitmaps[stem + depth + 'H'] = pagegen::EncodeBitmap(highlighted, icon->Size, icon->Size, bits);
    }
  }
  return bitmaps;
}

}  // namespace modc
