// Reads arbitrary bytes as the update service's answers and as a call:
// anything that is not one must end in the format error or a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "updater/patch/checkupdate.h"
#include "updater/patch/soapenvelope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  try {
    checkupdate::ReadPatchRecordAnswer(xml);
  } catch (const soap::ESoapFormatError&) {
  } catch (const soap::ESoapFault&) {
  }
  try {
    checkupdate::ReadServerAvailableAnswer(xml);
  } catch (const soap::ESoapFormatError&) {
  } catch (const soap::ESoapFault&) {
  }
  try {
    checkupdate::Caller caller;
    checkupdate::ReadCheckModuleArrayCall(xml, caller);
  } catch (const soap::ESoapFormatError&) {
  } catch (const soap::ESoapFault&) {
  }
  return 0;
}
