// A line of last year's file whose reading departed from the file's layout,
// as the previous-year converter hands it back (ikbcarryforwardwarnings.h).
// Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TCarryForwardWarning {
  std::int64_t Line = 0;  // from 1
  std::string Item;       // the record and its item: "[Job] item 12"
  std::string Reason;     // what was read there and how it was taken
};
using TCarryForwardWarnings = std::vector<TCarryForwardWarning>;

// "line 21, [Job] item 12: <reason>": a warning as one line of text.
inline std::string CarryForwardWarningText(const TCarryForwardWarning& warning) {
  return "line " + std::to_string(warning.Line) + ", " + warning.Item + ": " + warning.Reason;
}
