// The share schemes pages: the page-1 summary built from the share option
// entries (page 2) and share acquisitions (page 3), the working sheet's
// results carried into its boxes, the text that lists every further
// company, and the checklist's share schemes indicator.
#pragma once

#include <string>

struct TCalculation;

void CalculateShareSchemes(TCalculation& calc);

// The share schemes step; returns the additional information of page 4:
// the companies beyond the first of each event, then each page-4 copy's own
// further information, in copy order.
std::string CalculateShareSchemePages(TCalculation& calc);

// Appends "<name>. " and whether the company's shares are listed to Text.
void AppendShareCompany(const std::string& name, bool unlisted, std::string& text);
