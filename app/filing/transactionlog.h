// The transaction log written beside the return: one file per transaction
// that logs, each entry a header line and the whole message. Files are
// created anew with mode 0600 without following a link, and the
// authentication value never reaches them.
#pragma once

#include <string>

#include "platform/fileaccess.h"

enum class LogEntryKind { Request, Response, PreparedReturn };

// The log file for a transaction on CurrentFile (its folder made when
// missing): the file's name with ".log" for extension, or when that exists
// "_1.log", "_2.log" and so on in place of the part of the name from its
// last remaining dot (or after the name without one).
std::string ChooseLogFileName(const std::string& currentFile);

// Every occurrence of Secret in Text replaced by asterisks.
std::string MaskSecret(std::string text, const std::string& secret);

class TTransactionLog {
 public:
  // Later entries go to FileName; closes any open file.
  void Start(const std::string& fileName);
  void Close() { file_.Reset(); }
  bool IsOpen() const { return file_.Valid(); }
  const std::string& FileName() const { return fileName_; }

  // Appends one entry stamped Timestamp, creating the file on the first
  // (replacing a plain file of that name). Raises Exception on failure.
  void Write(LogEntryKind kind, const std::string& timestamp, const std::string& message);

 private:
  void Create();

  std::string fileName_;
  platform::UniqueFd file_;
  bool written_ = false;
};
