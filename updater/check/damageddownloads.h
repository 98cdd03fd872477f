// The patch files that arrived damaged (a block's bytes not matching its
// checksum), counted per file and day in the registry under the section
// "Freshline\DamagedDownloads\<file name>". A file that keeps arriving
// damaged is not fetched again by the checks the update program makes on
// its own until the next day; a check the user asks for always fetches it.
#pragma once

#include <cstdint>
#include <string>

namespace update {

// Damaged arrivals of one file in a day after which the update program's
// own checks leave it until the next day.
inline constexpr std::int32_t kDamagedArrivalsPerDay = 3;

// Why a download is not taken, as the window says it.
std::string DamagedText(const std::string& fileName);
std::string DamagedTooOftenText(const std::string& fileName);

class DamagedDownloads {
 public:
  // Today: a day count (whole days from the day counts' origin).
  DamagedDownloads(std::string registryKey, std::int32_t today) : registryKey_(std::move(registryKey)), today_(today) {}

  // How often the file arrived damaged today.
  std::int32_t ArrivalsToday(const std::string& fileName) const;
  void Record(const std::string& fileName) const;
  void Forget(const std::string& fileName) const;

 private:
  std::string registryKey_;
  std::int32_t today_;
};

}  // namespace update
