// The update program's settings for a check, under the section "Freshline"
// of the program's registry key (proxy values under "Freshline\Proxy").
// The product password is a setting with its long-standing default; it is
// sent to the update service and never logged.
#pragma once

#include <string>

#include "platform/identifiers.h"

namespace update {

inline constexpr char kProductNameValue[] = "ProductName";
inline constexpr char kProductPasswordValue[] = "ProductPassword";
inline constexpr char kServiceAddressValue[] = "ServiceAddress";
// The CA file is ids::kExtraCaFileValue, as the main program names its own.
inline constexpr char kProxySection[] = "Proxy";
inline constexpr char kUseProxyValue[] = "UseProxy";
inline constexpr char kProxyServerValue[] = "Server";  // own fact: a registry value
inline constexpr char kProxyPortValue[] = "Port";

inline constexpr char kDefaultProductName[] = "KgylzgoF8";
inline constexpr char kDefaultProductPassword[] = "Harbor4K";
inline constexpr int kDefaultProxyPort = 80;

// The update service's SOAP endpoint below its address.
inline constexpr char kServicePath[] = "/active/ISAPI_FreshlineB3.dll/soap/ICheckUpdate";

struct UpdateSettings {
  std::string ProductName = kDefaultProductName;
  std::string ProductPassword = kDefaultProductPassword;
  // "https://host[:port]" of the update service; no default host.
  std::string ServiceAddress;
  std::string ExtraCaFile;  // a PEM file of CA certificates trusted besides the system's
  bool UseProxy = false;
  std::string ProxyHost;
  int ProxyPort = kDefaultProxyPort;
};

// The settings under RegistryKey (e.g. "\Software\Orvane\Fiscora2003"),
// with the defaults for missing values.
UpdateSettings ReadUpdateSettings(const std::string& registryKey);

// The SOAP endpoint of an address: the address (an address without a
// scheme taken as https) followed by the service's path; empty for none.
std::string ServiceEndpoint(const std::string& serviceAddress);

// "Product name=%s(%s)" with the password masked.
std::string ProductLogText(const UpdateSettings& settings);

}  // namespace update
