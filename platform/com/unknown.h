// The root interfaces of the COM-like layer. Interfaces are abstract C++
// classes; each names its interface id as a static member kIid.
#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

class IUnknown {
 public:
  static constexpr GUID kIid = com::MakeGuid("{00000000-0000-0000-C000-000000000046}");

  // Sets *object to the requested interface with one reference added, or to
  // null with E_NOINTERFACE (E_POINTER when object is null).
  virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  // Objects are destroyed by their last Release, never through this type.
  ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
 public:
  static constexpr GUID kIid = com::MakeGuid("{00000001-0000-0000-C000-000000000046}");

  // Creates a new object (or hands out the live one of a single-instance
  // class) and answers its interface iid. Aggregation is not supported:
  // a non-null outer gives CLASS_E_NOAGGREGATION.
  virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) = 0;
  // Keeps the server loaded while locked.
  virtual HRESULT LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};
