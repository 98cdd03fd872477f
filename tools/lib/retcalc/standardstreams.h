// The calculator's standard input and output as C++ streams, made on first
// use. They read and write through C's stdin and stdout unbuffered, as the
// library's own std::cin and std::cout do, so a line read here and a block
// read with fread continue each other. Taking them from here instead of
// <iostream> spares every run the making of the library's eight standard
// stream objects at start.
#pragma once

#include <istream>
#include <ostream>

namespace retcalc {

std::istream& StandardInput();
std::ostream& StandardOutput();

}  // namespace retcalc
