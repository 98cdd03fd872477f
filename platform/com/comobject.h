// Implementation side of the COM-like layer: reference-counted objects,
// the live-object and lock counts of a server, and class factories.
//
// Every library and program that links this layer keeps its own counts and
// factory list. The main program exports its symbols (so a module can call
// back into it); the state-holding code is therefore hidden, so that a
// module's copy is never replaced by the program's.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/com/unknown.h"

#define FISCORA_HIDDEN __attribute__((visibility("hidden")))

namespace com {

class ClassFactory;

// The server of this library or program: its live objects, its factory
// locks and its class factories.
class FISCORA_HIDDEN ComServer {
 public:
  static long ObjectCount();
  static long LockCount();
  static void ObjectCreated();
  static void ObjectDestroyed();
  // Called (on the releasing thread) each time the last live object goes;
  // set once at start, before any object exists. Null: nothing is called.
  static void SetLastReleaseHandler(void (*handler)());
  static void Lock(bool lock);
  // S_OK when no objects live and no factory is locked, else S_FALSE.
  static HRESULT CanUnloadNow();

  // The factory of classId answers iid; CLASS_E_CLASSNOTAVAILABLE (with
  // *object null) when this server has no factory for the class.
  static HRESULT GetClassObject(const GUID& classId, const GUID& iid, void** object);

 private:
  friend class ClassFactory;
  static void AddFactory(ClassFactory* factory);
  static void RemoveFactory(ClassFactory* factory);
};

// Reference counting shared by every object the server creates. An object
// starts with no references; the first QueryInterface gives it one, and the
// last Release destroys it.
class ComObjectBase {
 public:
  ComObjectBase(const ComObjectBase&) = delete;
  ComObjectBase& operator=(const ComObjectBase&) = delete;

  // The object's QueryInterface.
  virtual HRESULT InternalQueryInterface(const GUID& iid, void** object) = 0;

  std::uint32_t InternalAddRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  std::uint32_t InternalRelease() {
    const std::uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }
  // The references held now.
  std::uint32_t InternalRefCount() const { return refs_.load(std::memory_order_relaxed); }

  // The single-instance factory that created the object and hands it out
  // while it lives; null for other objects and once that factory is gone.
  FISCORA_HIDDEN IClassFactory* CreatingFactory() const;

 protected:
  FISCORA_HIDDEN ComObjectBase();
  FISCORA_HIDDEN virtual ~ComObjectBase();

 private:
  friend class ClassFactory;
  // Adds a reference unless the count already reached zero (the object is
  // being destroyed).
  bool TryAddRef();

  std::atomic<std::uint32_t> refs_{0};
  ClassFactory* singleInstanceFactory_ = nullptr;
};

// An object offering the listed interfaces (and IUnknown). A class whose
// interfaces inherit further interfaces extends FindInterface.
template <class First, class... Rest>
class ComObject : public ComObjectBase, public First, public Rest... {
 public:
  HRESULT QueryInterface(const GUID& iid, void** object) override { return InternalQueryInterface(iid, object); }
  std::uint32_t AddRef() override { return InternalAddRef(); }
  std::uint32_t Release() override { return InternalRelease(); }

  HRESULT InternalQueryInterface(const GUID& iid, void** object) final {
    if (!object) return E_POINTER;
    *object = FindInterface(iid);
    if (!*object) return E_NOINTERFACE;
    InternalAddRef();
    return S_OK;
  }

 protected:
  virtual void* FindInterface(const GUID& iid) {
    if (iid == IUnknown::kIid) return static_cast<IUnknown*>(static_cast<First*>(this));
    if (iid == First::kIid) return static_cast<First*>(this);
    void* found = nullptr;
    ((found = found ? found : (iid == Rest::kIid ? static_cast<Rest*>(this) : nullptr)), ...);
    return found;
  }
};

enum class Instancing {
  Multiple,  // every request creates a new object
  Single,    // one live object at a time, handed to every request
};

// The class factory of one class of this server. Constructing it adds it
// to the server's factories (normally as a global of the class's source
// file); it lives as long as the server.
class FISCORA_HIDDEN ClassFactory final : public IClassFactory {
 public:
  using Creator = std::function<ComObjectBase*()>;

  ClassFactory(const GUID& classId, Creator create, Instancing instancing);
  ~ClassFactory();
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  const GUID& ClassId() const { return classId_; }

  HRESULT QueryInterface(const GUID& iid, void** object) override;
  // The factory lives as long as the server: counting does not free it.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) override;
  HRESULT LockServer(bool lock) override;

 private:
  friend class ComObjectBase;
  // A referenced object: the live single instance or a new one.
  ComObjectBase* AcquireObject();
  void InstanceDestroyed(ComObjectBase* object);

  GUID classId_;
  Creator create_;
  Instancing instancing_;
  std::mutex mutex_;
  ComObjectBase* instance_ = nullptr;  // uncounted; cleared when it goes
};

}  // namespace com
