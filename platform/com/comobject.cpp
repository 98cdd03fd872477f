/*
 * Keeps the counts that decide whether a server can unload, and creates its objects through class
 * factories. A factory enters the shared list when constructed; GetClassObject finds it there, and
 * its CreateInstance makes or reuses an object. Objects count themselves as they are built and
 * destroyed. A single-instance factory and its object point at each other without counting, so
 * whichever goes first clears the other's pointer.
 */
#include "platform/com/comobject.h"

#include <algorithm>
#include <new>
#include <vector>

namespace com {

namespace {

std::atomic<long> gObjectCount{0};
std::atomic<long> gLockCount{0};
std::atomic<void (*)()> gLastReleaseHandler{nullptr};

struct FactoryList {
  std::mutex mutex;
  std::vector<ClassFactory*> factories;
};

// Built on first use, so a factory that is a global of another source file can register whatever
// the order of initialisation.
FactoryList& Factories() {
  static FactoryList list;
  return list;
}

}  // namespace

long ComServer::ObjectCount() { return gObjectCount.load(); }
long ComServer::LockCount() { return gLockCount.load(); }
void ComServer::ObjectCreated() { ++gObjectCount; }
void ComServer::ObjectDestroyed() {
  if (--gObjectCount == 0) {
    if (auto handler = gLastReleaseHandler.load()) handler();
  }
}
void ComServer::SetLastReleaseHandler(void (*handler)()) { gLastReleaseHandler = handler; }

void ComServer::Lock(bool lock) {
  if (lock) {
    ++gLockCount;
  } else {
    --gLockCount;
  }
}

HRESULT ComServer::CanUnloadNow() { return gObjectCount.load() == 0 && gLockCount.load() == 0 ? S_OK : S_FALSE; }

HRESULT ComServer::GetClassObject(const GUID& classId, const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  ClassFactory* found = nullptr;
  {
    FactoryList& list = Factories();
    std::lock_guard lock(list.mutex);
    for (ClassFactory* factory : list.factories) {
      // The search runs to the end, so of two factories with one class id the later added wins.
      if (factory->ClassId() == classId) found = factory;
    }
  }
  if (!found) return CLASS_E_CLASSNOTAVAILABLE;
  return found->QueryInterface(iid, object);
}

void ComServer::AddFactory(ClassFactory* factory) {
  FactoryList& list = Factories();
  std::lock_guard lock(list.mutex);
  list.factories.push_back(factory);
}

void ComServer::RemoveFactory(ClassFactory* factory) {
  FactoryList& list = Factories();
  std::lock_guard lock(list.mutex);
  std::erase(list.factories, factory);
}

ComObjectBase::ComObjectBase() { ComServer::ObjectCreated(); }

ComObjectBase::~ComObjectBase() {
  // Done before the count drops, so a handler called at zero finds the factory no longer pointing
  // at this object.
  if (singleInstanceFactory_) singleInstanceFactory_->InstanceDestroyed(this);
  ComServer::ObjectDestroyed();
}

IClassFactory* ComObjectBase::CreatingFactory() const { return singleInstanceFactory_; }

bool ComObjectBase::TryAddRef() {
  std::uint32_t count = refs_.load();
  while (count != 0) {
    // A failed exchange reloads count. If another thread releases the last reference, 1 becomes 0,
    // the loop ends and the object is not revived.
    if (refs_.compare_exchange_weak(count, count + 1)) return true;
  }
  return false;
}

ClassFactory::ClassFactory(const GUID& classId, Creator create, Instancing instancing)
    : classId_(classId), create_(std::move(create)), instancing_(instancing) {
  ComServer::AddFactory(this);
}

ClassFactory::~ClassFactory() {
  ComServer::RemoveFactory(this);
  std::lock_guard lock(mutex_);
  if (instance_) instance_->singleInstanceFactory_ = nullptr;
}

HRESULT ClassFactory::QueryInterface(const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IUnknown::kIid || iid == IClassFactory::kIid) {
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ComObjectBase* ClassFactory::AcquireObject() {
  if (instancing_ == Instancing::Multiple) {
    ComObjectBase* object = create_();
    if (object) object->InternalAddRef();
    return object;
  }
  // Held while creating, so simultaneous requests get one object. The creator must not ask this
  // same factory for an object, as the mutex is not recursive.
  std::lock_guard lock(mutex_);
  if (instance_ && instance_->TryAddRef()) return instance_;
  ComObjectBase* object = create_();
  if (!object) return nullptr;
  object->InternalAddRef();
  object->singleInstanceFactory_ = this;
  instance_ = object;
  return object;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  ComObjectBase* held = nullptr;
  try {
    held = AcquireObject();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
  if (!held) return E_FAIL;
  // On success the count goes from 1 to 2 and the release below returns it to 1, the caller's; a
  // new object lacking iid drops to 0 and is destroyed.
  const HRESULT result = held->InternalQueryInterface(iid, object);
  // Outside the factory's lock: this may destroy an object that lacks iid.
  held->InternalRelease();
  return result;
}

HRESULT ClassFactory::LockServer(bool lock) {
  ComServer::Lock(lock);
  return S_OK;
}

void ClassFactory::InstanceDestroyed(ComObjectBase* object) {
  std::lock_guard lock(mutex_);
  // A dying object may already have been replaced by a new instance, which must stay.
  if (instance_ == object) instance_ = nullptr;
}

}  // namespace com
