// A print queue's paper sources as paper bins. A queue names its sources
// by keyword (the "media-source" values it supports, which for a queue with
// a driver file are its input slots); a device mode names a bin by number.
// The common keywords keep the numbers the device mode has always used for
// those trays, the other standard ones numbers of their own, so a stored
// bin means the same tray whatever else the queue lists; a queue's own
// keywords are numbered after them in the queue's order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/lib/printer/kbprinter.h"

class TProgramLibrary;

struct TMediaSource {
  std::string Keyword;  // e.g. "tray-1"
  std::string Label;    // the queue's text for it; empty when it gives none
};

// The bins for a queue's sources, in the queue's order. A source without a
// label is named after its keyword ("tray-1" is "Tray 1").
std::vector<TPaperBin> PaperBinsForSources(const std::vector<TMediaSource>& sources);
// The keyword of the queue's source numbered Number; empty when none is.
std::string MediaSourceForBin(const std::vector<TMediaSource>& sources, std::int16_t number);

// A queue's paper sources and the one it prints from unless told otherwise.
struct TQueueSources {
  std::vector<TMediaSource> Sources;
  std::string Default;  // a keyword; empty when the queue names none
};

// The number of the queue's default source; the first source's when the
// default is none of its sources; 0 when it has none.
std::int16_t DefaultBinNumber(const TQueueSources& queue);

// The queue's paper sources as the print system reports them; none when the
// queue or the print system cannot be reached, the print system library is
// missing, or the queue lists none.
TQueueSources ReadQueueSources(const std::string& queue);

// The print system library (printsystemlibrary.h), loaded on first use.
TProgramLibrary& PrintSystemLibrary();
