// The form icons drawn as text, one letter a pixel:
//   palette LETTER "#RRGGBB"    a colour ("palette . none": transparent)
//   icon "name"                 starts an icon
//   pixels "................"   one row of it, top to bottom
// Every icon is kFormIconSize rows of kFormIconSize letters of the palette.
// The plain image list holds the icons as drawn, in the order they are
// written; the highlighted list the same icons lightened. A form names its
// icon, and its image index is the icon's place in the lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/imagelist.h"
#include "tools/lib/modc/lexer.h"

namespace modc {

inline constexpr int kFormIconSize = 16;

class FormIconSources {
 public:
  // Takes a palette, icon or pixels line; false for any other directive.
  bool Apply(const Directive& d);
  bool Empty() const { return icons_.empty(); }
  // The image index of the icon of that name; fails at Where when none.
  int16_t IndexOf(const Directive& where, const std::string& name) const;
  // Both lists; fails on an icon whose rows are not all there. Without
  // icons, a list that holds none yet (an image list a dump gives stays)
  // becomes an empty list of the icons' size.
  void Write(ImageList& plain, ImageList& highlighted) const;

 private:
  struct Icon {
    const Directive* Where = nullptr;
    std::string Name;
    std::vector<uint32_t> Pixels;
    int Rows = 0;
  };
  void AddRow(const Directive& d);

  std::map<char, uint32_t> palette_;
  std::vector<Icon> icons_;
};

// The highlighted form of an icon's pixel: its colour lightened, its
// transparency kept.
uint32_t HighlightedPixel(uint32_t pixel);

}  // namespace modc
