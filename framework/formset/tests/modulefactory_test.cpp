/*
 * Checks that a single-instance class factory shares one module among its callers and makes
 * another only after the last release. The tests also reach the factory through the server by
 * class id, and destroy it while a module is still held. A counter in the creator callback,
 * together with pointer comparison, tells a shared object from a new one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/formset/module.h"
#include "platform/com/comobject.h"

namespace {

const GUID kTestModuleClass = com::MakeGuid("{5E1F0C3A-7B2D-4E19-A6C4-0F3D2B1A9E87}");

// A module factory as the module library declares one: one live instance.
class CountingFactory {
 public:
  CountingFactory()
      : factory(
            kTestModuleClass,
            [this] {
              // The callback keeps a pointer to this object, so a CountingFactory must stay at its
              // address while the factory can still create.
              ++created;
              return new TKBModule;
            },
            com::Instancing::Single) {}

  // A new reference through the factory, asked for IKBModule or
  // IKBManifest; answered as IKBModule.
  com::ComPtr<IKBModule> Create(const GUID& iid = IKBModule::kIid) {
    void* object = nullptr;
    EXPECT_EQ(factory.CreateInstance(nullptr, iid, &object), S_OK);
    if (iid == IKBManifest::kIid) {
      // The void pointer holds the interface that was asked for, so it goes back to that type
      // first; casting straight to IKBModule would skip any pointer adjustment.
      return com::ComPtr<IKBModule>::Attach(static_cast<IKBModule*>(static_cast<IKBManifest*>(object)));
    }
    return com::ComPtr<IKBModule>::Attach(static_cast<IKBModule*>(object));
  }

  int created = 0;
  com::ClassFactory factory;
};

TEST(ModuleFactory, HandsOutOneLiveInstanceUntilItsLastRelease) {
  CountingFactory maker;
  // Counted after the maker exists, so only modules can change the difference.
  const long objectsBefore = com::ComServer::ObjectCount();
  com::ComPtr<IKBModule> first = maker.Create();
  com::ComPtr<IKBModule> second = maker.Create(IKBManifest::kIid);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(maker.created, 1);
  EXPECT_EQ(first->GetFactory(), static_cast<IClassFactory*>(&maker.factory));

  first = nullptr;
  // The temporary reference ends with this statement, leaving second as the sole holder.
  EXPECT_EQ(maker.Create().Get(), second.Get());  // still alive: the same object
  EXPECT_EQ(maker.created, 1);
  second = nullptr;
  EXPECT_EQ(com::ComServer::ObjectCount(), objectsBefore);

  com::ComPtr<IKBModule> third = maker.Create();
  EXPECT_EQ(maker.created, 2);
  EXPECT_EQ(third->GetFactory(), static_cast<IClassFactory*>(&maker.factory));
}

TEST(ModuleFactory, TheServerHandsOutTheModulesFactory) {
  CountingFactory maker;
  com::ComPtr<IClassFactory> factory;
  ASSERT_EQ(com::ComServer::GetClassObject(kTestModuleClass, IClassFactory::kIid, factory.PutVoid()), S_OK);
  com::ComPtr<IKBModule> viaServer;
  ASSERT_EQ(factory->CreateInstance(nullptr, IKBModule::kIid, viaServer.PutVoid()), S_OK);
  EXPECT_EQ(viaServer.Get(), maker.Create().Get());
  EXPECT_EQ(maker.created, 1);
}

TEST(ModuleFactory, AModuleOutlivingItsFactoryForgetsIt) {
  auto maker = std::make_unique<CountingFactory>();
  com::ComPtr<IKBModule> module = maker->Create();
  ASSERT_NE(module->GetFactory(), nullptr);
  maker.reset();
  EXPECT_EQ(module->GetFactory(), nullptr);
  EXPECT_EQ(module->GetFeatureFlags(), 32);  // still usable until released
}

}  // namespace
