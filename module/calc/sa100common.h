// Small pieces the SA100 steps share: calendar dates as the day counts the
// return stores, the unavailable mark, and whether a worksheet is in use.
#pragma once

#include <cstdint>

#include "framework/amount.h"

class TSingleGroup;
class TExpandingGroup;

// The day count of a calendar date as a number field holds it.
Amount DateAmount(std::int32_t year, int month, int day);

// True when Date is set (non-zero) and falls before Limit.
inline bool SetAndBefore(Amount date, Amount limit) { return date != 0 && date < limit; }

// The field is available when Available holds: the unavailable mark is
// cleared then and set otherwise.
void MarkNumberAvailable(TSingleGroup& group, std::int32_t index, bool available);
void MarkTextAvailable(TSingleGroup& group, std::int32_t index, bool available);
void MarkChoiceAvailable(TSingleGroup& group, std::int32_t index, bool available);

// A worksheet is empty when its own fields and every row of its table are.
bool WorksheetIsEmpty(TSingleGroup& sheet, TExpandingGroup& table);

// The worksheet's fields First to Last := the totals of the same columns.
void SetColumnTotals(TSingleGroup& sheet, TExpandingGroup& table, std::int32_t first, std::int32_t last);

// The number fields First to Last hold some non-zero value.
bool AnyNonZero(TSingleGroup& group, std::int32_t first, std::int32_t last);

// A tick box holds 1 when ticked.
inline constexpr std::uint8_t kTicked = 1;
// The choice answers of the return's questions.
inline constexpr std::uint8_t kYes = 2;
// The personal information's "name on the front of the return is wrong"
// holds 1 for Yes (unlike the questions above).
inline constexpr std::uint8_t kNameWrongYes = 1;
inline std::uint8_t YesWhen(bool condition) { return condition ? kYes : 0; }
inline std::uint8_t OneWhen(bool condition) { return condition ? 1 : 0; }
