// The share schemes pages: the page-1 summary built from the share option
// entries (page 2) and share acquisitions (page 3), the working sheet's
// results carried into its boxes, the text that lists every further
// company cut onto the page-4 copies, and the checklist's share schemes
// indicator.
#pragma once

#include <string>

class TClientDefinitions;
struct TCalculation;

void CalculateShareSchemes(TCalculation& calc);

// The share schemes step; returns the additional information it cut onto
// the page-4 copies: the companies beyond the first of each event, then each
// page-4 copy's own further information, in copy order.
std::string CalculateShareSchemePages(TCalculation& calc);

// Appends "<name>. " and whether the company's shares are listed (module
// strings 39 and 40) to Text.
void AppendShareCompany(TClientDefinitions& definitions, const std::string& name, bool unlisted, std::string& text);
