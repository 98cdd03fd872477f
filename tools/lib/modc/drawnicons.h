// Icons drawn as text, one letter a pixel:
//   palette LETTER "#RRGGBB"    a colour ("palette . none": transparent)
//   icon "name" [size=N]        starts an icon of N by N pixels
//   pixels "................"   one row of it, top to bottom
// Every icon is as many rows as its size, each as many letters of the
// palette. The form icons and the module's own icon are drawn this way.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/modc/lexer.h"

namespace modc {

struct DrawnIcon {
  const Directive* Where = nullptr;  // its icon line
  std::string Name;
  int Size = 0;
  std::vector<uint32_t> Pixels;  // 0xAARRGGBB, rows top to bottom; alpha 0 is transparent
  int Rows = 0;
};

class DrawnIcons {
 public:
  // DefaultSize: the size of an icon whose line gives none.
  explicit DrawnIcons(int defaultSize) : defaultSize_(defaultSize) {}
  // Takes a palette, icon or pixels line; false for any other directive.
  bool Apply(const Directive& d);
  // The icons in the order drawn; fails at an icon whose rows are not all there.
  const std::vector<DrawnIcon>& Complete() const;
  const std::vector<DrawnIcon>& Icons() const { return icons_; }

 private:
  void AddRow(const Directive& d);

  int defaultSize_;
  std::map<char, uint32_t> palette_;
  std::vector<DrawnIcon> icons_;
};

// The highlighted form of an icon's pixel: its colour lightened, its
// transparency kept.
uint32_t HighlightedPixel(uint32_t pixel);

}  // namespace modc
