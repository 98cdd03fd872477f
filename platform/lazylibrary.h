// A shared library opened when one of its functions is first called instead
// of when the program starts: a run that never needs it (the calculator with
// no sealed file to read, no text to fit into a box) never pays for loading
// and relocating it.
#pragma once

#include <atomic>
#include <mutex>

namespace platform {

class TLazyLibrary {
 public:
  // Soname as the dynamic loader looks it up ("libcrypto.so.3").
  explicit constexpr TLazyLibrary(const char* soname) : soname_(soname) {}
  TLazyLibrary(const TLazyLibrary&) = delete;
  TLazyLibrary& operator=(const TLazyLibrary&) = delete;

  // The address of an exported function. Raises Exception naming the
  // library, and the function, when either cannot be found; a later call
  // tries again.
  void* Symbol(const char* name);

 private:
  void* Handle();

  const char* soname_;
  std::mutex mutex_;
  void* handle_ = nullptr;
};

// One function of a lazy library, called like the function itself; its
// address is looked up on the first call and kept.
template <typename Signature>
class TLazyFunction;

template <typename Result, typename... Args>
class TLazyFunction<Result(Args...)> {
 public:
  constexpr TLazyFunction(TLazyLibrary& library, const char* name) : library_(library), name_(name) {}

  Result operator()(Args... args) const { return Address()(args...); }

 private:
  using Pointer = Result (*)(Args...);

  Pointer Address() const {
    Pointer address = address_.load(std::memory_order_acquire);
    if (address == nullptr) {
      address = reinterpret_cast<Pointer>(library_.Symbol(name_));
      address_.store(address, std::memory_order_release);
    }
    return address;
  }

  TLazyLibrary& library_;
  const char* name_;
  mutable std::atomic<Pointer> address_{nullptr};
};

}  // namespace platform
