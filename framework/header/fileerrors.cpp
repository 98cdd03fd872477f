/*
 * Turns a failure on a return file into a text that names the file. Most functions build an
 * exception and return it, leaving the throw to the caller; FileAccessText returns the bare text,
 * so its caller also chooses the exception type. Sizes come in as bytes and are shown in
 * megabytes.
 */
#include "framework/header/fileerrors.h"

#include <cerrno>

namespace {

constexpr char kDamaged[] = "The file %s is damaged.";
constexpr char kDamagedBecause[] = "The file %s is damaged: %s";
constexpr char kWrongPasswordOrDamaged[] = "Incorrect password for file: %s, or the file is damaged.";
constexpr char kTooLarge[] = "The file %s is too large to be a return: it holds %s MB, and a return at most %s MB.";
constexpr char kTooLargeToSave[] =
    "The return cannot be saved as %s: it would hold %s MB, and a return opens only up to %s MB. Nothing was "
    "written; shorten its texts or remove copies it does not need.";
// This text names the form between the file and the size, so it takes four values and cannot go
// through SizeRefusal.
constexpr char kFormTooLargeToSave[] =
    "The return cannot be saved as %s: the form %s would hold %s MB, and a return opens only with up to %s "
    "MB in one form. Nothing was written; shorten its texts or remove rows it does not need.";
constexpr char kInUse[] = "The file %s is in use by another program.";
constexpr char kMissing[] = "The file %s does not exist.";
constexpr char kNoPermissionToOpen[] = "You have no permission to open the file %s.";
constexpr char kNoPermissionToWrite[] = "You have no permission to write the file %s.";
constexpr char kFolder[] = "%s is a folder, not a return file.";
constexpr char kDiskFull[] = "Unable to write file: %s. Check to see if the disk is full.";
constexpr char kCannotOpen[] = "Cannot open file: %s.";
constexpr char kCannotWrite[] = "Unable to write file: %s.";

}  // namespace

ECorruptData DamagedFile(const std::string& fileName) { return ECorruptData(FormatMessage1(kDamaged, fileName)); }

ECorruptData DamagedFileBecause(const std::string& fileName, const std::string& cause) {
  return ECorruptData(FormatPlaceholders(kDamagedBecause, {fileName, cause}));
}

EKBFileException WrongPasswordOrDamaged(const std::string& fileName) {
  return EKBFileException(FormatMessage1(kWrongPasswordOrDamaged, fileName));
}

namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;

// Size rounded up to whole megabytes: never shown as the limit itself.
std::string MegabytesAbove(std::int64_t size) { return std::to_string((size + kMegabyte - 1) / kMegabyte); }

// The text of a size refusal: Size rounded up, Largest in whole megabytes.
EKBFileException SizeRefusal(const char* text, const std::string& fileName, std::int64_t size, std::int64_t largest) {
  // The size is rounded up and the limit down. One byte over a limit of 100 MB reads as 101 MB
  // against 100 MB, not as 100 against 100.
  return EKBFileException(
      FormatPlaceholders(text, {fileName, MegabytesAbove(size), std::to_string(largest / kMegabyte)}));
}

}  // namespace

EKBFileException FileTooLargeForAReturn(const std::string& fileName, std::int64_t size, std::int64_t largest) {
  return SizeRefusal(kTooLarge, fileName, size, largest);
}

EKBFileException ReturnTooLargeToSave(const std::string& fileName, std::int64_t size, std::int64_t largest) {
  return SizeRefusal(kTooLargeToSave, fileName, size, largest);
}

EKBFileException FormTooLargeToSave(const std::string& fileName, const std::string& place, std::int64_t size,
                                    std::int64_t largest) {
  return EKBFileException(FormatPlaceholders(
      kFormTooLargeToSave, {fileName, place, MegabytesAbove(size), std::to_string(largest / kMegabyte)}));
}

EKBFileException FileInUse(const std::string& fileName) { return EKBFileException(FormatMessage1(kInUse, fileName)); }

std::string FileAccessText(const std::string& fileName, int error, bool writing) {
  // Errors without a case below, 0 among them, keep this general text.
  const char* text = writing ? kCannotWrite : kCannotOpen;
  switch (error) {
    case ENOENT:
    // ENOTDIR means that a part of the path is not a folder, so no file can exist there.
    case ENOTDIR: text = kMissing; break;
    case EACCES:
    case EPERM:
    // A read-only file system is reported as a lack of permission.
    case EROFS: text = writing ? kNoPermissionToWrite : kNoPermissionToOpen; break;
    case EISDIR: text = kFolder; break;
    // A non-blocking lock request gives this error when another holder has the lock.
    case EWOULDBLOCK: text = kInUse; break;
    case ENOSPC:
    // A used-up quota and a file over the system's size limit share the disk-full text.
    case EDQUOT:
    case EFBIG: text = kDiskFull; break;
    default: break;
  }
  return FormatMessage1(text, fileName);
}
