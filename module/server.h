// The calculation module as an in-process server: the classes it enters in
// the registry and their registration.
#pragma once

#include <string>
#include <vector>

#include "platform/com/classregistry.h"
#include "platform/com/filetype.h"

namespace ret2003 {

// The server name that prefixes the programmatic identifiers.
inline constexpr char kServerName[] = "Ret2003";  // own fact: the identifiers' prefix

// The classes the server registers, in registration order (the internal
// file-header class is not among them).
const std::vector<com::ServerClass>& RegisteredClasses();

// The absolute path of this library's own file; empty when it cannot be
// found.
std::string LibraryPath();

// The return file types the module enters when it is registered, in order:
// ".S03" returns, ".903" autosave copies, ".803" backup copies.
const std::vector<com::FileType>& ReturnFileTypes();

// Writes (register) or removes the registration of every class; registering
// also enters the return file types, which removing leaves in place. False
// when the library's path is unknown or the registry could not be written.
bool UpdateRegistry(bool doRegister);

}  // namespace ret2003
