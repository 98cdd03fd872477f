// Failures of reading last year's return file that the user is told of.
#pragma once

#include <string>

#include "platform/exception.h"

// The first line is not the header line: not such a file, an empty file or
// one that cannot be opened.
class FISCORA_EXPORT EInvalidFiscora2002File : public Exception {
 public:
  EInvalidFiscora2002File();
};

// A file version below the oldest that is read, or one that is not a number;
// the message names the version line as read.
class FISCORA_EXPORT EInvalidFiscoraVersion : public Exception {
 public:
  explicit EInvalidFiscoraVersion(const std::string& versionText);
};

// A carried value outside the range of the field it goes into.
class FISCORA_EXPORT ERangeError : public Exception {
 public:
  ERangeError();
};

// The new return lacks a page or table that carrying forward writes: a
// fault of the program, not of the file.
class FISCORA_EXPORT ECarryForwardInternal : public Exception {
 public:
  explicit ECarryForwardInternal(const std::string& what);
};
