/*
 * Builds the About list's entries as name, tab and version, splits them again for drawing, and
 * works out where the parts go in a row. It also turns the machine's memory into a kilobyte text.
 * The functions take and return plain values, so they can be checked without a window.
 */
#include "app/about/about.h"

#include <unistd.h>

#include "base/bytecount.h"
#include "base/numfmt.h"
#include "platform/identifiers.h"

namespace {

constexpr int kImageLeft = 3;
constexpr int kImageTop = 1;
constexpr int kImageGap = 6;
constexpr int kTextTop = 3;
constexpr int kVersionFromRight = 75;
constexpr char kMemoryFormat[] = "#,###\" KB\"";

}  // namespace

std::vector<TAboutEntry> AboutEntries(const std::string& programVersion, const std::vector<TAboutModule>& modules) {
  std::vector<TAboutEntry> entries;
  entries.push_back({std::string(ids::kProductName) + '\t' + programVersion, -1});
  for (const TAboutModule& module : modules) entries.push_back({module.VersionText, module.SmallImageIndex});
  return entries;
}

TAboutText SplitAboutText(const std::string& text) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

TAboutLayout LayoutAboutEntry(int left, int top, int right, int imageWidth) {
  TAboutLayout layout;
  layout.ImageX = left + kImageLeft;
  layout.ImageY = top + kImageTop;
  // A 16 pixel image at left 0 puts the name at 16 + 6 = 22; without an image it starts at 3.
  layout.NameX = left + (imageWidth > 0 ? imageWidth + kImageGap : kImageLeft);
  layout.TextY = top + kTextTop;
  layout.VersionX = right - kVersionFromRight;
  return layout;
}

std::string PhysicalMemoryText(std::uint64_t bytes) {
  // The integer division drops a part kilobyte before formatting.
  return FormatFloatSep(kMemoryFormat, '.', ',',
                        static_cast<double>(bytes / static_cast<std::uint64_t>(kBytesPerKilobyte)));
}

std::uint64_t TotalPhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf answers -1 on failure; cast to unsigned, that would give a huge product.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}
