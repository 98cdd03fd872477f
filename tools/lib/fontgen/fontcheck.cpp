/*
 * Loads a font from memory with FreeType and stops at the first problem: the reading, the family
 * name, then the outlines of the wanted characters.
 */
#include "tools/lib/fontgen/fontcheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

std::string CheckFontWithFreeType(const std::string& bytes, const std::string& family, const std::string& chars) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return "FreeType does not start";
  std::string problem;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()), 0,
                         &face) != 0) {
    problem = "FreeType cannot read the font";
  } else if (face->family_name == nullptr || family != face->family_name) {
    problem = "the font's family is " + std::string(face->family_name ? face->family_name : "(none)");
  } else {
    for (const char c : chars) {
      // The cast keeps a char above 127 from becoming a negative code; index 0 means the font maps
      // no glyph to it.
      const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
      if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 ||
          face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_contours <= 0) {
        problem = std::string("no outline for \"") + c + "\"";
        break;
      }
    }
  }
  // The face belongs to the library, so it goes first.
  if (face != nullptr) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return problem;
}
