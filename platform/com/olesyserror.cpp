/*
 * Gives failures their text and raises them as exceptions. OleCheck throws with an empty message,
 * and the constructor then fills in the text that ResultText has for the code.
 */
#include "platform/com/olesyserror.h"

#include <cstdio>

namespace com {

std::string ResultText(HRESULT result) {
  switch (result) {
    case S_OK: return "The operation completed successfully";
    case S_FALSE: return "The operation completed with a false result";
    case E_NOTIMPL: return "Not implemented";
    case E_NOINTERFACE: return "Interface not supported";
    case E_POINTER: return "Invalid pointer";
    case E_FAIL: return "Unspecified error";
    case E_UNEXPECTED: return "Catastrophic failure";
    case E_ACCESSDENIED: return "Access is denied";
    case E_OUTOFMEMORY: return "Not enough memory";
    case E_INVALIDARG: return "The parameter is incorrect";
    case CLASS_E_NOAGGREGATION: return "Class does not support aggregation";
    case CLASS_E_CLASSNOTAVAILABLE: return "Class not available from this library";
    case REGDB_E_CLASSNOTREG: return "Class not registered";
    case CO_E_DLLNOTFOUND: return "Library for class not found";
    case CO_E_ERRORINDLL: return "Error in the library of the class";
    case SELFREG_E_CLASS: return "Error registering the classes";
    default: break;
  }
  // Codes outside the table are shown in hexadecimal, padded to eight digits: 2 gives "Error
  // 0x00000002". That takes 17 bytes with the terminating zero.
  char text[40];
  std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(result));
  return text;
}

HRESULT OleCheck(HRESULT result) {
  // Successes other than S_OK, such as S_FALSE, go back to the caller unchanged.
  if (FAILED(result)) throw EOleSysError("", result);
  return result;
}

}  // namespace com

// The text is chosen before the base is built, and ResultText has an answer for every code, so an
// empty message never reaches Exception.
EOleSysError::EOleSysError(const std::string& message, HRESULT errorCode)
    : Exception(message.empty() ? com::ResultText(errorCode) : message), errorCode_(errorCode) {}
