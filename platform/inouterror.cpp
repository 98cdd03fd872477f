/*
 * Wraps an errno value in an exception whose text shows the number.
 */
#include "platform/inouterror.h"

EInOutError EInOutError::FromErrno(int errorNumber) {
  return EInOutError(errorNumber, FormatMessage1("I/O error %d", static_cast<long long>(errorNumber)));
}
