// The field-code option of a one-form print: the keys held when its
// command was chosen or its "Print One Form" was confirmed.
#pragma once

#include <cstdint>

// Field codes print in place of values when Shift and Ctrl are both held.
std::uint8_t FieldCodeOptionFor(bool shiftHeld, bool ctrlHeld);
