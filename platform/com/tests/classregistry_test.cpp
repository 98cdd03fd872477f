/*
 * Checks what registering, re-registering and unregistering a server class leave in the
 * classes-root hive, and how the registered path is read back. Tests look both through the
 * registration functions and directly at the stored values. Each one creates a TempHome before it
 * touches the hive, so the keys are written under a temporary home.
 */
#include "platform/com/classregistry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry.h"
#include "platform/testing/temphome.h"

namespace {

const com::ServerClass kWidget{com::MakeGuid("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"), "Test.Widget", "Widget"};

platform::RegistryStore& Root() { return platform::RegistryStore::ForHive(platform::Hive::ClassesRoot); }

// Returns the stored data as it is, terminating zero included. The "<missing>" text keeps an
// absent value distinct from an empty one.
std::string DefaultString(const std::string& key) {
  const auto value = Root().GetValue(key, "");
  return value ? value->data : "<missing>";
}

TEST(ClassRegistry, RegisterWritesTheServerAndProgIdKeys) {
  platform::testing::TempHome home;
  ASSERT_TRUE(com::RegisterInprocServer(kWidget, "/opt/app/libwidget.so"));

  // The path comes back without the stored terminating zero, unlike the raw values compared below.
  EXPECT_EQ(com::RegisteredServerPath(kWidget.classId), "/opt/app/libwidget.so");
  const std::string key = "CLSID\\{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
  EXPECT_EQ(com::ClassIdKey(kWidget.classId), key);
  // Strings are stored with their terminating zero, as the settings store writes them.
  EXPECT_EQ(DefaultString(key), std::string("Widget", 7));
  // The explicit lengths take in the literal's own terminating zero: the path has 21 characters,
  // so 22 are compared.
  EXPECT_EQ(DefaultString(key + "\\InprocServer32"), std::string("/opt/app/libwidget.so", 22));
  EXPECT_EQ(DefaultString(key + "\\ProgID"), std::string("Test.Widget", 12));
  EXPECT_EQ(DefaultString("Test.Widget"), std::string("Widget", 7));
  EXPECT_EQ(DefaultString("Test.Widget\\Clsid"), std::string("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", 39));
  EXPECT_TRUE(std::filesystem::exists(home.Config() / "Orvane" / "classes-root.reg"));

  // Key names compare without regard to case.
  EXPECT_TRUE(Root().KeyExists("clsid\\{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}\\InProcServer32"));
}

TEST(ClassRegistry, RegisterRefusesARelativePathAndWritesNothing) {
  platform::testing::TempHome home;
  // "./libwidget.so" and the empty path must be refused too: only a path from the root is
  // accepted.
  for (const char* path : {"libwidget.so", "./libwidget.so", "lib/libwidget.so", ""}) {
    EXPECT_FALSE(com::RegisterInprocServer(kWidget, path)) << path;
  }
  // The refusal has to come before the first key is created, or a half-written class would remain.
  EXPECT_FALSE(Root().KeyExists(com::ClassIdKey(kWidget.classId)));
  EXPECT_EQ(com::RegisteredServerPath(kWidget.classId), "");
}

TEST(ClassRegistry, ReRegisteringReplacesThePath) {
  platform::testing::TempHome home;
  ASSERT_TRUE(com::RegisterInprocServer(kWidget, "/old/libwidget.so"));
  ASSERT_TRUE(com::RegisterInprocServer(kWidget, "/new/libwidget.so"));
  EXPECT_EQ(com::RegisteredServerPath(kWidget.classId), "/new/libwidget.so");
}

TEST(ClassRegistry, UnregisterRemovesWhatRegisterWrote) {
  platform::testing::TempHome home;
  ASSERT_TRUE(com::RegisterInprocServer(kWidget, "/opt/app/libwidget.so"));
  ASSERT_TRUE(com::UnregisterInprocServer(kWidget));
  EXPECT_FALSE(Root().KeyExists(com::ClassIdKey(kWidget.classId)));
  EXPECT_FALSE(Root().KeyExists("Test.Widget"));
  EXPECT_EQ(com::RegisteredServerPath(kWidget.classId), "");
  // Nothing left to remove is no failure.
  EXPECT_TRUE(com::UnregisterInprocServer(kWidget));
}

TEST(ClassRegistry, UnregisterLeavesAProgIdThatAnotherClassTookOver) {
  platform::testing::TempHome home;
  // Has its own class identifier, differing in the last digit, but the same programmatic
  // identifier, so registering it redirects "Test.Widget" to itself.
  const com::ServerClass successor{com::MakeGuid("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F1}"), "Test.Widget", "New"};
  ASSERT_TRUE(com::RegisterInprocServer(kWidget, "/opt/app/libwidget.so"));
  ASSERT_TRUE(com::RegisterInprocServer(successor, "/opt/app/libwidget2.so"));
  ASSERT_TRUE(com::UnregisterInprocServer(kWidget));
  EXPECT_EQ(com::RegisteredServerPath(successor.classId), "/opt/app/libwidget2.so");
  // Removing the first class must leave this key alone, because it now names the successor.
  EXPECT_EQ(DefaultString("Test.Widget\\Clsid"), std::string("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F1}", 39));
}

TEST(ClassRegistry, RegisteredPathIgnoresValuesOfOtherTypes) {
  platform::testing::TempHome home;
  const std::string key = com::ClassIdKey(kWidget.classId) + "\\InprocServer32";
  ASSERT_TRUE(Root().CreateKey(key));
  // The value exists but is a number, so the path must read as empty instead of as four stray
  // bytes.
  ASSERT_TRUE(Root().SetValue(key, "", {platform::RegType::Dword, std::string(4, '\1')}));
  EXPECT_EQ(com::RegisteredServerPath(kWidget.classId), "");
  // An expandable string is accepted as a path as well as a plain one; 10 is its nine characters
  // and the zero.
  ASSERT_TRUE(Root().SetValue(key, "", {platform::RegType::ExpandString, std::string("/x/lib.so", 10)}));
  EXPECT_EQ(com::RegisteredServerPath(kWidget.classId), "/x/lib.so");
}

TEST(ClassRegistry, AnUnwritableHiveFailsRegistration) {
  platform::testing::TempHome home;
  // The configuration folder is a file: the hive folder cannot be made.
  home.BlockConfig();
  EXPECT_FALSE(com::RegisterInprocServer(kWidget, "/opt/app/libwidget.so"));
  // Reading from the blocked hive gives the same empty path as an unregistered class.
  EXPECT_EQ(com::RegisteredServerPath(kWidget.classId), "");
}

}  // namespace
