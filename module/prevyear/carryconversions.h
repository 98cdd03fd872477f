// How values of last year's file become values of the new return when it is
// carried forward: amounts, dates, address blocks, National Insurance
// numbers and the land and property loss. Pure functions over the old
// records; writing them into the return's groups is the mapping's work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/stringlist.h"
#include "framework/amount.h"
#include "module/prevyear/incomerecords.h"

// Pounds as an Amount: × 10,000 to the nearest, an exact half to even.
Amount CarriedAmount(double pounds);

// The day count of an old date text. The file holds dates as dd/mm/yyyy
// (UK order, whatever the separator), so they are read in that order and
// never by the user's locale; a text that is not such a date gives nothing.
std::optional<std::int64_t> OldDateDayCount(std::string_view text);
// The date's day count, 0 when the text is not a date.
std::int64_t CarriedDate(std::string_view text);
// The same day and month a year later (29 February becomes 28 February),
// only for a text that is a date after day 0.
std::optional<std::int64_t> DateOneYearOn(std::string_view text);
// The date the old program wrote for no date: "  /  /    ".
bool IsBlankOldDate(std::string_view text);

// Up to four address fields from an address block: lines 1 to 4 without
// their leading and trailing blanks and controls; a fifth line that is not
// empty follows the fourth after one blank, as it stands; later lines are
// dropped.
std::vector<std::string> AddressFields(const TStringList& lines);

// A National Insurance number as the new return takes it: a valid layout as
// it stands, otherwise without the characters "/", "\" and "-".
std::string CarriedNINumber(std::string_view text);

// The land and property loss to bring forward, as an Amount; nothing when
// the record does not qualify (its Value3 or Value41 set) or no loss is
// left. Each step of the income figure is rounded to the Amount.
std::optional<Amount> PropertyLossBroughtForward(const TProperty& property);
