/*
 * Reads and writes the update window's registry records and works out the main program's folder.
 * Dates are stored as the raw bytes of a double, whole days plus a fraction for the time, and 0
 * stands for no date. Each function opens the key it is given anew, so no state is kept between
 * calls.
 */
#include "updater/window/qt/updaterecords.h"

#include <QDateTime>
#include <cstring>
#include <filesystem>

#include "base/daycount.h"
#include "base/regini.h"
#include "updater/patch/newerfiles.h"

namespace update {

std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

double ReadDateValue(const std::string& registryKey, const std::string& name) {
  TRegIniFile registry(registryKey);
  double value = 0;
  // The size is checked before reading, so a value of another type or length counts as no date
  // instead of filling only part of the double.
  if (registry.GetValueSize(patch::kUpdateSection, name) != static_cast<std::int32_t>(sizeof value)) return 0;
  if (registry.ReadBinary(patch::kUpdateSection, name, &value, sizeof value) != static_cast<std::int32_t>(sizeof value))
    return 0;
  return value;
}

void WriteDateValue(const std::string& registryKey, const std::string& name, double value) {
  TRegIniFile(registryKey).WriteBinary(patch::kUpdateSection, name, &value, sizeof value);
}

double NowAsDays() {
  const QDateTime now = QDateTime::currentDateTime();
  // Noon on 1 January 1900 gives 2 + 0.5 = 2.5.
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
         now.time().msecsSinceStartOfDay() / static_cast<double>(kMillisecondsPerDay);
}

std::string DeriveProgramFolder(const std::string& registryKey, const std::string& ownFolder) {
  const std::string path = TRegIniFile(registryKey).ReadString(ids::kLaunchHistorySection, ids::kLaunchPathValue, "");
  if (path.empty()) return WithTrailingSlash(ownFolder);
  // A recorded path /opt/app/main gives /opt/app/.
  return WithTrailingSlash(std::filesystem::path(path).parent_path().string());
}

void WriteUpdateSettings(const std::string& registryKey, const UpdateSettings& settings) {
  TRegIniFile registry(registryKey);
  const std::string section = patch::kUpdateSection;
  registry.WriteString(section, kProductNameValue, settings.ProductName);
  registry.WriteString(section, kProductPasswordValue, settings.ProductPassword);
  // The proxy values go in a section below the update section, joined by a backslash.
  const std::string proxy = section + "\\" + kProxySection;
  registry.WriteBool(proxy, kUseProxyValue, settings.UseProxy);
  registry.WriteString(proxy, kProxyServerValue, settings.ProxyHost);
  registry.WriteInteger(proxy, kProxyPortValue, settings.ProxyPort);
}

}  // namespace update
