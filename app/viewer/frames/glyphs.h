// Sizes of the ten small glyph shapes drawn in a line of text, scaled to
// the glyph's font: A is the font's ascent with external leading less its
// internal leading, a = (A OR 1) - 2.
#pragma once

#include <cstdint>

#include "app/viewer/frames/frameviewer.h"

struct TGlyphSize {
  int32_t Width = 0;  // the advance
  int32_t Height = 0;
};

inline int32_t GlyphA(const TTextMetrics& m) { return m.Ascent + m.ExternalLeading - m.InternalLeading; }
inline int32_t Glyph_a(const TTextMetrics& m) { return (GlyphA(m) | 1) - 2; }

// Shapes 0, 3-6: a div 2 + 1 wide and a high; 1, 2, 7, 8: (A div 2) OR 1
// square; 9: A wide; any other shape nothing.
TGlyphSize GlyphSize(uint8_t glyph, const TTextMetrics& metrics);
