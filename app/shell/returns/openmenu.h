// The items of the Open button's drop-down: one per recent file, in the
// list's order, numbered from 1.
#pragma once

#include <string>
#include <vector>

struct TOpenMenuItem {
  std::string Caption;  // "&N  name: path"
  std::string Hint;     // "Open file: path"
  int Tag = 0;          // the entry's index in the recent-files list
  std::string FileName;
};

std::vector<TOpenMenuItem> OpenMenuItems(const std::vector<std::string>& recentFiles);
