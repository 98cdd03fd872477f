// The help sets' context map and pop-up texts over arbitrary bytes.
//
// Findings besides crashes, leaks and hangs: a read map holding a page name
// the sets may not hold; a read map or text list that does not read back
// the same from what its writer makes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/help/helpset.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const help::TContextPages pages = help::ReadContextPages(text);
  for (const auto& [context, page] : pages) Require(help::ParseHelpTopic(page).has_value());
  Require(help::ReadContextPages(help::WriteContextPages(pages)) == pages);
  const help::TPopupTexts popups = help::ReadPopupTexts(text);
  Require(help::ReadPopupTexts(help::WritePopupTexts(popups)) == popups);
  return 0;
}
