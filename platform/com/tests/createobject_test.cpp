/*
 * Runs object creation end to end against a real server library, from the registered path through
 * dlopen and the exported entry points to a usable object. The fixture lets the library register
 * itself in a temporary home before each test. The failure cases then write other paths by hand,
 * so that each stage of GetClassObject fails in turn with its own code.
 */
#include "platform/com/createobject.h"

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/com/classregistry.h"
#include "platform/com/olesyserror.h"
#include "platform/com/serverexports.h"
#include "platform/com/tests/server/counter.h"
#include "platform/registry.h"
#include "platform/testing/temphome.h"

namespace {

// Goes through LoadServerLibrary, so the export belongs to the same loaded library, with the same
// state, that CreateComObject uses for this path.
template <class F>
F Export(const char* name) {
  void* library = com::LoadServerLibrary(COM_TEST_SERVER_PATH);
  auto function = reinterpret_cast<F>(dlsym(library, name));
  EXPECT_NE(function, nullptr) << name;
  return function;
}

// S_OK stands for no exception. The message is checked here as well, because some failures are
// thrown with an empty one that must be replaced by the code's text.
HRESULT FailureOf(const GUID& classId) {
  try {
    com::CreateComObject(classId);
  } catch (const EOleSysError& error) {
    EXPECT_FALSE(error.Message().empty());
    return error.ErrorCode();
  }
  return S_OK;
}

// Writes the value directly because RegisterInprocServer refuses relative paths, which one of the
// tests needs. The added zero matches how strings are stored.
void RegisterPath(const GUID& classId, const std::string& path) {
  auto& root = platform::RegistryStore::ForHive(platform::Hive::ClassesRoot);
  const std::string key = com::ClassIdKey(classId) + "\\InprocServer32";
  ASSERT_TRUE(root.CreateKey(key));
  ASSERT_TRUE(root.SetValue(key, "", {platform::RegType::String, path + '\0'}));
}

class CreateComObjectTest : public ::testing::Test {
 protected:
  // Members are constructed before SetUp runs, so home_ is already in place when the library
  // writes its keys.
  void SetUp() override { ASSERT_EQ(Export<com::DllRegisterServerFunc>(com::kDllRegisterServer)(), S_OK); }

  platform::testing::TempHome home_;
};

TEST_F(CreateComObjectTest, CreatesAnObjectOfTheRegisteredLibrary) {
  EXPECT_EQ(com::RegisteredServerPath(kTestCounterClassId), COM_TEST_SERVER_PATH);
  // CreateComObject returns a temporary IUnknown pointer that is released after this statement;
  // counter keeps the object alive with its own reference.
  com::ComPtr<ITestCounter> counter = com::CreateComObject(kTestCounterClassId).As<ITestCounter>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->Increment(), 1);
}

TEST_F(CreateComObjectTest, ASingleInstanceClassGivesTheLiveObjectUntilItsLastRelease) {
  auto canUnload = Export<com::DllCanUnloadNowFunc>(com::kDllCanUnloadNow);
  EXPECT_EQ(canUnload(), S_OK);

  auto first = com::CreateComObject(kTestCounterClassId).As<ITestCounter>();
  auto second = com::CreateComObject(kTestCounterClassId).As<ITestCounter>();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first, second);
  first->Increment();
  // An increment made through first shows up in second, so both reach one object and not two equal
  // ones.
  EXPECT_EQ(second->Value(), 1);
  EXPECT_EQ(canUnload(), S_FALSE);

  first.Reset();
  second.Reset();
  EXPECT_EQ(canUnload(), S_OK);
  auto third = com::CreateComObject(kTestCounterClassId).As<ITestCounter>();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Value(), 0);  // a new object
}

TEST_F(CreateComObjectTest, FactoryLocksKeepTheServerLoaded) {
  auto canUnload = Export<com::DllCanUnloadNowFunc>(com::kDllCanUnloadNow);
  com::ComPtr<IClassFactory> factory = com::GetClassObject(kTestCounterClassId);
  ASSERT_EQ(factory->LockServer(true), S_OK);
  EXPECT_EQ(canUnload(), S_FALSE);
  ASSERT_EQ(factory->LockServer(false), S_OK);
  // The factory pointer is still held, so it is the lock and not the pointer that kept the server
  // loaded.
  EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(CreateComObjectTest, UnregisteredClassesCannotBeCreated) {
  ASSERT_EQ(Export<com::DllUnregisterServerFunc>(com::kDllUnregisterServer)(), S_OK);
  EXPECT_EQ(com::RegisteredServerPath(kTestCounterClassId), "");
  // The library is still loaded in this process, but creation fails because the registered path is
  // looked up first.
  EXPECT_EQ(FailureOf(kTestCounterClassId), REGDB_E_CLASSNOTREG);
}

TEST_F(CreateComObjectTest, EachFailureGivesItsOwnCode) {
  const GUID other = com::MakeGuid("{6A1D2C3E-0B4F-4E51-9A7C-11D2E3F405FF}");

  // A library that has no factory for the class.
  RegisterPath(other, COM_TEST_SERVER_PATH);
  // This code is the library's own answer, passed on unchanged by GetClassObject.
  EXPECT_EQ(FailureOf(other), CLASS_E_CLASSNOTAVAILABLE);

  // A registered path that is not absolute is refused before any loading.
  RegisterPath(other, "libcomtestserver.so");
  EXPECT_EQ(FailureOf(other), E_ACCESSDENIED);

  // An absolute path gets past the first check, so the failure comes from dlopen.
  RegisterPath(other, (home_.Root() / "missing.so").string());
  EXPECT_EQ(FailureOf(other), CO_E_DLLNOTFOUND);

  // A library that is no server: the C library, already loaded.
  Dl_info info{};
  // Finds the file that contains getpid, which gives the C library's path without naming it here.
  ASSERT_TRUE(dladdr(reinterpret_cast<void*>(&getpid), &info));
  // With a relative name the test would end in E_ACCESSDENIED and never reach the missing export.
  ASSERT_EQ(info.dli_fname[0], '/');
  RegisterPath(other, info.dli_fname);
  EXPECT_EQ(FailureOf(other), CO_E_ERRORINDLL);
}

TEST(OleCheck, RaisesFailuresWithTheirCodeAndPassesSuccesses) {
  EXPECT_EQ(com::OleCheck(S_FALSE), S_FALSE);
  try {
    com::OleCheck(REGDB_E_CLASSNOTREG);
    FAIL() << "no exception";
  } catch (const Exception& error) {  // caught through the shared base
    // OleCheck passes no message, so this text comes from ResultText.
    EXPECT_EQ(error.Message(), "Class not registered");
    EXPECT_EQ(dynamic_cast<const EOleSysError&>(error).ErrorCode(), REGDB_E_CLASSNOTREG);
  }
}

}  // namespace
