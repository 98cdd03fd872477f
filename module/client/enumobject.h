// TEnumObject: a collection of the client's automation objects that is its
// own enumerator, as the collections' NewEnum answers. Next hands out the
// element objects from the enumeration position; Skip moves the position
// without a range check (Next then hands out nothing).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/module/icaprisalists.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

// One reference to an element object as IUnknown.
template <class T>
com::ComPtr<IUnknown> AsUnknown(const com::ComPtr<T>& object) {
  return com::ComPtr<IUnknown>(static_cast<IUnknown*>(object.Get()));
}

template <class Collection>
class TEnumObject : public com::ComObject<Collection, IEnumCaprisaObjects> {
 public:
  com::ComPtr<IEnumCaprisaObjects> NewEnum() override {
    return com::ComPtr<IEnumCaprisaObjects>(static_cast<IEnumCaprisaObjects*>(this));
  }

  HRESULT Next(std::uint32_t count, std::vector<com::ComPtr<IUnknown>>& objects, std::uint32_t* fetched) override {
    PrepareEnumeration();
    std::uint32_t appended = 0;
    while (appended < count && position_ < ElementCount()) {
      objects.push_back(ElementAt(static_cast<std::int32_t>(position_)));
      ++position_;
      ++appended;
    }
    if (fetched) *fetched = appended;
    return appended == count ? S_OK : S_FALSE;
  }

  HRESULT Skip(std::uint32_t count) override {
    PrepareEnumeration();
    position_ += count;
    return S_OK;
  }

  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

 protected:
  // Called before the position is used (the audit list builds its copy).
  virtual void PrepareEnumeration() {}
  virtual std::int32_t ElementCount() = 0;
  virtual com::ComPtr<IUnknown> ElementAt(std::int32_t index) = 0;

  // Wide enough that Skip never overflows it.
  std::int64_t position_ = 0;
};
