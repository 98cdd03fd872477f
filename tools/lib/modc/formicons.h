// The form icons, drawn as text one letter a pixel (drawnicons.h), each
// kFormIconSize by kFormIconSize. The plain image list holds the icons as
// drawn, in the order they are written; the highlighted list the same icons
// lightened. A form names its icon, and its image index is the icon's place
// in the lists.
#pragma once

#include <cstdint>
#include <string>

#include "framework/imagelist.h"
#include "tools/lib/modc/drawnicons.h"

namespace modc {

inline constexpr int kFormIconSize = 16;

class FormIconSources {
 public:
  // Takes a palette, icon or pixels line; false for any other directive.
  bool Apply(const Directive& d) { return drawings_.Apply(d); }
  // The image index of the icon of that name; fails at Where when none.
  int16_t IndexOf(const Directive& where, const std::string& name) const;
  // Both lists; fails on an icon whose rows are not all there or that is
  // not of the form icons' size. Without icons, a list that holds none yet
  // (an image list a dump gives stays) becomes an empty list of the icons'
  // size.
  void Write(ImageList& plain, ImageList& highlighted) const;

 private:
  DrawnIcons drawings_{kFormIconSize};
};

}  // namespace modc
