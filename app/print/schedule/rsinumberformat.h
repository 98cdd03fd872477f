// The number texts of schedule pages. Amounts are printed by two-section
// float patterns whose negative section puts a marker in place of the minus
// sign ("#" on schedules, "**" on listings), so that a reader of the printed
// page never mistakes a sign for a dash. The decimal point is always ".":
// the printed forms are fixed, never the user's locale.
#pragma once

#include <cstdint>
#include <string>

// The pattern of a schedule value: grouped by blanks, or plain with
// PlainNumber; Decimals below 0 (or HashFill) fill the decimals with "#".
std::string ScheduleNumberPattern(std::int16_t decimals, bool plainNumber, bool hashFill);
// A schedule value's text: the pattern applied, then runs of blanks and
// leading blanks collapsed.
std::string FormatScheduleNumber(double value, std::int16_t decimals, bool plainNumber, bool hashFill);

// The pattern of a listing value, with a third "NA" section for zero when
// NotApplicable is set.
std::string ListingNumberPattern(std::int16_t decimals, bool hashFill, bool notApplicable);
std::string FormatListingNumber(double value, std::int16_t decimals, bool hashFill, bool notApplicable);
