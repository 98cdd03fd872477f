// The calculation's steps: one list in the order of their slots
// (stepslots.h). A step joins the calculation by one line in this list.
#pragma once

#include <cstdint>
#include <span>

#include "module/calc/calculation.h"

std::span<const TCalculationStep> CalculationSteps();

// Runs, in list order, the steps whose slots lie from First to Last.
void RunSteps(std::span<const TCalculationStep> steps, std::int32_t first, std::int32_t last,
              TCalculation& calculation);
