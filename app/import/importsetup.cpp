/*
 * Turns the raw texts and indexes of the set-up boxes into the import's typed choices, and steps
 * the position of the status bar.
 */
#include "app/import/importsetup.h"

#include "app/import/integertext.h"

namespace {

// The month box counts from 0 and the date from 1: index 11 becomes month 12.
XbrgDate DateOf(const std::string& day, int dayFallback, int monthIndex, const std::string& year) {
  return XbrgDate{static_cast<std::uint8_t>(IntegerOr(day, dayFallback)), static_cast<std::uint8_t>(monthIndex + 1),
                  static_cast<std::int16_t>(IntegerOr(year, kDefaultSetupYear))};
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
  Position += Step;
  // The step turns at the end itself: with Max 50, 49 goes to 50 and the next call gives 49 again.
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
