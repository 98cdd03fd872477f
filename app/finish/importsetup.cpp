/*
 * Turns the boxes of the import setup into dates and flags, with defaults for text that is not a
 * number, and moves a position to and fro between two limits.
 */
#include "app/finish/importsetup.h"

#include <charconv>

namespace {

// The whole text has to be a number that fits an int: "12" gives 12, while "12a", " 12" and empty
// text give the fallback.
int NumberOr(const std::string& text, int fallback) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

XbrgDate DateOf(const std::string& day, int dayFallback, int monthIndex, const std::string& year) {
  // The month index counts from 0, so index 3 becomes month 4.
  return XbrgDate{static_cast<std::uint8_t>(NumberOr(day, dayFallback)), static_cast<std::uint8_t>(monthIndex + 1),
                  static_cast<std::int16_t>(NumberOr(year, kDefaultSetupYear))};
}

}  // namespace

TImportSetup ImportSetupOf(const TSetupBoxes& boxes) {
  TImportSetup setup;
  setup.Start = DateOf(boxes.StartDay, kDefaultStartDay, boxes.StartMonthIndex, boxes.StartYear);
  setup.End = DateOf(boxes.EndDay, kDefaultEndDay, boxes.EndMonthIndex, boxes.EndYear);
  setup.UseFiscalYear = boxes.UseFiscalYear;
  setup.AskEachLine = boxes.PromptIndex != 0;
  return setup;
}

void TBounce::Advance() {
  // Reaching or passing a limit stops exactly on it and turns round: from 9 with Step 1 and Max
  // 10, Position becomes 10 and Step -1.
  Position += Step;
  if (Position >= Max) {
    Position = Max;
    Step = -1;
    RightToLeft = true;
  } else if (Position <= Min) {
    Position = Min;
    Step = 1;
    RightToLeft = false;
  }
}
