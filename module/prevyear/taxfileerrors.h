// Failures of reading last year's return file that the user is told of.
// Each names the file and, where one value is at fault, its line and field.
#pragma once

#include <cstdint>
#include <string>

#include "platform/exception.h"

// An error of reading or carrying one file: "<path>, line <n>, <field>:
// <reason>", the parts that are not known left out (an empty path, line 0,
// an empty field).
class FISCORA_EXPORT ETaxFileError : public Exception {
 public:
  ETaxFileError(const std::string& path, std::int64_t line, const std::string& field, const std::string& reason);

  // The error without where it stands.
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// The first line is not the header line: not such a file, an empty file or
// one that cannot be opened.
class FISCORA_EXPORT EInvalidFiscora2002File : public ETaxFileError {
 public:
  EInvalidFiscora2002File(const std::string& path, std::int64_t line);
};

// A file version below the oldest that is read, or one that is not a number;
// the message names the version line as read.
class FISCORA_EXPORT EInvalidFiscoraVersion : public ETaxFileError {
 public:
  EInvalidFiscoraVersion(const std::string& path, std::int64_t line, const std::string& versionText);
};

// A value of the file that its field cannot hold: a whole number beyond
// 32 bits, a number that is no finite amount, a date that is no date. The
// item reader that finds it names the value; the record adds where it is.
class FISCORA_EXPORT EValueOutOfRange : public Exception {
 public:
  using Exception::Exception;
};

// A token where a whole number or a number stands that is no such number
// ("1,234.56", "12abc"), or an empty line there. It ends the read: the
// figures after it may each stand a line away from their own.
class FISCORA_EXPORT EValueNotANumber : public EValueOutOfRange {
 public:
  using EValueOutOfRange::EValueOutOfRange;
};

// The new return lacks a page or table that carrying forward writes: a
// fault of the program, not of the file.
class FISCORA_EXPORT ECarryForwardInternal : public Exception {
 public:
  explicit ECarryForwardInternal(const std::string& what);
};
