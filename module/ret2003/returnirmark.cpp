#include "module/ret2003/returnirmark.h"

#include <string>

#include "platform/exception.h"

// The mark's computation is joined here; until then no return has a mark,
// so no filing document can be prepared.
Amount ReturnIRMark(const TRet2003Forms&, const T2003TaxConstants&) {
  throw Exception(FormatMessage1(std::string(kIRMarkFailureText), "The IR mark is not available in this build."));
}
