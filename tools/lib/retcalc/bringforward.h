// retcalc's --bring-forward: last year's ".TAX" file carried into a new,
// recalculated return by the library's previous-year converter, as the
// main program's bring-forward command does.
#pragma once

#include <string>

#include "framework/module/ikbfile.h"
#include "platform/com/comptr.h"

namespace retcalc {

// The carried return; the converter's reading or carrying error is raised
// with its message, and std::runtime_error when no return could be made.
com::ComPtr<IKBFile> BringForward(const std::string& libraryPath, const std::string& taxFile);

}  // namespace retcalc
