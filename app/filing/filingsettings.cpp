/*
 * Fills a FilingSettings from the registry, one string value after another, through a key opened
 * for reading only.
 */
#include "app/filing/filingsettings.h"

#include "base/registryclass.h"

FilingSettings ReadFilingSettings(const std::string& appKey) {
  FilingSettings settings;
  TRegistry registry;
  // If the subkey can't be opened, the default-constructed settings go back with their strings
  // empty.
  if (!registry.OpenKeyReadOnly(appKey + "\\" + kFilingSettingsKey)) return settings;
  settings.Hosts.LiveGateway = registry.ReadString(kLiveGatewayHostValue);
  settings.Hosts.TestGateway = registry.ReadString(kTestGatewayHostValue);
  settings.Hosts.ValidationService = registry.ReadString(kValidationHostValue);
  settings.ChannelURI = registry.ReadString(kChannelValue);
  settings.ExtraCaFile = registry.ReadString(ids::kExtraCaFileValue);
  return settings;
}
