// A small TrueType font written from straight-edged outlines: the tables a
// font needs to load (cmap, glyf, head, hhea, hmtx, loca, maxp, name, OS/2,
// post), each character of a contiguous range mapped to its glyph, glyph 0
// the empty .notdef. Coordinates are font units, y upwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TFontPoint {
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

// Each contour a closed polygon of on-curve points; the writer turns every
// contour clockwise, as TrueType fills outer contours.
struct TFontGlyph {
  std::vector<std::vector<TFontPoint>> Contours;
};

struct TFontDesign {
  std::string Family;   // ASCII
  std::string Version;  // "Version 1.000"
  std::uint16_t UnitsPerEm = 1000;
  std::int16_t Ascender = 800;
  std::int16_t Descender = -200;
  std::uint16_t AdvanceWidth = 1000;
  char FirstChar = '1';  // Glyphs[i] draws FirstChar + i
  std::vector<TFontGlyph> Glyphs;
};

// The font file's bytes.
std::string BuildTrueTypeFont(const TFontDesign& design);
