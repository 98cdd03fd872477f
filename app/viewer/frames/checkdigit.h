// The nine-digit identification number with its check digit, and the
// two-digit-year rules that entering and checking a year or date share.
#pragma once

#include <cstdint>
#include <string_view>

// Every character is a decimal digit (true for an empty text).
bool IsAllDigits(std::string_view text);
// The check digit of the first size - 1 digits of Text: weights 1, 2, 1,
// 2, ... from the first digit, a two-digit product counting as the sum of
// its digits, and the digit that brings the total to a multiple of ten.
// Text must be all digits; 0 for a text shorter than two characters.
int CheckDigit(std::string_view text);
// Exactly nine digits whose last is the check digit of the first eight.
bool IsNineDigitNumber(std::string_view text);

// The page's epoch as a full year: a value below 100 counts from 1900.
int32_t EpochRule(int32_t epoch);
// The year a typed text stands for under a full-year epoch: 0 for a text
// that is no positive integer; a year of three or more digits as it is; a
// shorter one in the hundred years that start at the epoch.
int32_t YearRule(std::string_view text, int32_t epoch);
