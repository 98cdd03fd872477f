// The calculator's filing-document output: a client's document as the
// filing client would post it.
#pragma once

#include <ostream>

class IKBFile;

namespace retcalc {

// Writes the filing document of the return's first client (with Spouse,
// of its second) to Output, byte for byte. Raises std::runtime_error when
// the return has no such client; the module's EInvalidXMLDocument passes
// through.
void PrintFilingDocument(IKBFile& file, bool spouse, std::ostream& output);

}  // namespace retcalc
