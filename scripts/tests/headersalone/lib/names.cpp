/*
 * Returns one A for each letter of Ann, so AAA; lib/names.h must come before lib/leans.h, which
 * needs std::string from it.
 */
#include "lib/names.h"

#include "lib/leans.h"

std::string FirstName() { return std::string(NameLength("Ann"), 'A'); }
