/*
 * Keeps, for each file name, a pair of registry values: a day and the number of damaged arrivals
 * on it. A count is valid only together with its day, so a new day needs no cleanup: the old pair
 * reads as zero and the next Record overwrites it. Forget drops the whole section.
 */
#include "updater/check/damageddownloads.h"

#include "base/regini.h"
#include "updater/patch/newerfiles.h"

namespace update {
namespace {

constexpr char kDamagedSection[] = "DamagedDownloads";
constexpr char kDayValue[] = "Day";
constexpr char kArrivalsValue[] = "Arrivals";
// Read back when no day is stored. A record made under day -1 would be passed over by Forget.
constexpr std::int32_t kNoDay = -1;

std::string DamagedSectionOf(const std::string& fileName) {
  return std::string(patch::kUpdateSection) + "\\" + kDamagedSection + "\\" + fileName;
}

}  // namespace

std::string DamagedText(const std::string& fileName) {
  return "the update file " + fileName + " arrived damaged; it will be downloaded again at the next check";
}

std::string DamagedTooOftenText(const std::string& fileName) {
  return "the update file " + fileName + " arrived damaged " + std::to_string(kDamagedArrivalsPerDay) +
         " times today; it will be downloaded again tomorrow, or now when you choose Check now";
}

std::int32_t DamagedDownloads::ArrivalsToday(const std::string& fileName) const {
  TRegIniFile registry(registryKey_);
  const std::string section = DamagedSectionOf(fileName);
  if (registry.ReadInteger(section, kDayValue, kNoDay) != today_) return 0;
  return registry.ReadInteger(section, kArrivalsValue, 0);
}

void DamagedDownloads::Record(const std::string& fileName) const {
  // With 3 arrivals stored for day 100, a Record on day 101 gets 0 from ArrivalsToday and stores
  // 1.
  const std::int32_t arrivals = ArrivalsToday(fileName) + 1;
  TRegIniFile registry(registryKey_);
  const std::string section = DamagedSectionOf(fileName);
  registry.WriteInteger(section, kDayValue, today_);
  registry.WriteInteger(section, kArrivalsValue, arrivals);
}

void DamagedDownloads::Forget(const std::string& fileName) const {
  TRegIniFile registry(registryKey_);
  const std::string section = DamagedSectionOf(fileName);
  if (registry.ReadInteger(section, kDayValue, kNoDay) != kNoDay) registry.EraseSection(section);
}

}  // namespace update
