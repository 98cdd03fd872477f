#include "app/shell/returns/openmenu.h"

#include <filesystem>

// The text between the number and the path is the file's own name, so a
// return is found by its name before its folder is read.
std::vector<TOpenMenuItem> OpenMenuItems(const std::vector<std::string>& recentFiles) {
  std::vector<TOpenMenuItem> items;
  for (std::size_t i = 0; i < recentFiles.size(); ++i) {
    const std::string& path = recentFiles[i];
    const std::string name = std::filesystem::path(path).filename().string();
    items.push_back(
        {"&" + std::to_string(i + 1) + "  " + name + ": " + path, "Open file: " + path, static_cast<int>(i), path});
  }
  return items;
}
