#include "updater/check/hostchecks.h"

#include <stdlib.h>
#include <unistd.h>

#include <QHostAddress>
#include <QNetworkInterface>
#include <filesystem>

namespace update {
namespace {

constexpr int kNoDialUpLibrary = 1;

// Creating a file is the one sure test: permissions, a read-only mount and
// the user's rights all have their say.
bool CanCreateFileIn(const std::string& folder) {
  std::string probe = folder + "/.write-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

bool HasLocalAddress() {
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (!address.isLoopback() && !address.isNull()) return true;
  return false;
}

bool HasAdminRights(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) continue;
    if (!CanCreateFileIn(folder)) return false;
  }
  return true;
}

int InternetDial(std::uint32_t) { return kNoDialUpLibrary; }

}  // namespace update
