#include "updater/install/patchlog.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "base/datefmt.h"
#include "base/daycount.h"
#include "updater/install/fileaccessstream.h"
#include "updater/install/filenames.h"

namespace {

constexpr std::chrono::milliseconds kLogLockTimeout{10'000};
constexpr mode_t kLogPermissions = 0600;
// The short date and the long time.
constexpr char kDateTimeFormat[] = "c";

}  // namespace

void AppendLog(const std::string& path, const std::string& text) {
  try {
    TFileAccessStream log(path, kLogLockTimeout, patch::CreationDisposition::OpenAlways, FileShare::Exclusive, true,
                          kLogPermissions);
    const std::string entry = FormatDateTimeLang(kDateTimeFormat, LocalNowDateTime(), 0) + ": " + text + "\r\n";
    log.Seek(0, SeekOrigin::End);
    log.WriteBuffer(entry.data(), entry.size());
    ::fsync(log.Handle());  // written through: the entry survives a crash that follows it
  } catch (const std::exception& error) {
    // The log cannot stop an installation: the entry goes to the standard error instead.
    std::fprintf(stderr, "%s: %s\n%s\n", path.c_str(), error.what(), text.c_str());
  }
}

patch::LogSink patch::PatchLogSink(const std::string& programDir) {
  return [path = PathIn(programDir, kPatchLogName)](const std::string& text) { AppendLog(path, text); };
}
