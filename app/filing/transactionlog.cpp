/*
 * Names a transaction log, masks text and appends entries through a descriptor that the log object
 * holds. Start only records the name; the first Write calls Create, and later ones append while
 * the descriptor stays open. Write stores the message as given, so masking with MaskSecret has to
 * come before it. A Write after Close creates the file afresh, replacing the one of that name.
 */
#include "app/filing/transactionlog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/secretmask.h"
#include "platform/exception.h"

namespace {

constexpr const char* kLogExtension = ".log";
constexpr const char* kSeparator = "\r\n\r\n\r\n";
constexpr mode_t kLogMode = 0600;
constexpr mode_t kFolderMode = 0700;

const char* HeaderOf(LogEntryKind kind) {
  switch (kind) {
    case LogEntryKind::Request: return "[Request @ ";
    case LogEntryKind::Response: return "[Response @ ";
    case LogEntryKind::PreparedReturn: return "[Return prepared @ ";
  }
  return "";
}

bool Exists(const std::filesystem::path& path) {
  // symlink_status looks at the link itself, so a dangling link also counts as taken. A lookup
  // that fails does not throw and counts as absent.
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

void WriteAll(int fd, const std::string& bytes, const std::string& fileName) {
  std::size_t done = 0;
  // write may take fewer bytes than asked, so each round goes on from done.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw Exception("Unable to write to " + fileName);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string ChooseLogFileName(const std::string& currentFile) {
  const std::filesystem::path file(currentFile);
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) platform::CreateFolders(folder, kFolderMode);
  std::filesystem::path candidate = file;
  candidate.replace_extension(kLogExtension);
  std::string base = file.stem().string();
  const std::size_t dot = base.rfind('.');
  // For a.b.xml the first candidate is a.b.log; if that is taken, base shrinks from a.b to a, and
  // a_1.log is tried next.
  if (dot != std::string::npos) base.erase(dot);
  for (int n = 1; Exists(candidate); ++n) {
    candidate = folder / (base + "_" + std::to_string(n) + kLogExtension);
  }
  return candidate.string();
}

std::string MaskSecret(std::string text, const std::string& secret) {
  // An empty string is found at every position, so it must not reach the loop.
  if (secret.empty()) return text;
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 1)) {
    text.replace(at, secret.size(), kSecretMask);
  }
  return text;
}

void TTransactionLog::Start(const std::string& fileName) {
  Close();
  fileName_ = fileName;
  written_ = false;
}

// A plain file or a link of that name is removed first, so the new file is
// ours alone with our mode, and a link planted there is never followed.
void TTransactionLog::Create() {
  if (fileName_.empty()) throw Exception("There is no file name for the transaction log.");
  ::unlink(fileName_.c_str());
  // O_EXCL fails while anything still holds the name, so an unlink that did not work surfaces here
  // as an exception.
  const int fd = ::open(fileName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLogMode);
  if (fd < 0) throw Exception("Unable to create file " + fileName_ + ": " + std::strerror(errno));
  file_.Reset(fd);
  written_ = false;
}

void TTransactionLog::Write(LogEntryKind kind, const std::string& timestamp, const std::string& message) {
  if (!file_.Valid()) Create();
  // written_ turns true only after a complete write, so the first entry has no leading separator
  // and later ones do.
  std::string entry = written_ ? kSeparator : "";
  entry += std::string(HeaderOf(kind)) + timestamp + "]" + kSeparator + message;
  WriteAll(file_.Get(), entry, fileName_);
  written_ = true;
}
