// The module's own icon, drawn as text one letter a pixel (drawnicons.h):
// one drawing of 16 by 16 pixels and one of 24 by 24. Each becomes four
// whole bitmap files, named MD_<size>X<size>_<depth><state>: depth H 24
// bits a pixel, L 8 bits with a palette; state N as drawn, H highlighted
// (lightened). Transparent pixels are written in the key colour the
// program makes transparent again.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/modc/drawnicons.h"

namespace modc {

inline constexpr int kModuleIconSizes[] = {16, 24};

class ModuleIconSources {
 public:
  // Takes a palette, icon or pixels line; false for any other directive.
  bool Apply(const Directive& d) { return drawings_.Apply(d); }
  // The eight bitmaps by name; none without a drawing. Fails unless each
  // size is drawn once, whole.
  std::map<std::string, std::vector<uint8_t>> Bitmaps() const;

 private:
  DrawnIcons drawings_{kModuleIconSizes[0]};
};

}  // namespace modc
