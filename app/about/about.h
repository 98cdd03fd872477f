// The About box's list and figures without its window: the program's own
// entry and one per loaded module, each "name<TAB>version" with its image,
// how an entry splits and where its parts are drawn, and the physical
// memory text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of the list; ImageIndex -1 draws no image.
struct TAboutEntry {
  std::string Text;
  int ImageIndex = -1;
};

// A loaded module as the list shows it: its version text (product name,
// tab, file version) and its small image, -1 for none.
struct TAboutModule {
  std::string VersionText;
  int SmallImageIndex = -1;
};

// "Fiscora 2003<TAB>version" without an image, then each module in order.
std::vector<TAboutEntry> AboutEntries(const std::string& programVersion, const std::vector<TAboutModule>& modules);

// An entry's text split at its first tab.
struct TAboutText {
  std::string Name;
  std::string Version;
};
TAboutText SplitAboutText(const std::string& text);

// Where an entry's parts go inside its row (Left..Right wide, Top high),
// given the width of the image drawn, 0 for none.
struct TAboutLayout {
  int ImageX = 0, ImageY = 0;
  int NameX = 0, TextY = 0;
  int VersionX = 0;
};
TAboutLayout LayoutAboutEntry(int left, int top, int right, int imageWidth);

// Total physical memory in kilobytes as "#,### KB" (523,744 KB).
std::string PhysicalMemoryText(std::uint64_t bytes);
// The machine's total physical memory in bytes; 0 when unknown.
std::uint64_t TotalPhysicalMemory();
