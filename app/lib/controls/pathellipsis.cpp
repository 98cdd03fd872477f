/*
 * Shortens text by measuring ever shorter candidates with the caller's function and taking the
 * first that fits. Folders are cut before the file name is touched.
 */
#include "app/lib/controls/pathellipsis.h"

namespace {

constexpr const char* kEllipsis = "...";

std::string ElideEnd(const std::string& text, int width, const std::function<int(const std::string&)>& textWidth) {
  for (std::size_t keep = text.size(); keep > 0; --keep) {
    std::string candidate = text.substr(0, keep - 1) + kEllipsis;
    if (textWidth(candidate) <= width) return candidate;
  }
  // The bare dots are returned even if they are wider than the limit.
  return kEllipsis;
}

}  // namespace

std::string ElidePath(const std::string& path, int width, const std::function<int(const std::string&)>& textWidth) {
  if (textWidth(path) <= width) return path;
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos) return ElideEnd(path, width, textWidth);
  const std::string fileName = path.substr(separator);  // with its separator
  // C:\dir\a.txt is tried as C:\di...\a.txt, then C:\d...\a.txt, down to ...\a.txt.
  for (std::size_t keep = separator; keep > 0; --keep) {
    std::string candidate = path.substr(0, keep - 1) + kEllipsis + fileName;
    if (textWidth(candidate) <= width) return candidate;
  }
  const std::string shortest = kEllipsis + fileName;
  if (textWidth(shortest) <= width) return shortest;
  return ElideEnd(shortest, width, textWidth);
}
