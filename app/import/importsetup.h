// The choices of the "Conduit Setup" dialog as the import takes them, and
// the lists its boxes offer.
#pragma once

#include <string>

#include "app/import/accountingimport.h"

// The years the period boxes offer, and the default period: the calendar
// year 2002.
inline constexpr int kFirstSetupYear = 1997;
inline constexpr int kLastSetupYear = 2003;  // own fact: the newest accounts year the import offers
inline constexpr int kDefaultSetupYear = 2002;
inline constexpr int kDefaultStartDay = 1;
inline constexpr int kDefaultEndDay = 31;
inline constexpr int kDefaultEndMonth = 12;

// What the dialog's boxes hold.
struct TSetupBoxes {
  std::string StartDay, StartYear, EndDay, EndYear;
  int StartMonthIndex = 0;  // 0 January
  int EndMonthIndex = 11;
  bool UseFiscalYear = true;
  int PromptIndex = 0;  // 0 "Import all items", 1 "Ask before each line"
};

// Days and years that are not numbers take the defaults (1 or 31, 2002).
TImportSetup ImportSetupOf(const TSetupBoxes& boxes);

// The progress bar of the "Status" dialog: it moves one step at a time to
// its end and back again.
struct TBounce {
  int Min = 0;
  int Max = 50;
  int Position = 0;
  int Step = 1;
  bool RightToLeft = false;
  void Advance();
};
