/*
 * Turns lists of ARGB pixels into Qt icons, kept for the program's life. FormIcons builds the set
 * for a pair of lists on the first request and returns the same vector afterwards; FormIcon picks
 * one place from it. Sets are found by the lists' addresses, so later changes to a list do not
 * show.
 */
#include "app/lib/style/qt/formicons.h"

#include <QImage>
#include <QPixmap>
#include <map>
#include <utility>

#include "framework/imagelist.h"

namespace {

QPixmap PixmapOf(const ImageList& list, int index) {
  const std::vector<uint32_t>& pixels = list.Images[static_cast<std::size_t>(index)];
  QImage image(list.Width, list.Height, QImage::Format_ARGB32);
  // Pixels run row by row: with a width of 16, x 3 in row 2 is at 2 * 16 + 3 = 35.
  for (int y = 0; y < list.Height; ++y)
    for (int x = 0; x < list.Width; ++x) image.setPixel(x, y, pixels[static_cast<std::size_t>(y * list.Width + x)]);
  return QPixmap::fromImage(image);
}

// PixmapOf checks neither index nor pixel count, so this is asked first.
bool HoldsImage(const ImageList* list, int index) {
  return list != nullptr && index >= 0 && index < list->Count() &&
         list->Images[static_cast<std::size_t>(index)].size() == static_cast<std::size_t>(list->Width) * list->Height;
}

}  // namespace

const std::vector<QIcon>& FormIcons(const ImageList* plain, const ImageList* highlighted) {
  static std::map<std::pair<const ImageList*, const ImageList*>, std::vector<QIcon>> made;
  auto [entry, added] = made.try_emplace({plain, highlighted});
  if (!added) return entry->second;
  for (int i = 0; plain != nullptr && i < plain->Count(); ++i) {
    QIcon icon;
    if (HoldsImage(plain, i)) icon.addPixmap(PixmapOf(*plain, i), QIcon::Normal);
    if (HoldsImage(highlighted, i)) {
      const QPixmap lit = PixmapOf(*highlighted, i);
      icon.addPixmap(lit, QIcon::Active);
      icon.addPixmap(lit, QIcon::Selected);
    }
    // Added even when empty, so places keep their numbers.
    entry->second.push_back(std::move(icon));
  }
  return entry->second;
}

QIcon FormIcon(const ImageList* plain, const ImageList* highlighted, int index) {
  const std::vector<QIcon>& icons = FormIcons(plain, highlighted);
  return index >= 0 && index < static_cast<int>(icons.size()) ? icons[static_cast<std::size_t>(index)] : QIcon();
}
