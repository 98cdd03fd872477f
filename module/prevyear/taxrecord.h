// The shape that every record class of last year's file shares: its title
// first, and Clear and Read over the items that the class lists, in file
// order, in its member template VisitItems (itemvisitors.h). Clear sets the
// title literal and empties the value fields; Read reads the title line and
// then each item. A record class derives from TTaxRecord<itself> and calls
// Clear from its constructor; its header declares the instantiation extern
// and its source file, which defines VisitItems, instantiates it.
#pragma once

#include <string>

#include "module/prevyear/taxfilereader.h"

template <class Derived>
class TTaxRecord {
 public:
  void Clear();
  void Read(TTaxFileReader& F, double Version);

  std::string Title;
};
