// Reads arbitrary bytes as a page stream and outlines it as the dumper
// does: any bytes give an outline (empty when they are not a whole page),
// the same one each time, formatted one line an item.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/lib/moddump/pageoutline.h"

namespace {

std::string GroupName(int16_t group) { return "G" + std::to_string(group); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const std::vector<moddump::OutlineItem> outline = moddump::OutlineOfStream(bytes);
  const std::string text = moddump::FormatOutline(outline, GroupName);
  if (text != moddump::FormatOutline(moddump::OutlineOfStream(bytes), GroupName)) std::abort();
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (lines < outline.size()) std::abort();
  return 0;
}
