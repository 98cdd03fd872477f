// The entry points an in-process server library exports (extern "C",
// default visibility), as the loaders look them up.
#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

namespace com {

using DllGetClassObjectFunc = HRESULT (*)(const GUID& classId, const GUID& iid, void** object);
using DllCanUnloadNowFunc = HRESULT (*)();
using DllRegisterServerFunc = HRESULT (*)();
using DllUnregisterServerFunc = HRESULT (*)();
// The framework structure version of a module library.
using DllGetKBVersionFunc = std::int32_t (*)();
// Releases what list holds and sets it to null.
using DllGetKBModuleListFunc = void (*)(IUnknown** list);

inline constexpr char kDllGetClassObject[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNow[] = "DllCanUnloadNow";
inline constexpr char kDllRegisterServer[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServer[] = "DllUnregisterServer";
inline constexpr char kDllGetKBVersion[] = "DllGetKBVersion";
inline constexpr char kDllGetKBModuleList[] = "DllGetKBModuleList";

}  // namespace com
