// The update program's states: what its window shows, and what a check or
// an installation reports. The error states from 14 on are held: the window
// keeps showing them until the next check.
#pragma once

#include <array>
#include <cstdint>

namespace update {

enum UpdateState : std::uint8_t {
  kStateNone = 0,
  kStateReady = 1,
  kStateGathering = 2,
  kStateChecking = 3,
  kStateDownloading = 4,
  kStateDownloadingFile = 5,
  kStateUpdateReady = 6,
  kStateCloseProgram = 7,
  kStateInstallingFile = 8,
  kStateDeletingFile = 9,
  kStateBackingUpFile = 10,
  kStateInstalledIsNewer = 11,
  kStateUpdateComplete = 12,
  kStateCurrent = 13,
  kStateNeedsAdministrator = 14,
  kStateNoConnection = 15,
  kStateCannotConnect = 16,
  kStateServerUnavailable = 17,
  kStateInvalidProduct = 18,
  kStateUserAborted = 19,
  kStateDownloadFailed = 20,
  kStateCannotComplete = 21,
  kStateError = 22,
  kStatePatchVersionError = 23,
};

inline constexpr UpdateState kFirstHeldState = kStateNeedsAdministrator;

// The texts of the states, unformatted ("%s" and "%d" stand for the file
// name and the counts).
inline constexpr std::array<const char*, 24> kStateTexts = {
    "",
    "Ready",
    "Gathering version information...",
    "Checking for a newer version...",
    "Downloading",
    "Downloading %s (%d of %d)...",
    "Update ready to install.",
    "Please close Fiscora to allow update to proceed...",
    "Installing file %s (%d of %d)...",
    "Delete file %s (%d of %d)...",
    "Backup file %s (%d of %d)...",
    "Currently installed file: %s appears to be newer than the update.",
    "Update complete",
    "Fiscora version is current.",
    "Administrator access is required to apply a Freshline.",
    "No internet connection.",
    "Can't connect to server. This may be due to general problems on the internet, a problem with your internet "
    "connection, or the update server may be temporarily unavailable. Please try again later.",
    "Update server is not currently available. Please try again later.",
    "Invalid product name or password.",
    "User aborted update.",
    "Unable to download %s",
    "Unable to complete update.",
    "Unable to complete update (%s).",
    "Patch file version error. Please contact support.",
};

}  // namespace update
