// The whole numbers and figures of last year's records that carrying
// forward takes into the new return. A token in one of them that was no
// number (read as 0, the read going on) refuses the file when it is
// carried; such a token anywhere else is never used.
#pragma once

#include <vector>

class TTaxDocument;

// The fields, by address, of every record the carry reads them from
// (every job, business and partnership of the lists, whether or not it is
// still running).
std::vector<const void*> CarriedSources(const TTaxDocument& document);

// Raises the reader's error (file, line and item) of the first carried
// field whose token was no number.
void RefuseUnreadCarriedSources(const TTaxDocument& document);
