// The module's own resources: the blob that the build compiles from
// moduledata/ and links into the library.
#pragma once

#include "framework/moduledef/resourcemodule.h"

// The handle over the linked blob (one for the life of the library).
ModuleHandle Ret2003Resources();
