// The entry points of the built libRet2003.so.
#include <gtest/gtest.h>

#include "framework/module/classids.h"
#include "framework/module/ikbmodule.h"
#include "module/testing/moduleexport.h"
#include "platform/com/classregistry.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/com/createobject.h"
#include "platform/com/olesyserror.h"
#include "platform/com/serverexports.h"
#include "platform/registry.h"
#include "platform/testing/temphome.h"

namespace {

// GoogleTest builds a new fixture object for each test, so home_ is in place before SetUp and the
// test body run, and goes only after both.
class ModuleExports : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a library that was not built is
  // reported by its path before a test tries to load it.
  void SetUp() override { ASSERT_TRUE(std::filesystem::exists(ModuleLibraryPath())) << ModuleLibraryPath(); }

  platform::testing::TempHome home_;
};

// SetUp in returnmodule_test.cpp asserts the same number, so a change of version has to be made in
// both places.
TEST_F(ModuleExports, VersionIs179) { EXPECT_EQ(ModuleExport<com::DllGetKBVersionFunc>(com::kDllGetKBVersion)(), 179); }

// Records its destruction in a flag owned by the test.
class Held : public com::ComObject<IUnknown> {
 public:
  // The flag must outlive the object, because the destructor writes through this pointer.
  explicit Held(bool* destroyed) : destroyed_(destroyed) {}
  ~Held() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

TEST_F(ModuleExports, ModuleListReleasesWhatTheVariableHoldsAndLeavesItNull) {
  auto getList = ModuleExport<com::DllGetKBModuleListFunc>(com::kDllGetKBModuleList);
  bool destroyed = false;
  IUnknown* list = nullptr;
  // A new object starts with no references and this query gives it the first, so list holds the
  // only one. A single release by the module therefore destroys the object and sets the flag.
  ASSERT_EQ((new Held(&destroyed))->InternalQueryInterface(IUnknown::kIid, reinterpret_cast<void**>(&list)), S_OK);
  getList(&list);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(destroyed);

  getList(&list);  // already empty
  EXPECT_EQ(list, nullptr);
  getList(nullptr);  // no variable at all
}

// The program exports its symbols, its copy of the COM layer included; the
// module must still count only its own objects.
TEST_F(ModuleExports, ObjectsOfTheProgramDoNotKeepTheModuleLoaded) {
  // Declared before the pointer that holds the object: locals go in reverse order, so the flag
  // still exists when the last release writes to it.
  bool destroyed = false;
  com::ComPtr<IUnknown> programObject;
  ASSERT_EQ((new Held(&destroyed))->InternalQueryInterface(IUnknown::kIid, programObject.PutVoid()), S_OK);
  // Shows that the held object really is counted in the test program's own server. Without this
  // the S_OK below would prove nothing about separate counts.
  ASSERT_EQ(com::ComServer::CanUnloadNow(), S_FALSE);
  EXPECT_EQ(ModuleExport<com::DllCanUnloadNowFunc>(com::kDllCanUnloadNow)(), S_OK);
}

TEST_F(ModuleExports, EachServedClassHasAFactoryAndNoOtherDoes) {
  auto getClassObject = ModuleExport<com::DllGetClassObjectFunc>(com::kDllGetClassObject);
  // The file header class is served here although registering never enters it, so this list has
  // one class more than the registry tests.
  for (const GUID& classId :
       {ret2003::kModuleClassId, ret2003::kFileClassId, ret2003::kFileHeaderClassId, ret2003::kConverterClassId}) {
    com::ComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject(classId, IClassFactory::kIid, factory.PutVoid()), S_OK) << com::GuidToString(classId);
    EXPECT_TRUE(factory);
  }
  // Starts as a non-null value so that the null check below shows the failing call cleared it.
  // Starting from null, the check would pass even if the call left the variable alone.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(GUID_NULL, IClassFactory::kIid, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(getClassObject(ret2003::kModuleClassId, IClassFactory::kIid, nullptr), E_POINTER);
  // Factories are not counted as live objects, so having handed out four of them still lets the
  // module unload.
  EXPECT_EQ(ModuleExport<com::DllCanUnloadNowFunc>(com::kDllCanUnloadNow)(), S_OK);
}

TEST_F(ModuleExports, ThePreviousYearConverterIsOneLiveModuleObject) {
  auto getClassObject = ModuleExport<com::DllGetClassObjectFunc>(com::kDllGetClassObject);
  com::ComPtr<IClassFactory> factory;
  ASSERT_EQ(getClassObject(ret2003::kConverterClassId, IClassFactory::kIid, factory.PutVoid()), S_OK);
  com::ComPtr<IKBModule> first;
  com::ComPtr<IKBModule> second;
  ASSERT_EQ(factory->CreateInstance(nullptr, IKBModule::kIid, first.PutVoid()), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, IKBModule::kIid, second.PutVoid()), S_OK);
  // first still holds its reference when second is asked for, so the factory finds a live instance
  // and hands out the same one. Had first been released in between, a new object would have been
  // made.
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(first->GetFileExtensionList(), u"*.TAX");
}

TEST_F(ModuleExports, RegisterWritesTheLibrarysAbsolutePathForEachServerClass) {
  ASSERT_EQ(ModuleExport<com::DllRegisterServerFunc>(com::kDllRegisterServer)(), S_OK);
  const std::string path = ModuleLibraryPath();
  // RegisterServer refuses a path that is not absolute, so the expected value is checked for that
  // before it is compared.
  ASSERT_EQ(path.front(), '/');
  for (const GUID& classId : {ret2003::kModuleClassId, ret2003::kFileClassId, ret2003::kConverterClassId}) {
    // RegisteredServerPath cuts the terminating zero off, which is why the plain path can be
    // compared here, unlike the raw value read further down.
    EXPECT_EQ(com::RegisteredServerPath(classId), path) << com::GuidToString(classId);
  }
  // The file header is internal: never entered in the registry.
  EXPECT_EQ(com::RegisteredServerPath(ret2003::kFileHeaderClassId), "");

  auto& root = platform::RegistryStore::ForHive(platform::Hive::ClassesRoot);
  for (const char* progId : {"Ret2003.Ret2003Module", "Ret2003.Ret2003File", "Ret2003.TRet2002FiscoraConvert"}) {
    EXPECT_TRUE(root.KeyExists(std::string(progId) + "\\Clsid")) << progId;
  }
  // Reads the stored value directly, not through ReadDefaultString, so that its terminating zero
  // can be checked too.
  const auto converter = root.GetValue(com::ClassIdKey(ret2003::kConverterClassId), "");
  ASSERT_TRUE(converter);
  // The text has 26 characters; the length 27 takes in the literal's closing zero, which is stored
  // with the value.
  EXPECT_EQ(converter->data, std::string("2002 Fiscora SA Conversion", 27));
}

TEST_F(ModuleExports, UnregisterRemovesTheRegistration) {
  ASSERT_EQ(ModuleExport<com::DllRegisterServerFunc>(com::kDllRegisterServer)(), S_OK);
  ASSERT_EQ(ModuleExport<com::DllUnregisterServerFunc>(com::kDllUnregisterServer)(), S_OK);
  auto& root = platform::RegistryStore::ForHive(platform::Hive::ClassesRoot);
  // Looks for class keys of any id, not just the three known ones, so a class that is registered
  // but forgotten on unregistering shows up as well.
  EXPECT_TRUE(root.SubKeyNames("CLSID").empty());
  for (const char* progId : {"Ret2003.Ret2003Module", "Ret2003.Ret2003File", "Ret2003.TRet2002FiscoraConvert"}) {
    EXPECT_FALSE(root.KeyExists(progId)) << progId;
  }
}

TEST_F(ModuleExports, RegisterFailsWhenTheRegistryCannotBeWritten) {
  // Must come before the call, so that the export meets the blocked store while writing and has to
  // report it in its result.
  home_.BlockConfig();
  EXPECT_EQ(ModuleExport<com::DllRegisterServerFunc>(com::kDllRegisterServer)(), E_FAIL);
}

TEST_F(ModuleExports, TheFileHeaderClassMakesBareHeaders) {
  auto getClassObject = ModuleExport<com::DllGetClassObjectFunc>(com::kDllGetClassObject);
  com::ComPtr<IClassFactory> factory;
  ASSERT_EQ(getClassObject(ret2003::kFileHeaderClassId, IClassFactory::kIid, factory.PutVoid()), S_OK);
  com::ComPtr<IUnknown> first, second;
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::kIid, first.PutVoid()), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::kIid, second.PutVoid()), S_OK);
  // Both objects are still held while their addresses are compared; had the first been freed, the
  // second could have been given the same address.
  EXPECT_NE(first.Get(), second.Get());  // created anew for each request
}

}  // namespace
