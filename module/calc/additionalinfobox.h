// Box 23.5 of the return (additional information): the pension payers and
// life policies behind a single box, the explanations typed against other
// boxes and the module's fixed notes, cut to the box with the rest in its
// overflow field; then the descriptive texts the supplementary pages show.
#pragma once

struct TCalculation;

// SA100 texts 0 (box 23.5), 8 (the pensions pointer) and 9 (the overflow),
// and the pages' descriptive texts.
void BuildAdditionalInformation(TCalculation& calculation);
