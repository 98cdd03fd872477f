// The main window's layouts: the interview fills the window (kLayoutInterview),
// the forms show with the navigator (kLayoutForms), or both (kLayoutDual).
#pragma once

#include "app/interview/engine/layouttable.h"
