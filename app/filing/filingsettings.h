// The filing settings kept in the registry under the program's key, in the
// subkey "Filing": the hosts behind the default endpoints, the vendor's
// channel id and a CA file to trust besides the system's. All are empty
// until configured; an empty host leaves its endpoints unusable.
#pragma once

#include <string>

#include "app/filing/endpoints.h"
#include "platform/identifiers.h"

struct FilingSettings {
  EndpointHosts Hosts;
  std::string ChannelURI;
  std::string ExtraCaFile;
};

inline constexpr const char* kFilingSettingsKey = "Filing";
inline constexpr const char* kLiveGatewayHostValue = "LiveGatewayHost";
inline constexpr const char* kTestGatewayHostValue = "TestGatewayHost";
inline constexpr const char* kValidationHostValue = "ValidationServiceHost";
inline constexpr const char* kChannelValue = "ChannelURI";
// The CA file is ids::kExtraCaFileValue, as the update program names its own.

// Reads the settings below AppKey (for example AppRegistryKey()).
FilingSettings ReadFilingSettings(const std::string& appKey);
