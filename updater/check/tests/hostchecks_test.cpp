/*
 * Tests the check for folder rights, and the settings' defaults, log text and service address,
 * each settings or folder test inside its own temporary home.
 */
#include "updater/check/hostchecks.h"

#include <gtest/gtest.h>

#include "platform/testing/temphome.h"
#include "updater/check/updatesettings.h"

namespace {

TEST(HostChecks, AdministratorRightsMeanEveryExistingFolderTakesNewFiles) {
  platform::testing::TempHome home("host-checks");
  const std::string writable = home.Root().string();
  // A folder that does not exist yet and an empty name do not count against the rights.
  EXPECT_TRUE(update::HasAdminRights({writable, writable + "/not-made-yet", ""}));
  // One folder that refuses new files outweighs a writable one; /proc refuses them even to root.
  EXPECT_FALSE(update::HasAdminRights({writable, "/proc"}));
  EXPECT_EQ(update::InternetDial(1), 1);
}

TEST(UpdateSettings, DefaultsEndpointAndAMaskedPassword) {
  platform::testing::TempHome home("update-settings");
  const update::UpdateSettings settings = update::ReadUpdateSettings("\\Software\\Orvane\\Fiscora2003");
  EXPECT_EQ(settings.ProductName, "KgylzgoF8");
  EXPECT_EQ(settings.ProductPassword, "Harbor4K");
  EXPECT_EQ(settings.ServiceAddress, "");
  EXPECT_EQ(settings.ProxyPort, 80);
  EXPECT_EQ(update::ProductLogText(settings).find("Harbor4K"), std::string::npos);
  // Searching back from position 0 can match only at the start, so this checks a prefix.
  EXPECT_EQ(update::ProductLogText(settings).rfind("Product name=KgylzgoF8(", 0), 0u);

  EXPECT_EQ(update::ServiceEndpoint(""), "");
  EXPECT_EQ(update::ServiceEndpoint("updates.example"),
            "https://updates.example/active/ISAPI_FreshlineB3.dll/soap/ICheckUpdate");
  // A scheme already given is kept, and the trailing slash is not doubled before the path.
  EXPECT_EQ(update::ServiceEndpoint("http://updates.example/"),
            "http://updates.example/active/ISAPI_FreshlineB3.dll/soap/ICheckUpdate");
}

}  // namespace
