/*
 * Parses with from_chars and demands that it stop at the text's end: "31" gives 31, "31x" or an
 * empty text the fallback.
 */
#include "app/import/integertext.h"

#include <charconv>

std::int32_t IntegerOr(std::string_view text, std::int32_t fallback) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}
