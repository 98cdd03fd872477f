// Fixed-width fields: dates, times, numbers and texts written into a field
// of a given width.
#pragma once

#include <cstdint>
#include <string_view>

// Each writes into Field[0..N] (N + 1 characters, no terminator) and ignores
// any error: a negative N, a missing field or a date that cannot be decoded
// leaves the field as it was.

// The date (day count from 30 December 1899) formatted with the first N + 1
// letters of "yyyymmdd"; the field is padded on the right with blanks when the
// text is shorter.
void PutDateField(char* field, int highIndex, double date);
// The time of day formatted with the first N + 1 letters of "hhnnss" (24-hour).
void PutTimeField(char* field, int highIndex, double date);
// The decimal digits of Number padded on the left with PadChar to N + 1
// characters; a longer number keeps its first N + 1 characters.
void PutNumberField(char* field, int highIndex, std::int64_t number, char padChar);
// The text padded on the right with PadChar to N + 1 characters, or cut to N + 1.
void PutTextField(char* field, int highIndex, std::string_view text, char padChar);
