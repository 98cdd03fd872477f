// The first three lines of last year's return file, and the first pass over
// the whole file that tells how its partner records end.
#pragma once

#include <string>

#include "module/prevyear/taxfilereader.h"

// The header line, compared exactly (case and length).
inline constexpr char kTaxDocumentTitle[] = "[Tax Document]";
// The oldest file version that is read.
inline constexpr double kOldestTaxFileVersion = 8;

struct TTaxFileHeader {
  std::string Title;       // line 1
  double Version = 0;      // line 2, with "." as the decimal point
  std::string HeaderText;  // line 3
};

// Reads lines 1 to 3. A first line other than kTaxDocumentTitle raises
// EInvalidFiscora2002File; a version line that is not a number of at least
// kOldestTaxFileVersion raises EInvalidFiscoraVersion.
TTaxFileHeader ReadTaxFileHeader(TTaxFileReader& F);

// The first pass: whether a "[StatementItem]" line, followed by eleven
// numbers (and perhaps further such blocks), is directly followed by a
// "[Partner]" line, or (the last partner of the statement) by one line and
// then the first "[Partnership Interest Paid Net]" line. Scans a copy of F
// from its read position; F itself does not move.
bool ScanShortPartnerRecords(const TTaxFileReader& F);
