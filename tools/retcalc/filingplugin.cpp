// The filing library's one entry point: the calculator loads it only to file.
#include <ostream>
#include <type_traits>

#include "platform/exception.h"
#include "tools/retcalc/filebyinternet.h"

extern "C" FISCORA_EXPORT int RetcalcFileByInternet(IKBFile* file, const retcalc::FilingOptions* options,
                                                    std::ostream* output) {
  return retcalc::FileByInternet(*file, *options, *output);
}

// The entry point's type is the one the calculator calls it by.
static_assert(std::is_same_v<decltype(&RetcalcFileByInternet), retcalc::FileByInternetEntry>);
