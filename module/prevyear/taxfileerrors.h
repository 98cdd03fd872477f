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

// The file ends inside a record: "<path>: the file ends at line <n> inside
// <record and item>", N the file's last line.
class FISCORA_EXPORT ETaxFileEnds : public ETaxFileError {
 public:
  ETaxFileEnds(const std::string& path, std::int64_t lastLine, const std::string& place);
};

// The new return lacks a page or table that carrying forward writes: a
// fault of the program, not of the file.
class FISCORA_EXPORT ECarryForwardInternal : public Exception {
 public:
  explicit ECarryForwardInternal(const std::string& what);
};
