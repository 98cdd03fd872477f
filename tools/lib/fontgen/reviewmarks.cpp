/*
 * Builds the outlines of four marks out of straight strokes, plus one square dot, and hands them
 * over as a font design. Each stroke is its own four-cornered contour, so strokes that meet simply
 * overlap at their corner instead of being joined into one shape.
 */
#include "tools/lib/fontgen/reviewmarks.h"

#include <cmath>
#include <vector>

#include "app/viewer/view/reviewmarkfont.h"

namespace {

using TContour = std::vector<TFontPoint>;

constexpr double kStroke = 70;  // half the width of a mark's stroke, font units

// A straight stroke from (x0, y0) to (x1, y1) as a four-cornered contour.
TContour Stroke(double x0, double y0, double x1, double y1) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  // (nx, ny) is the stroke's direction turned a quarter left and made kStroke long. The two ends
  // must differ, since the length divides. From (180, 80) to (820, 720) it is about (-49.5, 49.5),
  // so the first corner rounds to (131, 129).
  const double nx = -(y1 - y0) / length * kStroke, ny = (x1 - x0) / length * kStroke;
  const auto at = [](double x, double y) {
    return TFontPoint{static_cast<std::int16_t>(std::lround(x)), static_cast<std::int16_t>(std::lround(y))};
  };
  return {at(x0 + nx, y0 + ny), at(x1 + nx, y1 + ny), at(x1 - nx, y1 - ny), at(x0 - nx, y0 - ny)};
}

// A tick whose corner is at (x, y), Scale times the full size.
void AddTick(TFontGlyph& glyph, double x, double y, double scale) {
  glyph.Contours.push_back(Stroke(x - 240 * scale, y + 240 * scale, x, y));
  glyph.Contours.push_back(Stroke(x, y, x + 480 * scale, y + 620 * scale));
}

TFontGlyph Tick() {
  TFontGlyph glyph;
  AddTick(glyph, 380, 120, 1.0);
  return glyph;
}

TFontGlyph DoubleTick() {
  TFontGlyph glyph;
  // Only the arms shrink with the scale, the stroke's width stays: this tick runs from (100, 320)
  // over (220, 200) to (460, 510).
  AddTick(glyph, 220, 200, 0.5);
  AddTick(glyph, 620, 200, 0.5);
  return glyph;
}

TFontGlyph Cross() {
  TFontGlyph glyph;
  glyph.Contours.push_back(Stroke(180, 80, 820, 720));
  glyph.Contours.push_back(Stroke(180, 720, 820, 80));
  return glyph;
}

TFontGlyph Question() {
  TFontGlyph glyph;
  const std::vector<std::pair<double, double>> hook = {{250, 600}, {350, 720}, {650, 720}, {750, 600},
                                                       {750, 500}, {500, 380}, {500, 260}};
  for (std::size_t i = 0; i + 1 < hook.size(); ++i)
    glyph.Contours.push_back(Stroke(hook[i].first, hook[i].second, hook[i + 1].first, hook[i + 1].second));
  glyph.Contours.push_back({{430, 30}, {430, 170}, {570, 170}, {570, 30}});  // the dot
  return glyph;
}

}  // namespace

TFontDesign ReviewMarkFontDesign() {
  TFontDesign design;
  design.Family = kReviewMarkFace;
  design.Version = "Version 1.000";
  design.FirstChar = '1';
  design.Glyphs = {Tick(), DoubleTick(), Cross(), Question()};
  return design;
}
