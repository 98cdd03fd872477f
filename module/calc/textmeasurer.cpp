/*
 * Measures text by adding up one whole-pixel advance per byte. The FreeType measurer opens the
 * font, sets its size and fills a table of 256 advances, all in its constructor, and then lets the
 * font go; measuring afterwards is only a table look-up. A failure on the way raises an Exception,
 * so a constructed measurer has its full table.
 */
#include "module/calc/textmeasurer.h"

#include <memory>
#include <string>

#include "module/calc/freetypelibrary.h"
#include "platform/cp1252.h"
#include "platform/exception.h"

int TTextMeasurer::Extent(std::string_view text) const {
  int extent = 0;
  for (char c : text) extent += Advance(static_cast<unsigned char>(c));
  return extent;
}

// Stops at the first character that goes over the width, even if a narrower one follows. With
// advances 8, 8 and 3 and a width of 12 the count is 1; a text exactly as wide as the limit fits
// whole.
std::size_t TTextMeasurer::FitCount(std::string_view text, int width) const {
  int extent = 0;
  std::size_t count = 0;
  for (char c : text) {
    extent += Advance(static_cast<unsigned char>(c));
    if (extent > width) break;
    ++count;
  }
  return count;
}

namespace {
namespace calc_textmeasurer {

// Where Debian's fonts-liberation packages put the regular face.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};

struct LibraryCloser {
  void operator()(FT_Library library) const { libfreetype::FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { libfreetype::FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

[[noreturn]] void FontError(const std::string& what) {
  throw Exception("The text measuring font cannot be used: " + what);
}

FacePtr OpenFace(FT_Library library) {
  // The first path that opens wins, and a failure just moves on to the next; only when none opens
  // is the error raised.
  for (const char* file : kFontFiles) {
    FT_Face face = nullptr;
    if (libfreetype::FT_New_Face(library, file, 0, &face) == 0) return FacePtr(face);
  }
  FontError("Liberation Sans is not installed (package fonts-liberation)");
}

}  // namespace calc_textmeasurer
}  // namespace

TFreeTypeMeasurer::TFreeTypeMeasurer(int cellHeight) {
  using namespace calc_textmeasurer;
  FT_Library raw = nullptr;
  if (libfreetype::FT_Init_FreeType(&raw) != 0) FontError("FreeType did not start");
  // Declared before the face so that it is destroyed after it: closing a FreeType library also
  // frees its faces, and a face closed after that would be freed twice.
  LibraryPtr library(raw);
  FacePtr face = OpenFace(library.get());
  // The cell height (ascent plus descent) in 26.6 fixed point, as a font
  // asked for by a positive height gets it.
  FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_CELL, 0, static_cast<FT_Long>(cellHeight) * 64, 0, 0};
  if (libfreetype::FT_Request_Size(face.get(), &request) != 0) FontError("the size cannot be set");
  for (int byte = 0; byte < 256; ++byte) {
    const FT_ULong codePoint = platform::cp1252::ToCodePoint(static_cast<unsigned char>(byte));
    // A character the font lacks gets index 0, the missing-glyph shape, so that shape's advance is
    // stored and nothing is raised.
    const FT_UInt glyph = libfreetype::FT_Get_Char_Index(face.get(), codePoint);
    if (libfreetype::FT_Load_Glyph(face.get(), glyph, FT_LOAD_DEFAULT) != 0) FontError("a glyph cannot be loaded");
    // Hinted advances are whole pixels already; rounding keeps them so.
    advances_[static_cast<std::size_t>(byte)] = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }
}

const TTextMeasurer& BoxFontMeasurer() {
  // If the constructor throws, the static stays uninitialised and the next call tries again.
  static const TFreeTypeMeasurer measurer;
  return measurer;
}
