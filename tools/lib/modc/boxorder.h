// The order of the return's box numbers: "1.8" before "1.9" before "1.10"
// (numbers compared as numbers), a letter after its number ("18.2",
// "18.2A", "18.3"; "15.12" before "15A.1"), and numbers with a prefix of
// their own ("3L.5", "1M.12", "F3") ordered the same way part by part.
#pragma once

#include <string>

namespace modc {

// Negative when box a comes before box b, 0 when they are the same place,
// positive when a comes after b. The parts between full stops are compared
// in turn; within a part, runs of digits compare as numbers and runs of
// letters by their letters regardless of case; a part or number that ends
// first comes first.
int CompareBoxNumbers(const std::string& a, const std::string& b);

}  // namespace modc
