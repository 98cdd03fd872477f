/*
 * Sizes follow the font alone: with A at 12, shape 3 is 6 by 11 and shape 7 is 7 square.
 */
#include "app/viewer/frames/glyphs.h"

TGlyphSize GlyphSize(uint8_t glyph, const TTextMetrics& metrics) {
  const int32_t A = GlyphA(metrics), a = Glyph_a(metrics);
  switch (glyph) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 6: return {a / 2 + 1, a};
    case 1:
    case 2:
    case 7:
    case 8: return {(A / 2) | 1, (A / 2) | 1};
    case 9: return {A, A};
    default: return {};
  }
}
