// The calculator's input: the whole text of its INPUT file, or of the
// standard input when none is named.
#pragma once

#include <string>

namespace retcalc {

// Raises std::runtime_error naming the file when it is a folder or a
// socket, or cannot be read, and naming the file or the standard input when
// it holds more than any input of a return's lines can: a FIFO or a device
// is read until it ends (/dev/null at once), or until it has given more.
std::string ReadInput(const std::string& fileName);

// Raises std::runtime_error saying what is wrong with the input's bytes: a
// byte-order mark, a carriage return that ends a line alone, or bytes that
// are no UTF-8, each with its line.
void CheckInputText(const std::string& text);

// Raises std::runtime_error naming the file when it stands but is no
// regular file (a FIFO, a socket, a device, a folder), which cannot be read
// as What ("a saved return") and which may never end.
void CheckRegularFile(const std::string& fileName, const char* what);

}  // namespace retcalc
