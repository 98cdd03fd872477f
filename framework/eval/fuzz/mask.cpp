// Picture masks over arbitrary bytes: the first byte splits the input into a
// mask and a typed text (both may hold any byte), the last eight bytes also
// serve as a date. Checks the promises the callers rely on: a laid-out text
// is never longer than its mask, a stripped text never longer than what it
// was stripped from, and a date is read or refused with a known code and a
// position inside the mask.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/eval/mask.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

MaskCharMap IdentityMapWithMonthLetters() {
  MaskCharMap map;
  for (int i = 0; i < 256; ++i) map[static_cast<std::size_t>(i)] = static_cast<char>(i);
  map['N'] = 'M';
  map['n'] = 'm';
  return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const MaskCharMap map = IdentityMapWithMonthLetters();
  const std::uint8_t flags = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t maskLength = std::min<std::size_t>(flags & 0x3F, rest.size());
  const std::string_view mask = rest.substr(0, maskLength);
  const std::string_view text = rest.substr(maskLength);
  const bool forceUpper = (flags & 0x40) != 0;
  const MaskCharMap* table = (flags & 0x80) != 0 ? &map : nullptr;

  for (char blank : {'_', ' '}) {
    const std::string laidOut = ApplyPictureMask(text, mask, table, forceUpper, blank);
    Require(laidOut.size() <= mask.size());
    const std::string stripped = StripPictureMask(laidOut, mask, blank);
    Require(stripped.size() <= laidOut.size());
    Require(stripped.empty() || stripped.back() != ' ');
  }
  Require(StripPictureMask(text, mask, '_').size() <= text.size());

  if (!mask.empty() && !text.empty()) {
    char ch = text[0];
    IsMaskCharValid(mask[0], ch, text.back(), forceUpper);
  }

  double date = 0;
  if (size >= 8) std::memcpy(&date, data + size - 8, sizeof date);
  FormatDatePicture(mask, table, forceUpper, date);
  FormatDatePicture(mask, table, forceUpper, 0);

  double parsed = -1;
  int errorPos = -2;
  const int code = ParseDatePicture(text, mask, 1950, parsed, errorPos);
  switch (code) {
    case 0: Require(errorPos == -1); break;
    case kDatePictureNoDate: Require(errorPos == -1 && parsed == 0); break;
    case kDatePictureBadDay:
    case kDatePictureBadMonth:
    case kDatePictureBadYear:
      Require(errorPos >= 0 && static_cast<std::size_t>(errorPos) < mask.size() && parsed == 0);
      break;
    default: std::abort();
  }
  return 0;
}
