/*
 * Opens the library at the first symbol lookup and keeps its handle, taking one mutex separately
 * for each step.
 */
#include "platform/lazylibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/exception.h"

namespace platform {

namespace {

std::string LoaderError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

void* TLazyLibrary::Handle() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (handle_ == nullptr) {
    // Bound now, so a missing function shows here rather than mid-call.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      throw Exception(std::string("The library ") + soname_ + " cannot be loaded: " + LoaderError());
    }
  }
  return handle_;
}

void* TLazyLibrary::Symbol(const char* name) {
  void* handle = Handle();
  // Taken only after Handle() has released it: std::mutex is not recursive, so locking earlier
  // would deadlock.
  const std::lock_guard<std::mutex> lock(mutex_);
  // Drops any older error, so LoaderError() below reports this lookup's own.
  dlerror();
  void* address = dlsym(handle, name);
  if (address == nullptr) {
    throw Exception(std::string("The library ") + soname_ + " has no function " + name + ": " + LoaderError());
  }
  return address;
}

}  // namespace platform
