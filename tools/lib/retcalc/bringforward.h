// retcalc's --bring-forward: last year's ".TAX" file carried into a new,
// recalculated return by the library's previous-year converter, as the
// main program's bring-forward command does.
#pragma once

#include <functional>
#include <string>

#include "framework/module/ikbfile.h"
#include "platform/com/comptr.h"

namespace retcalc {

// The carried return; the converter's reading or carrying error is raised
// with its message, and std::runtime_error when no return could be made.
// Each line of the file that did not read as its layout gives it goes to
// Warn as "<taxFile>, line <n>, <item>: <what was read>" (Windows-1252).
com::ComPtr<IKBFile> BringForward(const std::string& libraryPath, const std::string& taxFile,
                                  const std::function<void(const std::string&)>& warn);

}  // namespace retcalc
