// The filing transport's entry point in the network library
// (app/lib/libraries/qt/networklibrary.h). Both the library and the program's loader
// include this header.
#pragma once

#include "app/filing/filingtransport.h"
#include "qtshared/securerequestsettings.h"

namespace filingnetwork {

// extern "C" IFilingTransport* FiscoraCreateFilingTransport(const SecureRequestSettings* settings):
// a new transport over the program's secure requests, the caller's to free
// through IFilingTransport; null when none can be made.
inline constexpr char kCreateFilingTransportEntry[] = "FiscoraCreateFilingTransport";
using TCreateFilingTransportEntry = IFilingTransport* (*)(const SecureRequestSettings* settings);

}  // namespace filingnetwork
