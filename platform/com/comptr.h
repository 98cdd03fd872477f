// An owning reference to a COM-like interface: AddRef on copy, Release on
// destruction, and typed QueryInterface through the interface's kIid.
#pragma once

#include <utility>

#include "platform/com/unknown.h"

namespace com {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to object.
  explicit ComPtr(T* object) : object_(object) { AddRefHeld(); }
  ComPtr(const ComPtr& other) : object_(other.object_) { AddRefHeld(); }
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& other) {
    ComPtr(other).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  // Adopts a reference the caller already owns (no AddRef).
  static ComPtr Attach(T* object) {
    ComPtr result;
    result.object_ = object;
    return result;
  }
  // Gives up the reference without releasing it.
  T* Detach() { return std::exchange(object_, nullptr); }

  void Reset() {
    if (T* object = std::exchange(object_, nullptr)) object->Release();
  }
  void Swap(ComPtr& other) noexcept { std::swap(object_, other.object_); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Releases what is held and gives the address for an out-parameter.
  void** PutVoid() {
    Reset();
    return reinterpret_cast<void**>(&object_);
  }
  T** Put() {
    Reset();
    return &object_;
  }

  // QueryInterface for U; S_OK with target set, or the failure with target
  // empty.
  template <class U>
  HRESULT QueryInterface(ComPtr<U>& target) const {
    if (!object_) {
      target.Reset();
      return E_POINTER;
    }
    return object_->QueryInterface(U::kIid, target.PutVoid());
  }
  // The interface U, or an empty pointer when the object lacks it.
  template <class U>
  ComPtr<U> As() const {
    ComPtr<U> target;
    QueryInterface(target);
    return target;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.object_ == b.object_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  void AddRefHeld() {
    if (object_) object_->AddRef();
  }

  T* object_ = nullptr;
};

}  // namespace com
