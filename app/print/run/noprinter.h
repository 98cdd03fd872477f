// What a print run says when it has no printer to print to: the print
// system names no default printer, and the run was asked to print on it or
// on a category's printer that is not installed. The text names the setting
// that chooses a printer.
#pragma once

#include <string>

struct TKBPrinterInformation;

// Category: the printer category whose printer was looked for; null when
// the run prints everything on the default printer.
std::string NoPrinterMessage(const TKBPrinterInformation* category);
