/*
 * Reads an update check's settings from the registry, builds the endpoint address from the
 * configured one and words the product for the log. A missing value falls back to a default or an
 * empty string; nothing is validated here.
 */
#include "updater/check/updatesettings.h"

#include "base/httpsscheme.h"
#include "base/regini.h"
#include "base/secretmask.h"
#include "updater/patch/newerfiles.h"

namespace update {
namespace {

constexpr char kSchemeSeparator[] = "://";

}  // namespace

UpdateSettings ReadUpdateSettings(const std::string& registryKey) {
  UpdateSettings settings;
  TRegIniFile registry(registryKey);
  const std::string section = patch::kUpdateSection;
  // The struct's initial value is passed as the fallback, so a missing name or password keeps its
  // built-in default.
  settings.ProductName = registry.ReadString(section, kProductNameValue, settings.ProductName);
  settings.ProductPassword = registry.ReadString(section, kProductPasswordValue, settings.ProductPassword);
  settings.ServiceAddress = registry.ReadString(section, kServiceAddressValue, "");
  settings.ExtraCaFile = registry.ReadString(section, ids::kExtraCaFileValue, "");
  const std::string proxy = section + "\\" + kProxySection;
  settings.UseProxy = registry.ReadBool(proxy, kUseProxyValue, false);
  settings.ProxyHost = registry.ReadString(proxy, kProxyServerValue, "");
  settings.ProxyPort = registry.ReadInteger(proxy, kProxyPortValue, kDefaultProxyPort);
  return settings;
}

std::string ServiceEndpoint(const std::string& serviceAddress) {
  if (serviceAddress.empty()) return {};
  std::string address = serviceAddress;
  // Only an address without "://" gets the scheme; one that names another scheme keeps it.
  if (address.find(kSchemeSeparator) == std::string::npos) address = kHttpsScheme + address;
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + kServicePath;
}

std::string ProductLogText(const UpdateSettings& settings) {
  return "Product name=" + settings.ProductName + "(" + kSecretMask + ")";
}

}  // namespace update
