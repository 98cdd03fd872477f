/*
 * Turns the drawn icons into the plain and highlighted image lists and resolves an icon's name to
 * its index in them. An index from IndexOf fits the lists of Write only as long as Icons() and
 * Complete() give the icons in the same order.
 */
#include "tools/lib/modc/formicons.h"

#include <algorithm>

namespace modc {

namespace {

ImageList EmptyFormIconList() {
  ImageList list;
  list.Width = list.Height = kFormIconSize;
  return list;
}

}  // namespace

int16_t FormIconSources::IndexOf(const Directive& where, const std::string& name) const {
  const std::vector<DrawnIcon>& icons = drawings_.Icons();
  for (std::size_t i = 0; i < icons.size(); ++i)
    if (icons[i].Name == name) return static_cast<int16_t>(i);
  where.Fail("no icon is drawn as " + name);
}

void FormIconSources::Write(ImageList& plain, ImageList& highlighted) const {
  const std::vector<DrawnIcon>& icons = drawings_.Complete();
  if (icons.empty()) {
    // Width 0 is the sign of a list not set up yet; each list is tested by itself.
    if (plain.Width == 0) plain = EmptyFormIconList();
    if (highlighted.Width == 0) highlighted = EmptyFormIconList();
    return;
  }
  plain = EmptyFormIconList();
  highlighted = EmptyFormIconList();
  for (const DrawnIcon& icon : icons) {
    if (icon.Size != kFormIconSize)
      icon.Where->Fail("a form icon is " + std::to_string(kFormIconSize) + " pixels, not " + std::to_string(icon.Size));
    plain.Images.push_back(icon.Pixels);
    std::vector<uint32_t> lit(icon.Pixels.size());
    std::transform(icon.Pixels.begin(), icon.Pixels.end(), lit.begin(), HighlightedPixel);
    highlighted.Images.push_back(std::move(lit));
  }
  // Both lists took one image per icon, so the plain list's count serves for both.
  plain.MaxCount = highlighted.MaxCount = plain.Count();
}

}  // namespace modc
