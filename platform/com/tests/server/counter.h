// The interface and class of the test server library.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

class ITestCounter : public IUnknown {
 public:
  static constexpr GUID kIid = com::MakeGuid("{6A1D2C3E-0B4F-4E51-9A7C-11D2E3F40516}");
  virtual int Increment() = 0;
  virtual int Value() = 0;

 protected:
  ~ITestCounter() = default;
};

// One live instance at a time (single instancing).
inline constexpr CLSID kTestCounterClassId = com::MakeGuid("{6A1D2C3E-0B4F-4E51-9A7C-11D2E3F40517}");
inline constexpr char kTestCounterProgId[] = "ComTest.Counter";
