// The calculator's input: the whole text of its INPUT file, or of the
// standard input when none is named.
#pragma once

#include <string>

namespace retcalc {

// Raises std::runtime_error naming the file when it is a folder or cannot
// be read.
std::string ReadInput(const std::string& fileName);

}  // namespace retcalc
