/*
 * Turns metafile bytes into a QImage by having a library loaded at run time play them to PNG,
 * which AppendBytes collects in a vector for Qt to decode. Empty data, an enhanced metafile, no
 * library, a failed playback and an undecodable PNG all end in a null image.
 */
#include "app/viewer/framepaint/metafile.h"

#include <cstring>

#include "app/lib/libraries/qt/programlibrary.h"
#include "app/viewer/framepaint/metafilelibrary.h"

namespace {

int AppendBytes(void* context, const char* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

// The player's entry point, loaded on the first metafile; null when the
// library is not there (the picture is then not drawn).
metafiles::TPlayMetafileEntry PlayEntry() {
  // Static, so the library object is made once and outlives the entry pointers handed out.
  static TProgramLibrary library(metafiles::kMetafileLibraryFile, "drawing metafile pictures");
  return library.EntryAs<metafiles::TPlayMetafileEntry>(metafiles::kPlayMetafileEntry);
}

}  // namespace

bool IsEnhancedMetafile(const std::vector<uint8_t>& data) {
  // The size test comes first because the signature takes up bytes 40 to 43.
  return data.size() >= 44 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0 &&
         std::memcmp(data.data() + 40, " EMF", 4) == 0;
}

QImage RenderWindowsMetafile(const std::vector<uint8_t>& data) {
  if (data.empty() || IsEnhancedMetafile(data)) return {};
  const metafiles::TPlayMetafileEntry play = PlayEntry();
  if (play == nullptr) return {};
  std::vector<uint8_t> png;
  if (play(data.data(), data.size(), &png, AppendBytes) == 0 || png.empty()) return {};
  return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
}
