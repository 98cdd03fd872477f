// The network library's filing entry point (see app/filing/qt/filingtransportentry.h).
#include <type_traits>

#include "app/filing/qt/filingtransportentry.h"
#include "app/filing/qt/qtfilingtransport.h"
#include "platform/exception.h"

extern "C" FISCORA_EXPORT IFilingTransport* FiscoraCreateFilingTransport(const SecureRequestSettings* settings) {
  if (settings == nullptr) return nullptr;
  try {
    return new TQtFilingTransport(*settings);
  } catch (...) {
    return nullptr;
  }
}

// The entry point's type is the one the program calls it by.
static_assert(std::is_same_v<decltype(&FiscoraCreateFilingTransport), filingnetwork::TCreateFilingTransportEntry>);
