// Compiles alone: includes what it uses.
#pragma once

#include <string>

std::string FirstName();
